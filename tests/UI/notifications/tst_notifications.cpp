// The notifications that the bell opens, against the stand-in backend, the real database file
// and the keyring.
#include "../../view_model/documentLists/document_seed.h"
#include "UI/bottomNavigation/nav_bar.h"
#include "UI/notifications/notifications.h"
#include "accessible_finder.h"
#include "data_ref/list_notifs_latest_ref.h"
#include "secure_storage/secure_storage_plugin.h"
#include "standin_session.h"
#include "state/global_cells.h"
#include "state/notifications_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/navigator.h"
#include "view_model/notifications/notifications_model.h"

#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace tw;
using notifications::BottomNavNotificationsScreen;
using notifications::NotificationRow;
using notifications::NotificationsDetails;
using test::runTask;

namespace {

QString daysAgo(int days) {
    return QDateTime::currentDateTime().addDays(-days).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

}  // namespace

class TestNotifications : public QObject {
    Q_OBJECT
    test::StandinSession session_;
    QObject context_;
    QString user_;
    std::unique_ptr<state::Store> store_;
    std::unique_ptr<ui::AppHost> host_;

    // A page with the shell's bar, as the tabs show it, and the bell pressed on it.
    BottomNavNotificationsScreen* openWithTheBell() {
        // A second call in the same test replaces both the store and the host, so the returned
        // screen is a fresh interface reading the same database file, and any earlier screen
        // pointer must not be used after it.
        store_ = std::make_unique<state::Store>();
        host_ = std::make_unique<ui::AppHost>();
        host_->resize(360, 690);
        host_->show();
        auto* page = new QWidget;
        // The bar is parented to the page, so it appears inside the page pushed next; it reads and
        // writes the current store through the reference it is given.
        auto* bar = new NavBar(*store_, {}, page);
        host_->navigator()->push(page, ui::Transition::None);
        // Clicking the bell is expected to push the notifications screen, so the navigator's top
        // is cast to it and anything else yields nullptr.
        bar->bellButton()->click();
        auto* screen = qobject_cast<BottomNavNotificationsScreen*>(host_->navigator()->top());
        if (!screen) return nullptr;
        // The spy is attached only after the push; a load that never finishes within 15 seconds
        // returns nullptr, which makes the caller's QVERIFY fail.
        QSignalSpy loaded(screen->list(), &notifications::Notifications::loaded);
        if (!loaded.wait(15000)) return nullptr;
        return screen;
    }

    // Title and read mark of each row, top to bottom.
    static QStringList shownRows(BottomNavNotificationsScreen* screen) {
        // Each entry is the title plus a read suffix, e.g. "Aviso recente (unread)", so order,
        // titles and read marks are compared in one QStringList comparison.
        QStringList rows;
        for (const NotificationRow& row : screen->list()->rows())
            rows << row.title + (row.read ? QStringLiteral(" (read)") : QStringLiteral(" (unread)"));
        return rows;
    }

private Q_SLOTS:
    void initTestCase() {
        // The session is started with the secure storage plugin registered and a 20-second limit;
        // an empty result means it started, otherwise it holds the reason shown by QVERIFY2.
        const QString failed = session_.start({TwSecureStoragePluginRegisterWithRegistrar}, std::chrono::seconds(20));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        // The demo user registers this installation.
        const auto account = test::registerDemoUser(session_.server(), &context_);
        QVERIFY(account);
        // The user's numeric entity id is kept as a decimal string, because the raw queries below
        // bind it to idUserEntity.
        user_ = QString::number(account->userData.idUserEntity);
    }
    void init() {
        // Each test starts from the server's reset state and an empty local notifications table,
        // so read marks written by one test never show in the next.
        QVERIFY(session_.server().resetState(true));
        Batch clear;
        clear.remove(QStringLiteral("tb_notifications"));
        runTask(test::seedDatabase()->commit(clear));
    }
    void cleanup() {
        // The host is destroyed before the store, because widgets such as the bar were built with
        // a reference to the store.
        host_.reset();
        store_.reset();
    }
    void cleanupTestCase() { session_.stop(); }

