// Registration and login as a screen-reader user walks them: every control is found by its
// accessible name, pressed through its accessible action and typed into with key events, against
// the stand-in backend, up to the bottom-navigation shell.
#include "UI/auth/login.h"
#include "UI/auth/register_nav_screen.h"
#include "auth_tests_common.h"
#include "connectivity/connectivity_plugin.h"
#include "headless_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "standin_session.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_label.h"
#include "utils/platform_channels.h"

#include "../../ui_items/whole_labels.h"

#include "toolkit/app_host.h"
#include "toolkit/navigator.h"

#include <QAccessible>
#include <QApplication>
#include <QtTest>

using namespace tw;

namespace {

constexpr int kStepWait = 20000;

// The shown control of that name that offers one of the actions; hidden pages are skipped.
QAccessibleInterface* findShown(QAccessibleInterface* node, const QString& name, const QStringList& actions) {
    if (!node || node->state().invisible) return nullptr;
    if (node->text(QAccessible::Name) == name && node->actionInterface()) {
        const QStringList offered = node->actionInterface()->actionNames();
        for (const QString& action : actions)
            if (offered.contains(action)) return node;
    }
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* found = findShown(node->child(i), name, actions)) return found;
    return nullptr;
}

// The shown text that begins with prefix.
QAccessibleInterface* findTextStarting(QAccessibleInterface* node, const QString& prefix) {
    if (!node || node->state().invisible) return nullptr;
    if (node->role() == QAccessible::StaticText && node->text(QAccessible::Name).startsWith(prefix)) return node;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* found = findTextStarting(node->child(i), prefix)) return found;
    return nullptr;
}

// The pixels of an image that are not its background (its top-left pixel).
QImage inkOf(const QImage& image) {
    QImage ink(image.size(), QImage::Format_Mono);
    const QRgb background = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ink.setPixel(x, y, image.pixel(x, y) != background);
    return ink;
}

}  // namespace

class TestAccessibleRoad : public QObject {
    Q_OBJECT
    test::HeadlessEngine engine_{TwSecureStoragePluginRegisterWithRegistrar, TwConnectivityPluginRegisterWithRegistrar};
    std::unique_ptr<test::StandinServer> server_;
    std::unique_ptr<ui::AppHost> host_;
    std::unique_ptr<state::Store> store_;

    QAccessibleInterface* root() const { return QAccessible::queryAccessibleInterface(host_.get()); }

    // Waits until the control shows, then runs its action the way assistive technology does.
    bool activate(const QString& name) {
        const QStringList actions{QAccessibleActionInterface::pressAction(),
                                  QAccessibleActionInterface::toggleAction()};
        QAccessibleInterface* control = nullptr;
        if (!QTest::qWaitFor([&] { return (control = findShown(root(), name, actions)) != nullptr; }, kStepWait)) {
            qWarning() << "no control named" << name;
            return false;
        }
        const QStringList offered = control->actionInterface()->actionNames();
        control->actionInterface()->doAction(offered.contains(QAccessibleActionInterface::pressAction())
                                                 ? QAccessibleActionInterface::pressAction()
                                                 : QAccessibleActionInterface::toggleAction());
        return true;
    }

    // Focuses the field through its accessible action and types into it with key events.
    bool type(const QString& name, const QString& text) {
        QAccessibleInterface* field = nullptr;
        const bool found = QTest::qWaitFor(
            [&] {
                field = findShown(root(), name, {QAccessibleActionInterface::setFocusAction()});
                return field && field->role() == QAccessible::EditableText;
            },
            kStepWait);
        if (!found) {
            qWarning() << "no field named" << name;
            return false;
        }
        field->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        if (!QTest::qWaitFor([&] { return QApplication::focusWidget() == field->object(); })) {
            qWarning() << "the field" << name << "took no focus";
            return false;
        }
        QTest::keyClicks(QApplication::focusWidget(), text);
        return true;
    }

    // Every control that can be pressed or typed into on the shown page is in the Tab ring.
    bool everyControlTakesTab(QAccessibleInterface* node) const {
        if (!node || node->state().invisible) return true;
        auto* widget = qobject_cast<QWidget*>(node->object());
        const bool acts =
            node->actionInterface() &&
            (node->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()) ||
             node->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()) ||
             node->role() == QAccessible::EditableText);
        if (acts && widget && !(widget->focusPolicy() & Qt::TabFocus)) {
            qWarning() << "not reachable with Tab:" << node->text(QAccessible::Name);
            return false;
        }
        for (int i = 0; i < node->childCount(); ++i)
            if (!everyControlTakesTab(node->child(i))) return false;
        return true;
    }

