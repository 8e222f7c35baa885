#include "UI/navigationDrawer/thirdPartyDocuments/third_party_documents.h"

#include "UI/bottomNavigation/nav_bar.h"
#include "UI/navigationDrawer/thirdPartyDocuments/camera_settings.h"
#include "UI/root/screen_registry.h"
#include "l10n/documents_texts.h"
#include "l10n/third_party_texts.h"
#include "state/global_cells.h"
#include "state/store_guard.h"
#include "state/third_party_documents_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/basics/pressable.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/look.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "utils/detached.h"
#include "utils/platform_channels.h"
#include "utils/secure_storage.h"
#include "view_model/bottomNavigation/back_step.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/thirdPartyDocuments/third_party_documents_model.h"

#include "toolkit/navigator.h"
#include "toolkit/snack_bar.h"

#include <QCoro/QCoroFuture>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QTransform>
#include <QVBoxLayout>

namespace tw::thirdparty {

namespace {

namespace texts = l10n::thirdParty;

kit::MyLabel* paragraph(const QString& text, QWidget* parent, double size = 14, const QString& family = kit::kMedium) {
    return new kit::MyLabel({.text = text, .color = style::neutral4, .fontSize = size, .fontFamily = family}, parent);
}

// The header of the requests section: tapped, pressed from the keyboard or through assistive
// technology, named by its title.
class SectionHeader : public QWidget, public kit::Pressable {
public:
    SectionHeader(std::function<void()> onTap, QWidget* parent) : QWidget(parent), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        makePressable(this);
    }
    void press() override { onTap_(); }
    QString pressableName() const override { return kit::text(texts::kRequests); }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
    }

private:
    std::function<void()> onTap_;
};

QPixmap arrow(bool up) {
    const QPixmap forward = kit::iconPixmap(kit::Icon::ArrowForward, style::primaryDarkBlue, kit::px(20));
    return forward.transformed(QTransform().rotate(up ? -90 : 90));
}

}  // namespace

std::optional<QString> validateDocumentNumber(const QString& number) {
    if (number.isEmpty()) return kit::text(texts::kNumberMissing);
    if (number.toUcs4().size() != 19) return kit::text(texts::kNumberInvalid);
    return std::nullopt;
}

ThidPartyDocuments::ThidPartyDocuments(state::Store& store, kit::CameraSource camera, QWidget* parent)
    : QWidget(parent), store_(store), camera_(std::move(camera)) {
    setObjectName(QStringLiteral("ThidPartyDocuments"));
    style::fillBackground(this, style::neutral10);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    style::fillBackground(body, style::neutral10);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kit::px(16), kit::px(24), kit::px(16), kit::px(24));
    column->setSpacing(kit::px(16));
    column->addWidget(paragraph(kit::text(texts::kIntro), body, 16, kit::kSemiBold));
    column->addWidget(paragraph(kit::text(texts::kHolderNotified), body));
    column->addWidget(new kit::MyButton({.variant = kit::ButtonVariant::RaisedWithIcon,
                                         .text = kit::text(texts::kQrCode).toUpper(),
                                         .icon = kit::Icon::QrCode,
                                         .onPressed = [this] { detached(openScanner()); }},
                                        &store, body));
    column->addWidget(new kit::MySeparator(kit::text(texts::kOr), body));
    number_ = new kit::MyTextFormField({.variant = kit::IconButtonField,
                                        .labelText = kit::text(texts::kNumberLabel),
                                        .hintText = kit::text(texts::kNumberHint),
                                        .keyboardType = kit::KeyboardType::Text,
                                        .validator = &validateDocumentNumber,
                                        .icon = kit::Icon::Key,
                                        .onIconTap = [this] { submit(); }},
                                       store, body);
    column->addWidget(number_);
    column->addWidget(paragraph(kit::text(texts::kStatusNote), body));

    requestsHeader_ = new SectionHeader(
        [this] {
            ThirdPartyDocumentsModelImp().setBoolExpandedTileRequests(
                store_, !store_.read(cells::boolHelpExpandedTileRequestsThirdPartyDocuments));
        },
        body);
    auto* headerRow = new QHBoxLayout(requestsHeader_);
    headerRow->setContentsMargins(kit::px(8), kit::px(12), kit::px(8), kit::px(12));
    headerRow->addWidget(new kit::MyLabel({.text = kit::text(texts::kRequests),
                                           .color = style::primaryDarkBlue,
                                           .fontSize = 16,
                                           .fontFamily = kit::kSemiBold},
                                          requestsHeader_),
                         1);
    arrow_ = new QLabel(requestsHeader_);
    headerRow->addWidget(arrow_);
    column->addWidget(requestsHeader_);
    requestsBody_ = new QWidget(body);
    requestsColumn_ = new QVBoxLayout(requestsBody_);
    requestsColumn_->setContentsMargins(0, 0, 0, 0);
    requestsColumn_->setSpacing(0);
    column->addWidget(requestsBody_);
    column->addStretch(1);
    scroll->setWidget(body);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new NavBar(store, {}, this));
    page->addWidget(scroll, 1);

    store.watch(cells::refreshFlagThirdPartyDocuments, this, [this] { redrawRequests(); });
    store.watch(cells::boolHelpExpandedTileRequestsThirdPartyDocuments, this, [this] { redrawRequests(); });
    store.watch(cells::listAccessRequestsThirdPartyDocuments, this, [this] { redrawRequests(); });
    redrawRequests();

    ui::setBackHandler(this, [&store] {
        lowerLayerOnBack(store, store.read(cells::appLayer));
        BottomNavModelImp navigation;
        navigation.setTitle(store, store.read(cells::oldNavbarTitle));
        ThirdPartyDocumentsModelImp().setBoolExpandedTileRequests(store, false);
        console::printLine(QStringLiteral("POP : Old nav bar title: ") + store.read(cells::oldNavbarTitle));
        console::printLine(QStringLiteral("POP : Current nav bar title: ") + store.read(cells::navbarTitle));
        return true;
    });

    // The stored requests load once the screen has been drawn.
    QTimer::singleShot(0, this, [this] { detached(getAllSlowData()); });
}