    void theBellListsTheStandinsNotifications() {
        // The control call writes the server's HTTP status into status, and only 200 counts as the
        // notification having been added.
        int status = 0;
        session_.server().control("POST", QStringLiteral("addNotification"),
                                  {{QStringLiteral("user"), QStringLiteral("demo")},
                                   {QStringLiteral("notifTpDesc"), QStringLiteral("Aviso recente")},
                                   {QStringLiteral("notifData"), daysAgo(1)}},
                                  &status);
        QCOMPARE(status, 200);
        session_.server().control("POST", QStringLiteral("addNotification"),
                                  {{QStringLiteral("user"), QStringLiteral("demo")},
                                   {QStringLiteral("notifTpDesc"), QStringLiteral("Aviso antigo")},
                                   {QStringLiteral("notifData"), daysAgo(70)}},
                                  &status);
        QCOMPARE(status, 200);
        // What the backend sends, in its order; only those less than 61 whole days (of 24 hours) old
        // are listed, whatever the time of day.
        const NotificationObject answer = runTask(getNotificationsData(&context_));
        QStringList expected;
        for (const auto& notification : answer.resultData)
            if (QDateTime::fromString(notification->notifData, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                    .secsTo(QDateTime::currentDateTime()) < 61 * 86400)
                expected << notification->notifTpDesc + QStringLiteral(" (unread)");
        QVERIFY(expected.contains(QStringLiteral("Aviso recente (unread)")));
        QVERIFY(!expected.contains(QStringLiteral("Aviso antigo (unread)")));

        BottomNavNotificationsScreen* screen = openWithTheBell();
        QVERIFY(screen);
        // Opening from the bell sets the bar's title cell and raises the app layer to 1.
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Notificações"));
        QCOMPARE(store_->read(cells::appLayer), 1);
        QCOMPARE(shownRows(screen), expected);
        // Every listed row must also be stored locally as unread for this user, so the count of
        // unread rows in the table equals the count shown.
        const Rows stored = runTask(test::seedDatabase()->rawQuery(
            QStringLiteral("SELECT notifId FROM tb_notifications WHERE notifRead = 0 AND idUserEntity = ?"), {user_}));
        QCOMPARE(stored.size(), expected.size());
    }

    void aTappedNotificationStaysReadAfterARestart() {
        BottomNavNotificationsScreen* screen = openWithTheBell();
        QVERIFY(screen);
        const QStringList before = shownRows(screen);
        // At least two rows are required so that the later comparison shows the tapped row changed
        // while the rest stayed the same.
        QVERIFY(before.size() >= 2);
        const NotificationRow first = screen->list()->rows().at(0);
        const QString title = first.title;
        // The unread title colour is taken before the tap so that the change after it can be
        // detected.
        const QColor unread = first.titleColour();
        QSignalSpy opened(screen->list(), &notifications::Notifications::opened);
        QVERIFY(test::pressNamed(screen, title));
        QVERIFY(opened.wait(10000));
        auto* details = qobject_cast<NotificationsDetails*>(host_->navigator()->top());
        QVERIFY(details);
        QCOMPARE(store_->read(cells::appLayer), 2);
        // The details show five label and value pairs: index 1 is the description, which must
        // equal the tapped title, and index 4 is the id, which must match the notification held in
        // the store's cell.
        const auto values = details->shownValues();
        QCOMPARE(values.size(), 5);
        QCOMPARE(values[1], std::make_pair(QStringLiteral("DESCRIÇÃO"), title));
        QCOMPARE(values[4].first, QStringLiteral("NOTIFICAÇÃO #"));
        const qint64 id = store_->read(cells::genericRefNotif)->notifId;
        QCOMPARE(values[4].second, QString::number(id));
        // The tapped row turns read in the list already on screen, without reopening it.
        QVERIFY(screen->list()->rows().at(0).read);
        QVERIFY(screen->list()->rows().at(0).titleColour() != unread);

        // A new interface over the same database file.
        BottomNavNotificationsScreen* again = openWithTheBell();
        QVERIFY(again);
        QStringList expected = before;
        // After the restart only the first row differs from before, and only in its read suffix.
        expected[0] = title + QStringLiteral(" (read)");
        QCOMPARE(shownRows(again), expected);
        const Rows read = runTask(test::seedDatabase()->rawQuery(
            QStringLiteral("SELECT notifId FROM tb_notifications WHERE notifRead = 1 AND idUserEntity = ?"), {user_}));
        // Exactly one row is stored as read, and it is the one that was tapped.
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].value(QStringLiteral("notifId")).toLongLong(), id);
    }

    void aLongListMakesNoWidgetPerRow() {
        // All 300 notifications are dated one day back, inside the 61-day window, so every one of
        // them should be listed.
        for (int i = 0; i < 300; ++i) {
            int status = 0;
            session_.server().control("POST", QStringLiteral("addNotification"),
                                      {{QStringLiteral("user"), QStringLiteral("demo")},
                                       {QStringLiteral("notifTpDesc"), QStringLiteral("Aviso %1").arg(i)},
                                       {QStringLiteral("notifData"), daysAgo(1)}},
                                      &status);
            QCOMPARE(status, 200);
        }
        BottomNavNotificationsScreen* screen = openWithTheBell();
        QVERIFY(screen);
        const QStringList rows = shownRows(screen);
        // At least 300 rather than exactly 300, since the server's reset state may add rows of its
        // own.
        QVERIFY2(rows.size() >= 300, qPrintable(QString::number(rows.size())));
        QVERIFY(rows.contains(QStringLiteral("Aviso 299 (unread)")));
        // The widgets are the screen's own, however many rows there are.
        QVERIFY2(screen->list()->findChildren<QWidget*>().size() < 50,
                 qPrintable(QString::number(screen->list()->findChildren<QWidget*>().size())));
    }