private Q_SLOTS:
    void initTestCase() {
        platform::attach(engine_.messenger());
        const QString failed = test::startStandinInPortuguese(server_);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
    }

    void registrationAndLoginEndInTheShell() {
        test::startFirstRegistration(store_, host_);
        host_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host_.get()));
        host_->navigator()->push(new QWidget, ui::Transition::None);
        host_->navigator()->push(new RegisterNavScreen(*store_), ui::Transition::None);

        // Step 0: the portal question.
        QVERIFY(activate(QStringLiteral("SIM")));
        // Step 1: the portal credentials.
        QVERIFY(type(QStringLiteral("Nome do utilizador"), QStringLiteral("demo")));
        QVERIFY(type(QStringLiteral("Senha de acesso"), QStringLiteral("Demo#2026")));
        QVERIFY(test::buttonLabelsAreWhole(host_.get()));
        QVERIFY(everyControlTakesTab(root()));
        QVERIFY(activate(QStringLiteral("AUTORIZAR APP")));
        // Step 2: the code by SMS.
        QVERIFY(activate(QStringLiteral("Via SMS")));
        QVERIFY(test::buttonLabelsAreWhole(host_.get()));
        QVERIFY(everyControlTakesTab(root()));
        QVERIFY(activate(QStringLiteral("ENVIAR CÓDIGO")));
        // Step 3: the one-time code, one digit per box; the focus moves on by itself.
        QVERIFY(type(QStringLiteral("Código de autenticação 1"), QString()));
        QTRY_VERIFY_WITH_TIMEOUT(!server_->lastCode().isEmpty(), kStepWait);
        for (const QChar digit : server_->lastCode()) QTest::keyClick(QApplication::focusWidget(), digit.toLatin1());
        QVERIFY(test::buttonLabelsAreWhole(host_.get()));
        QVERIFY(everyControlTakesTab(root()));
        QVERIFY(activate(QStringLiteral("AUTENTICAR")));
        // Step 4: the PIN, twice.
        QVERIFY(type(QStringLiteral("Confirme o PIN"), QStringLiteral("1234")));
        QVERIFY(type(QStringLiteral("PIN"), QStringLiteral("1234")));
        QVERIFY(test::buttonLabelsAreWhole(host_.get()));
        QVERIFY(everyControlTakesTab(root()));
        QVERIFY(activate(QStringLiteral("AUTORIZAR APP")));

        // The login greets the user by name, on screen as well as to the screen reader.
        QTRY_COMPARE_WITH_TIMEOUT(host_->navigator()->top()->objectName(), QStringLiteral("Login"), kStepWait);
        auto* login = qobject_cast<Login*>(host_->navigator()->top());
        QAccessibleInterface* greeting = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((greeting = findTextStarting(root(), QStringLiteral("Olá "))) != nullptr, kStepWait);
        QVERIFY(greeting->text(QAccessible::Name).contains(QStringLiteral("demo"), Qt::CaseInsensitive));
        kit::MyLabel* shown = login->greeting();
        auto fields = shown->fields();
        fields.text = greeting->text(QAccessible::Name);
        kit::MyLabel expected(fields);
        expected.resize(shown->size());
        QCOMPARE(inkOf(shown->grab().toImage()), inkOf(expected.grab().toImage()));
        fields.text = QStringLiteral("Olá");
        kit::MyLabel helloOnly(fields);
        helloOnly.resize(shown->size());
        QVERIFY(inkOf(shown->grab().toImage()) != inkOf(helloOnly.grab().toImage()));
        QVERIFY(test::buttonLabelsAreWhole(host_.get()));
        QVERIFY(everyControlTakesTab(root()));

        QVERIFY(type(QStringLiteral("PIN"), QStringLiteral("1234")));
        QVERIFY(activate(QStringLiteral("ACEDER")));
        QTRY_COMPARE_WITH_TIMEOUT(host_->navigator()->top()->objectName(), QStringLiteral("BottomNavScreen"),
                                  kStepWait);
        host_.reset();
    }
};

QTEST_MAIN(TestAccessibleRoad)
#include "tst_accessible_road.moc"
