#include "UI/navigationDrawer/shipCommunications/broken_box.h"

#include "UI/auth/auth_widgets.h"
#include "UI/bottomNavigation/nav_bar.h"
#include "UI/confirmPin/confirm_pin.h"
#include "UI/navigationDrawer/shipCommunications/no_internet_submission_screen.h"
#include "UI/navigationDrawer/shipCommunications/report_parts.h"
#include "l10n/communications_texts.h"
#include "l10n/documents_texts.h"
#include "state/global_cells.h"
#include "state/ship_communications_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/look.h"
#include "ui_items/overlay/my_overlay.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/platform_channels.h"
#include "utils/secure_storage.h"
#include "utils/validators.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/confirmPin/confirm_pin_model.h"
#include "view_model/shipCommunications/broken_box_imp.h"

#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/navigator.h"

#include <QCoro/QCoroFuture>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tw::communications {

namespace texts = l10n::communications;

namespace {

void showOverlay(ui::AppHost* host, state::Store& store, const QString& text) {
    if (!host) return;
    kit::MyOverlayFields overlay;
    overlay.kind = kit::OverlayKind::Message;
    overlay.text = text;
    host->loader()->showContent(new kit::MyOverlay(overlay, store));
}

void hideOverlay(ui::AppHost* host) {
    if (host) host->loader()->hideContent();
}

// What a matching PIN runs for index 1: the report of the form cell is confirmed and stored.
QCoro::Task<bool> confirmBrokenBoxReport(QWidget* screen, state::Store& store) {
    const std::shared_ptr<BrokenBoxSubmissionModel> report = store.read(cells::genericBrokenBoxFormObject);
    const ConfirmationTexts said{"Submit Broken box form", "saveBrokenBoxFormSubmissionToDB",
                                 texts::kSubmittingBrokenBox, texts::kBrokenBoxSubmitted};
    auto save = [report] { return BrokenBoxImp().saveBrokenBoxFormSubmissionToDB(report); };
    auto confirming =
        confirmReport(screen, store, report->id, report->communicationState, report->communicationDate, said, save);
    co_return co_await confirming;
}

const bool registered = [] {
    confirm_pin::setConfirmedAction(confirm_pin::kBrokenBoxReportIndex, confirmBrokenBoxReport);
    return true;
}();

kit::MyLabel* sectionLabel(const l10n::TextPair& text) {
    return auth_ui::label(kit::text(text).toUpper(), kit::kSemiBold, 14, style::neutral4);
}

// The outcome of a position lookup; failure is the reason, written to the console.
struct PositionLookup {
    bool found = false;
    double latitude = 0;
    double longitude = 0;
};

}  // namespace

