#include "view_model/notifications/notifications_model.h"

#include "data_ref/list_notifs_latest_ref.h"
#include "state/notifications_cells.h"
#include "state/store.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "utils/db_helper.h"
#include "utils/secure_storage.h"

#include <map>

namespace tw::notifications {

namespace {
// Notifications this many whole days old or older are neither listed nor kept.
constexpr qint64 kListedDays = 61;
}  // namespace

QCoro::Task<NotificationObject> NotificationsImp::displayData(QPointer<QObject> context) {
    auto fetching = getNotificationsData(context);
    co_return co_await fetching;
}

QCoro::Task<> NotificationsImp::getNotifications(state::Store& ref,
                                                 QList<std::shared_ptr<NotificationModel>> serverList) {
    console::printLine(QStringLiteral("--------- A executar getNotifications"));
    QPointer<state::Store> store(&ref);
    auto opening = DbHelper().db();
    const std::shared_ptr<Database> database = co_await opening;
    auto reading = SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
    const std::optional<QString> user = co_await reading;
    const QVariant userId = user ? QVariant(*user) : QVariant();

    Batch expiry;
    expiry.remove(
        QStringLiteral("tb_notifications"),
        QStringLiteral(
            "julianday('now') - julianday(tb_notifications.notifData) > 60 AND tb_notifications.idUserEntity = ?"),
        {userId});
    auto expiring = database->commit(expiry);
    co_await expiring;

    auto querying =
        database->rawQuery(QStringLiteral("SELECT * FROM tb_notifications WHERE idUserEntity = ?"), {userId});
    const Rows rows = co_await querying;
    std::map<qint64, bool> readById;
    for (const QVariantMap& row : rows) {
        const qint64 id = row.value(QStringLiteral("notifId")).toLongLong();
        if (!readById.count(id)) readById[id] = row.value(QStringLiteral("notifRead")).toLongLong() != 0;
    }

    const QDateTime now = QDateTime::currentDateTime();
    auto list = state::newList<std::shared_ptr<GeneralNotificationsObject>>();
    Batch inserts;
    for (const auto& notification : serverList) {
        if (!notification) continue;
        const std::optional<QDateTime> date = MyConvert::parseDate(notification->notifData);
        // A date that cannot be read cannot age: such a notification is shown and keeps its mark
        // like any other, instead of failing every other notification of the list.
        if (date && date->secsTo(now) / 86400 >= kListedDays) continue;
        auto row = std::make_shared<GeneralNotificationsObject>();
        row->notifData = notification->notifData;
        row->notifTexto = notification->notifTexto;
        row->notifTitulo = notification->notifTitulo;
        row->notifTpDesc = notification->notifTpDesc;
        row->notifId = notification->notifId;
        if (const auto found = readById.find(notification->notifId); found != readById.end()) {
            row->notifRead = found->second;
        } else {
            inserts.insert(QStringLiteral("tb_notifications"), {{QStringLiteral("notifId"), notification->notifId},
                                                                {QStringLiteral("notifData"), notification->notifData},
                                                                {QStringLiteral("notifRead"), 0},
                                                                {QStringLiteral("idUserEntity"), userId}});
            readById[notification->notifId] = false;
        }
        list->push_back(std::move(row));
    }
    auto inserting = database->commit(inserts);
    co_await inserting;
    if (store) store->set(cells::listNotifications, list);
}

QCoro::Task<> NotificationsImp::updateNotificationReadState(state::Store& ref, qint64 notifId) {
    console::printLine(QStringLiteral("--------- A executar updateNotificationReadState"));
    QPointer<state::Store> store(&ref);
    auto opening = DbHelper().db();
    const std::shared_ptr<Database> database = co_await opening;
    auto reading = SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
    const std::optional<QString> user = co_await reading;
    auto updating = database->execute(
        QStringLiteral("UPDATE tb_notifications SET notifRead = 1 WHERE notifId = ? AND idUserEntity = ?"),
        {notifId, user ? QVariant(*user) : QVariant()});
    co_await updating;
    if (store) store->toggle(cells::refreshFlagNotifications);
}

void NotificationsImp::setGenericRefObject(state::Store& ref,
                                           std::shared_ptr<GeneralNotificationsObject> notification) {
    ref.set(cells::genericRefNotif, std::move(notification));
}

}  // namespace tw::notifications
