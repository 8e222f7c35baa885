// What the ship communications' screen tests share: the real keyring and database file, a shown
// host, the hub opened as the side menu opens it, and the report form filled through the
// accessibility interface.
#pragma once

#include "../../../view_model/documentLists/document_seed.h"
#include "UI/confirmPin/confirm_pin.h"
#include "UI/navigationDrawer/navigation_drawer.h"
#include "UI/navigationDrawer/shipCommunications/broken_box.h"
#include "UI/navigationDrawer/shipCommunications/ship_picker.h"
#include "accessible_finder.h"
#include "attached_engine.h"
#include "auth_tests_common.h"
#include "l10n/app_localizations.h"
#include "secure_storage/secure_storage_plugin.h"
#include "state/global_cells.h"
#include "state/registration_cells.h"
#include "state/ship_communications_cells.h"
#include "view_model/auth/pin_guard.h"

#include "toolkit/popup.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace tw::test {

inline Rows storedBrokenBoxReports() {
    return runTask(seedDatabase()->rawQuery(QStringLiteral("SELECT * FROM tb_BrokenBoxSubmissions ORDER BY id")));
}

// Runs the action of the shown control of that name and role.
inline bool act(QWidget* root, const QString& name, QAccessible::Role role, const QString& action) {
    auto* target = findShownIn(root, name, role);
    if (!target || !target->actionInterface() || !target->actionInterface()->actionNames().contains(action))
        return false;
    target->actionInterface()->doAction(action);
    return true;
}
inline bool pressButton(QWidget* root, const QString& name) {
    return act(root, name, QAccessible::Button, QAccessibleActionInterface::pressAction());
}

// Types into the shown field of that name through key events, as a user does.
inline bool typeKeys(QWidget* root, const QString& name, const QString& text) {
    auto* field = findShownIn(root, name, QAccessible::EditableText);
    auto* edit = field ? qobject_cast<QLineEdit*>(field->object()) : nullptr;
    if (!edit || !edit->isEnabled()) return false;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    return true;
}

class ShipCommunicationsFixture {
public:
    ShipCommunicationsFixture() { LanguageState::instance().setLocale(QLocale(QLocale::Portuguese)); }
    // The screens go before the engine their calls reach.
    ~ShipCommunicationsFixture() {
        host.reset();
        store.reset();
    }

    // A signed-in user with a PIN, an account contact and two ships (one without a registration).
    void start() {
        runTask(SecureStorage().deleteAllValues());
        signIn();
        storeKey(SecureStorage::kPin, QStringLiteral("1234"));
        storeKey(SecureStorage::kTxtName, QStringLiteral("Ana Lopes"));
        storeKey(SecureStorage::kTxtPhone, QStringLiteral("912345678"));
        storeKey(SecureStorage::kTxtEmail, QStringLiteral("ana@example.pt"));
        clearDocuments();
        runTask(seedDatabase()->execute(QStringLiteral("DELETE FROM tb_BrokenBoxSubmissions")));
        seed({{1, QStringLiteral("[NAVIO]"), 1, QStringLiteral("Licença"), QStringLiteral("234590815"),
               QStringLiteral("Titular"), QStringLiteral("PTLSB-12345-L")},
              {2, QStringLiteral("[NAVIO]"), 1, QStringLiteral("Licença"), QStringLiteral("234590815"),
               QStringLiteral("Titular"), QStringLiteral("PTPEN-777-C")},
              {3, QStringLiteral("[NAVIO]"), 1, QStringLiteral("Sem matrícula"), QStringLiteral("234590815")}});
        store = std::make_unique<state::Store>();
        host = shownHost();
        host->navigator()->push(new QWidget, ui::Transition::None);
    }

    // As the side menu's selector opens it, from the shell at layer 0.
    QWidget* openHub() {
        store->set(cells::navbarTitle, QStringLiteral("Documentos"));
        store->set(cells::oldNavbarTitle, QStringLiteral("Documentos"));
        NavigationDrawer::selectedItem(host->navigator(), *store, 2);
        return host->navigator()->top();
    }

    communications::BrokenBox* openForm() {
        openHub();
        if (!pressButton(host.get(), QStringLiteral("REPORTAR AVARIA"))) return nullptr;
        communications::BrokenBox* form = nullptr;
        const bool opened = QTest::qWaitFor(
            [&] { return (form = qobject_cast<communications::BrokenBox*>(host->navigator()->top())) != nullptr; },
            5000);
        if (!opened) return nullptr;
        // The account's contact fills the fields for the user themself.
        if (form &&
            !QTest::qWaitFor([&] { return store->read(cells::initialName) == QLatin1String("Ana Lopes"); }, 10000))
            return nullptr;
        return form;
    }

    communications::ShipPickerSheet* openPicker() {
        if (!act(host.get(), QStringLiteral("Identificação do navio"), QAccessible::Button,
                 QAccessibleActionInterface::pressAction()))
            return nullptr;
        communications::ShipPickerSheet* sheet = nullptr;
        const bool opened = QTest::qWaitFor(
            [&] {
                sheet = host->topPopup() ? host->topPopup()->findChild<communications::ShipPickerSheet*>() : nullptr;
                return sheet != nullptr;
            },
            10000);
        return opened ? sheet : nullptr;
    }

    bool pickShip(const QString& registration) {
        auto* sheet = openPicker();
        if (!sheet) return false;
        if (!act(sheet, registration, QAccessible::CheckBox, QAccessibleActionInterface::toggleAction())) return false;
        if (!QTest::qWaitFor([&] { return findShownIn(sheet, QStringLiteral("CONFIRMAR")) != nullptr; }, 5000))
            return false;
        pressButton(sheet, QStringLiteral("CONFIRMAR"));
        return QTest::qWaitFor(
            [&] { return store->read(cells::chosenShipLicenseNumberBrokenBoxShipLicenseNumberModal) == registration; },
            5000);
    }

    // A complete report: the ship, a typed position and the port; the contact is the account's.
    bool fillForm() {
        return pickShip(QStringLiteral("PTLSB-12345-L")) &&
               typeKeys(host.get(), QStringLiteral("Latitude"), QStringLiteral("38.7071")) &&
               typeKeys(host.get(), QStringLiteral("Longitude"), QStringLiteral("-9.1355")) &&
               typeKeys(host.get(), QStringLiteral("Porto de substituição"), QStringLiteral("Peniche"));
    }

    bool submit(communications::BrokenBox* form) {
        QSignalSpy handled(form, &communications::BrokenBox::submitHandled);
        if (!pressButton(host.get(), QStringLiteral("SUBMETER"))) return false;
        return !handled.isEmpty() || handled.wait(10000);
    }

    // Enters the PIN on the Confirm PIN page on top and proceeds.
    bool confirmPin() {
        auto* screen = qobject_cast<ConfirmPin*>(host->navigator()->top());
        if (!screen || !typeKeys(screen, QStringLiteral("PIN"), QStringLiteral("1234"))) return false;
        QSignalSpy handled(screen, &ConfirmPin::proceedHandled);
        if (!pressButton(screen, QStringLiteral("AVANÇAR"))) return false;
        return !handled.isEmpty() || handled.wait(10000);
    }

    AttachedEngine engine_{TwSecureStoragePluginRegisterWithRegistrar};
    std::unique_ptr<state::Store> store;
    std::unique_ptr<ui::AppHost> host;
};

}  // namespace tw::test
