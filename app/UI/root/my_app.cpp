#include "UI/root/my_app.h"

#include "UI/bottomNavigation/bottom_nav_screen.h"
#include "UI/root/screen_registry.h"
#include "UI/splash/splash_screen.h"
#include "l10n/app_localizations.h"
#include "style/general_style.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "utils/failure_notice.h"
#include "utils/preferences.h"

#include "toolkit/app_host.h"
#include "toolkit/snack_bar.h"

#include <QResizeEvent>

namespace tw {

namespace {
// A failure that reached no step's own message (a refusal of the keyring, a journal of an
// interrupted import that could not be checked) is told over the window in use.
const bool failuresTold = [] {
    failure_notice::setTeller([](const l10n::TextPair& text) {
        ui::AppHost* host = ui::AppHost::current();
        if (host) ui::showSnackBar(host, kit::text(text), ui::SnackKind::Failure);
        return host != nullptr;
    });
    return true;
}();
}  // namespace

const QStringList& MyApp::routeNames() {
    static const QStringList names{QStringLiteral("/bottNav"),
                                   QStringLiteral("/register"),
                                   QStringLiteral("/login"),
                                   QStringLiteral("/consultaPedidosEmCurso"),
                                   QStringLiteral("/outrosDocumentos"),
                                   QStringLiteral("/documentosDoMaritimo"),
                                   QStringLiteral("/documentosDaTripulacao"),
                                   QStringLiteral("/documentosDoNavio"),
                                   QStringLiteral("/sincronizacao_documentosImportar")};
    return names;
}

MyApp::MyApp(QWidget* parent) : QWidget(parent), store_(new state::Store(this)), host_(nullptr) {
    setObjectName(QStringLiteral("MyApp"));
    style::fillBackground(this, style::neutral10);

    state::Store& store = *store_;
    routes_.set(QStringLiteral("/bottNav"), [&store] { return new BottomNavScreen(store); });
    const char* const screensByRoute[] = {screens::kRegister,
                                          screens::kLogin,
                                          screens::kOngoingOrderInquiry,
                                          screens::kOtherDocuments,
                                          screens::kMaritimeDocuments,
                                          screens::kCrewDocuments,
                                          screens::kShipDocuments,
                                          screens::kDocumentsToImport};
    for (int i = 0; i < 8; ++i) {
        const QString screen = QLatin1String(screensByRoute[i]);
        routes_.set(routeNames()[i + 1], [&store, screen] { return screens::build(screen, store); });
    }

    console::printLine(QStringLiteral("------------------------- set language"));
    LanguageState::instance().setLocale(preferences::getLocale());

    host_ = new ui::AppHost(this);
    host_->navigator()->setRoutes(&routes_);
    host_->navigator()->push(new SplashScreen(store), ui::Transition::None);
}

void MyApp::setLocale(const QWidget* context, const QLocale& locale) {
    for (const QWidget* w = context; w; w = w->parentWidget())
        if (qobject_cast<const MyApp*>(w)) {
            LanguageState::instance().setLocale(locale);
            return;
        }
}

void MyApp::resizeEvent(QResizeEvent* event) { host_->setGeometry(QRect(QPoint(), event->size())); }

}  // namespace tw