QCoro::Task<> ThidPartyDocuments::getAllSlowData() {
    QPointer<ThidPartyDocuments> self = this;
    state::Store& store = store_;
    try {
        auto loading = ThirdPartyDocumentsModelImp().getAccessRequestsBD(store);
        co_await loading;
    } catch (const std::exception& error) {
        // The list keeps what it showed.
        console::printLine(QStringLiteral("Error on getAccessRequestsBD: ") + QString::fromUtf8(error.what()));
    }
    if (self) self->loading_ = false;
}

void ThidPartyDocuments::redrawRequests() {
    const bool expanded = store_.read(cells::boolHelpExpandedTileRequestsThirdPartyDocuments);
    arrow_->setPixmap(arrow(expanded));
    while (QLayoutItem* item = requestsColumn_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    requestsBody_->setVisible(expanded);
    if (!expanded) return;
    const auto& requests = *store_.read(cells::listAccessRequestsThirdPartyDocuments);
    if (requests.empty()) {
        auto* none = paragraph(kit::text(texts::kNoRequests), requestsBody_);
        none->setAlignment(Qt::AlignCenter);
        requestsColumn_->addWidget(none);
        return;
    }
    for (size_t i = 0; i < requests.size(); ++i) {
        const std::shared_ptr<AccessRequestsObject> request = requests[i];
        if (i > 0) requestsColumn_->addWidget(new kit::MyTileDivider(requestsBody_));
        // Until the holder answers, the request is known by the number that was asked for.
        const QString holder = request->docNomeTitular.isEmpty() ? request->docNum : request->docNomeTitular;
        requestsColumn_->addWidget(new kit::MyExpandedTile(
            1, request->docEstado, MyConvert::formatDateDash(MyConvert::parseDate(request->docDataPedido)),
            request->docTipo, holder,
            [request] { console::printLine(QStringLiteral("Pedido de acesso ") + request->docNum); }, requestsBody_));
    }
}

void ThidPartyDocuments::submit() {
    // One press stores one request: presses while it is being stored do nothing.
    if (saving_ || !number_->validate()) return;
    detached(saveRequest(number_->text()));
}

QCoro::Task<> ThidPartyDocuments::saveRequest(QString number) {
    QPointer<ThidPartyDocuments> self = this;
    state::Store& store = store_;
    const state::StoreGuard alive(&store);
    saving_ = true;
    bool stored = false;
    try {
        auto reading = SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
        const std::optional<QString> user = co_await reading;
        if (!user || user->isEmpty()) throw AppException(QStringLiteral("Sem utilizador autenticado"));
        auto request = std::make_shared<AccessRequestsObject>();
        request->docEstado = 1;
        request->idUserEntity = *user;
        request->docDataPedido =
            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000");
        request->docNum = number;
        request->docTipo = QString(kAccessRequestType);
        ThirdPartyDocumentsModelImp model;
        auto saving = model.saveAccessRequestToLocalBd(*request);
        co_await saving;
        if (alive) model.addItemToListAccessRequestsThirdPartyDocuments(store, request);
        stored = true;
    } catch (const std::exception& error) {
        console::printLine(QStringLiteral("Error on saveAccessRequestToLocalBd: ") + QString::fromUtf8(error.what()));
    }
    if (!self) co_return;
    self->saving_ = false;
    if (stored) ui::showSnackBar(self, kit::text(texts::kRequestDone), ui::SnackKind::Success);
    else ui::showSnackBar(self, kit::text(l10n::documents::kAnError), ui::SnackKind::Failure);
    Q_EMIT self->requestSaved(stored);
}

QCoro::Task<bool> ThidPartyDocuments::checkCameraPermissions(QWidget* context, state::Store& ref) {
    QPointer<QWidget> shownOver = context;
    ThirdPartyDocumentsModelImp model;
    const int noted = ref.read(cells::cameraPermissionsCounterThirdPartyDocuments);
    const auto& permissions = platform::channel(channels::kPermissions);
    const QVariantMap camera{{QStringLiteral("permission"), QStringLiteral("camera")}};
    QString state = QStringLiteral("denied");
    const state::StoreGuard alive(&ref);
    try {
        auto checking = permissions.invokeMethod(QStringLiteral("check"), camera);
        const bool alreadyGranted = (co_await checking).toString() == QLatin1String("granted");
        if (!alive) co_return false;
        if (alreadyGranted && noted > 1) model.setCounterPermissions(ref);
        auto requesting = permissions.invokeMethod(QStringLiteral("request"), camera);
        state = (co_await requesting).toString();
    } catch (...) {
        // A request that could not be made counts as refused.
        console::printLine(QStringLiteral("The camera permission could not be asked for"));
    }
    if (!alive) co_return false;
    if (state != QLatin1String("denied")) co_return true;
    model.incrementCounterPermissions(ref);
    if (!shownOver) co_return false;
    if (noted < 2) {
        ui::showSnackBar(shownOver, kit::text(texts::kDenied), ui::SnackKind::Failure);
    } else {
        kit::openDialog(shownOver, ref,
                        {.dialogNumber = kit::NoticeDialog,
                         .title = kit::text(texts::kTechnicalNotice),
                         .text = kit::text(texts::kAllowCamera),
                         .rightButtonText = kit::text(texts::kSettings).toUpper(),
                         .onRightPressed = [shownOver] {
                             if (!openCameraPrivacySettings() && shownOver)
                                 ui::showSnackBar(shownOver, kit::text(texts::kGrantedBySystem),
                                                  ui::SnackKind::Nothing);
                         }});
    }
    co_return false;
}

QCoro::Task<> ThidPartyDocuments::openScanner() {
    // One press runs one permission flow.
    if (checkingCamera_) co_return;
    checkingCamera_ = true;
    QPointer<ThidPartyDocuments> self = this;
    state::Store& store = store_;
    auto checking = checkCameraPermissions(this, store);
    const bool granted = co_await checking;
    console::printLine(QStringLiteral("Value:       ") +
                       (granted ? QStringLiteral("granted") : QStringLiteral("denied")));
    if (!self) co_return;
    if (granted) {
        // The scanner is a component of its own, loaded the first time it opens.
        auto loading = kit::loadQrComponent();
        const bool loaded = co_await loading;
        if (!self) co_return;
        if (!loaded) {
            ui::showSnackBar(self, kit::text(texts::kCameraFailed), ui::SnackKind::Failure);
        } else {
            BottomNavModelImp navigation;
            navigation.setTitle(store, kit::text(texts::kScannerTitle));
            navigation.incrementAppLayer(store);
            if (auto* navigator = ui::Navigator::of(self))
                navigator->push(kit::qrComponent().scanner(store, self->camera_));
        }
    }
    self->checkingCamera_ = false;
    Q_EMIT self->cameraChecked(granted);
}

static const screens::Attachment attachThirdPartyDocuments{
    screens::kThirdPartyDocuments, [](state::Store& store) -> QWidget* { return new ThidPartyDocuments(store); }};

}  // namespace tw::thirdparty