    void aNotificationWithAnUnreadableDateIsListedUnread() {
        int status = 0;
        // The date text is not in the yyyy-MM-dd HH:mm:ss form, so it cannot be parsed as a date.
        session_.server().control("POST", QStringLiteral("addNotification"),
                                  {{QStringLiteral("user"), QStringLiteral("demo")},
                                   {QStringLiteral("notifTpDesc"), QStringLiteral("Sem data")},
                                   {QStringLiteral("notifData"), QStringLiteral("ontem")}},
                                  &status);
        QCOMPARE(status, 200);
        BottomNavNotificationsScreen* screen = openWithTheBell();
        QVERIFY(screen);
        const QStringList rows = shownRows(screen);
        QVERIFY2(rows.contains(QStringLiteral("Sem data (unread)")), qPrintable(rows.join(u',')));
        // At least two rows: the undated one plus what the reset state supplies, which shows the
        // undated row is not shown in place of the others.
        QVERIFY2(rows.size() >= 2, qPrintable(rows.join(u',')));
        for (const NotificationRow& row : screen->list()->rows())
            if (row.title == QStringLiteral("Sem data")) QVERIFY(!row.read);
    }

    // A notification whose date cannot be read keeps its read mark like any other.
    void anUndatedNotificationKeepsItsReadMark() {
        int status = 0;
        session_.server().control("POST", QStringLiteral("addNotification"),
                                  {{QStringLiteral("user"), QStringLiteral("demo")},
                                   {QStringLiteral("notifTpDesc"), QStringLiteral("Sem data")},
                                   {QStringLiteral("notifData"), QStringLiteral("ontem")}},
                                  &status);
        QCOMPARE(status, 200);
        BottomNavNotificationsScreen* screen = openWithTheBell();
        QVERIFY(screen);
        QVERIFY(shownRows(screen).contains(QStringLiteral("Sem data (unread)")));
        QSignalSpy opened(screen->list(), &notifications::Notifications::opened);
        QVERIFY(test::pressNamed(screen, QStringLiteral("Sem data")));
        QVERIFY(opened.wait(10000));
        QVERIFY(qobject_cast<NotificationsDetails*>(host_->navigator()->top()));
        // The id comes from the store cell set when the row opened, and it selects exactly this
        // row in the check below.
        const qint64 id = store_->read(cells::genericRefNotif)->notifId;

        BottomNavNotificationsScreen* again = openWithTheBell();
        QVERIFY(again);
        const QStringList rows = shownRows(again);
        QVERIFY2(rows.contains(QStringLiteral("Sem data (read)")), qPrintable(rows.join(u',')));
        // The database row must be marked read and still hold its original date text, so marking
        // it read does not rewrite notifData.
        const Rows read = runTask(test::seedDatabase()->rawQuery(
            QStringLiteral(
                "SELECT notifData FROM tb_notifications WHERE notifRead = 1 AND notifId = ? AND idUserEntity = ?"),
            {id, user_}));
        QCOMPARE(read.size(), 1);
        QCOMPARE(read[0].value(QStringLiteral("notifData")).toString(), QStringLiteral("ontem"));
    }

    // The row stays unread, in the list and on show, when its mark could not be written.
    void aFailedReadMarkOpensNothingAndLowersTheLayerAgain() {
        BottomNavNotificationsScreen* screen = openWithTheBell();
        QVERIFY(screen);
        QVERIFY(!screen->list()->rows().isEmpty());
        QVERIFY(!screen->list()->rows().at(0).read);
        // Renaming the table makes the read-mark write fail while the tap itself still emits
        // opened.
        runTask(test::seedDatabase()->execute(
            QStringLiteral("ALTER TABLE tb_notifications RENAME TO tb_notifications_away")));
        QSignalSpy opened(screen->list(), &notifications::Notifications::opened);
        QVERIFY(test::pressNamed(screen, screen->list()->rows().at(0).title));
        QVERIFY(opened.wait(10000));
        // The table is renamed back before any check, so a failing check cannot leave the file
        // broken for the next test's init.
        runTask(test::seedDatabase()->execute(
            QStringLiteral("ALTER TABLE tb_notifications_away RENAME TO tb_notifications")));
        // After the failure no details page is pushed, the layer is lowered back to 1, and the
        // first notification in the store cell is still unread.
        QCOMPARE(host_->navigator()->top(), screen);
        QCOMPARE(store_->read(cells::appLayer), 1);
        QVERIFY(!store_->read(cells::listNotifications)->front()->notifRead);
        // The row's unread mark may be restored asynchronously, so it is polled with QTRY_VERIFY.
        QTRY_VERIFY(!screen->list()->rows().at(0).read);
    }
};

QTEST_MAIN(TestNotifications)
#include "tst_notifications.moc"