BrokenBox::BrokenBox(state::Store& store, QWidget* parent) : QWidget(parent), store_(store), form_(new QWidget) {
    setObjectName(QStringLiteral("BrokenBox"));
    style::fillBackground(this, style::neutral10);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new NavBar(store, {}, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll, 1);

    auto* column = new QVBoxLayout(form_);
    column->setContentsMargins(kit::px(16), kit::px(16), kit::px(16), kit::px(16));
    column->setSpacing(kit::px(12));
    column->addWidget(sectionLabel(texts::kShip));
    ship_ = new ShipField(store, &shipText_, form_);
    column->addWidget(ship_);

    column->addWidget(sectionLabel(texts::kShipLocation));
    auto* position = new QHBoxLayout;
    position->setSpacing(kit::px(8));
    auto coordinate = [&](const l10n::TextPair& label, const l10n::TextPair& hint,
                          const std::shared_ptr<state::TextController>& controller, double limit, QString* accepted) {
        auto* field = new kit::MyTextFormField(
            {.variant = kit::CoordinateField,
             .labelText = kit::text(label),
             .hintText = kit::text(hint),
             .keyboardType = kit::KeyboardType::Number,
             .validator = checkedBy([limit](const QString& text) { return validCoordinate(text, limit); }, accepted),
             .controller = controller},
            store, form_);
        position->addWidget(field, 1);
        return field;
    };
    latitudeField_ = coordinate(texts::kLatitude, texts::kLatitudeHint, latitude_, kLatitudeLimit, &latitudeText_);
    longitudeField_ =
        coordinate(texts::kLongitude, texts::kLongitudeHint, longitude_, kLongitudeLimit, &longitudeText_);
    position_ = new kit::MyButton({.variant = kit::ButtonVariant::IconOutlined,
                                   .icon = kit::Icon::LocationSearching,
                                   .onPressed = [this] { detached(findPosition()); }},
                                  &store, form_);
    position->addWidget(position_, 0, Qt::AlignBottom);
    column->addLayout(position);

    column->addWidget(sectionLabel(texts::kContactPerson));
    contact_ = new ContactSection(
        store, cells::switchPersonalOtherBrokenBox,
        [](state::Store& ref, bool other) { BrokenBoxImp().setSwitchPersonalOther(ref, other); },
        {.name = &nameText_, .phone = &phoneText_, .email = &emailText_}, form_);
    column->addWidget(contact_);
    portField_ = new kit::MyTextFormField(
        {.variant = kit::GeneralField,
         .labelText = kit::text(texts::kReplacementPort),
         .hintText = kit::text(texts::kPortDesignation),
         .validator = checkedBy([](const QString& text) { return text.size() >= 3; }, &portText_)},
        store, form_);
    column->addWidget(portField_);
    column->addStretch(1);
    submit_ = new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                                 .text = kit::text(texts::kSubmit).toUpper(),
                                 .onPressed = [this] { detached(submit()); }},
                                &store, form_);
    column->addWidget(submit_, 0, Qt::AlignHCenter);
    scroll->setWidget(form_);

    ui::setBackHandler(this, [this] {
        leave();
        return true;
    });
}

void BrokenBox::leave() {
    console::printLine(QStringLiteral("Entrou"));
    BottomNavModelImp navigation;
    if (store_.read(cells::appLayer) > 0) navigation.decrementAppLayer(store_);
    BrokenBoxImp model;
    model.resetBrokenBoxShipLicenseNumberModal(store_);
    navigation.setTitle(store_, kit::text(texts::kShipCommunication));
    model.setSwitchPersonalOther(store_, false);
}

QCoro::Task<> BrokenBox::submit() {
    // One press builds and hands on one report.
    if (submitting_) co_return;
    if (!kit::validateForm(form_)) {
        console::printLine(QStringLiteral("errrrrorrrr"));
        Q_EMIT submitHandled();
        co_return;
    }
    submitting_ = true;
    QPointer<BrokenBox> self(this);
    state::Store& store = store_;
    QString user;
    bool userRead = false;
    try {
        auto reading = SecureStorage().getValueByKey(QString(SecureStorage::kIdUserEntity));
        user = (co_await reading).value_or(QString());
        userRead = true;
    } catch (const std::exception& error) {
        console::printLine(QString::fromUtf8(error.what()));
    }
    if (!self) co_return;
    if (!userRead) {
        // The keyring refused: no report is handed on without its user, and the form stays.
        submitting_ = false;
        auth_ui::snack(this, l10n::documents::kAnError, ui::SnackKind::Failure);
        Q_EMIT submitHandled();
        co_return;
    }
    auto report = std::make_shared<BrokenBoxSubmissionModel>();
    report->shipLicense = shipText_;
    report->latitude = latitudeText_;
    report->longitude = longitudeText_;
    report->contactName = nameText_;
    report->contactPhoneNumber = phoneText_;
    report->contactEmail = emailText_;
    report->replacementPort = portText_;
    report->submissionDate = communicationDateText(QDateTime::currentDateTime());
    report->idUserEntity = user;
    BrokenBoxImp model;
    model.setBrokenBoxGenericObject(store, report);
    confirm_pin::ConfirmPinImp().setIndex(store, confirm_pin::kBrokenBoxReportIndex);

    bool connected = false;
    try {
        auto checking = Validators::checkInternetConnection();
        connected = co_await checking;
    } catch (const std::exception&) {
        // A check that could not be made stops here; the report stays in its cell.
        if (self) self->submitting_ = false;
        co_return;
    }
    if (!self) co_return;
    if (connected) {
        if (auto* navigator = ui::Navigator::of(this)) navigator->push(new ConfirmPin(store));
    } else {
        // Kept as pending at once, as the no-internet page tells; the PIN later completes this row.
        report->communicationState = 0;
        bool kept = false;
        try {
            auto saving = BrokenBoxImp().saveBrokenBoxFormSubmissionToDB(report);
            co_await saving;
            kept = true;
        } catch (const std::exception& error) {
            report->communicationState = -1;
            console::printLine(QStringLiteral("Error on  saveBrokenBoxFormSubmissionToDB: ") +
                               QString::fromUtf8(error.what()));
        }
        if (!self) co_return;
        if (!kept) auth_ui::snack(this, l10n::documents::kAnError, ui::SnackKind::Failure);
        else if (auto* navigator = ui::Navigator::of(this)) navigator->push(new NoInternetSubmissionScreen(store));
    }
    submitting_ = false;
    Q_EMIT submitHandled();
}

void BrokenBox::showPosition(double latitude, double longitude) {
    latitude_->setText(coordinateText(latitude));
    longitude_->setText(coordinateText(longitude));
    latitudeField_->validate();
    longitudeField_->validate();
    store_.toggle(cells::refreshFlagBrokenBox);
}

QCoro::Task<> BrokenBox::findPosition() {
    if (locating_) co_return;
    locating_ = true;
    QPointer<BrokenBox> self(this);
    state::Store& store = store_;
    QPointer<ui::AppHost> host = ui::AppHost::of(this);
    const auto& geolocation = platform::channel(channels::kGeolocation);
    const auto& permissions = platform::channel(channels::kPermissions);
    const QVariantMap location{{QStringLiteral("permission"), QStringLiteral("location")}};
    PositionLookup lookup;
    QString failure;
    std::optional<l10n::TextPair> told;
    try {
        auto enabling = geolocation.invokeMethod(QStringLiteral("isLocationServiceEnabled"));
        if (!(co_await enabling).toBool()) {
            told = texts::kGpsDisabled;
            throw AppException(QStringLiteral("Location services are disabled."));
        }
        auto checking = permissions.invokeMethod(QStringLiteral("check"), location);
        QString permission = (co_await checking).toString();
        if (permission == QLatin1String("denied")) {
            auto requesting = permissions.invokeMethod(QStringLiteral("request"), location);
            permission = (co_await requesting).toString();
            if (permission == QLatin1String("denied")) {
                told = texts::kLocationDenied;
                throw AppException(QStringLiteral("Location permissions are denied"));
            }
        }
        if (permission == QLatin1String("deniedForever")) {
            told = texts::kLocationDeniedForever;
            throw AppException(
                QStringLiteral("Location permissions are permanently denied, we cannot request permissions."));
        }
        showOverlay(host, store, kit::text(texts::kLoadingLocation) + QStringLiteral("..."));
        told = texts::kNoPosition;
        auto locating = geolocation.invokeMethod(QStringLiteral("getCurrentPosition"));
        const QVariantMap position = (co_await locating).toMap();
        bool latitudeRead = false;
        bool longitudeRead = false;
        lookup.latitude = position.value(QStringLiteral("latitude")).toDouble(&latitudeRead);
        lookup.longitude = position.value(QStringLiteral("longitude")).toDouble(&longitudeRead);
        if (!latitudeRead || !longitudeRead) throw AppException(QStringLiteral("The position has no coordinates"));
        lookup.found = true;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    hideOverlay(host);
    if (!self) co_return;
    locating_ = false;
    if (lookup.found) {
        showPosition(lookup.latitude, lookup.longitude);
    } else {
        console::printLine(failure);
        auth_ui::snack(this, told.value_or(texts::kNoPosition), ui::SnackKind::Failure);
    }
    Q_EMIT positionHandled(lookup.found);
}

}  // namespace tw::communications
