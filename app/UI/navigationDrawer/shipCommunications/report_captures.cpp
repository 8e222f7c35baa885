#include "UI/navigationDrawer/shipCommunications/report_captures.h"

#include "UI/auth/auth_widgets.h"
#include "UI/bottomNavigation/nav_bar.h"
#include "UI/confirmPin/confirm_pin.h"
#include "UI/navigationDrawer/shipCommunications/capture_entry_dialog.h"
#include "UI/navigationDrawer/shipCommunications/no_internet_submission_screen.h"
#include "UI/navigationDrawer/shipCommunications/report_parts.h"
#include "UI/root/screen_registry.h"
#include "l10n/captures_texts.h"
#include "l10n/communications_texts.h"
#include "l10n/documents_texts.h"
#include "model/captured_deep_sea_species_model.h"
#include "state/global_cells.h"
#include "state/ship_communications_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/look.h"
#include "ui_items/overlay/my_overlay.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/validators.h"
#include "view_model/bottomNavigation/back_step.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/confirmPin/confirm_pin_model.h"
#include "view_model/shipCommunications/broken_box_imp.h"
#include "view_model/shipCommunications/report_captures_model.h"

#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/navigator.h"
#include "toolkit/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

namespace tw::communications {

namespace {

namespace texts = l10n::captures;

namespace shared = l10n::communications;

const screens::Attachment attachReportCaptures{
    screens::kReportCaptures, [](state::Store& store) -> QWidget* { return new ReportCaptures(store); }};

// What a matching PIN runs for index 2: the report of the form cell is confirmed and stored with
// its species.
QCoro::Task<bool> confirmCaptureReport(QWidget* screen, state::Store& store) {
    const std::shared_ptr<ReportedCaptureModel> report = store.read(cells::genericDeepSeaSpeciesCaptureFormObject);
    const ConfirmationTexts said{"Submit deep sea species form", "saveReportedCaptureFormSubmissionToDB",
                                 texts::kSubmitting, texts::kSubmitted};
    auto save = [&store, report] { return ReportCapturesImp().saveReportedCaptureFormSubmissionToDB(store, report); };
    auto confirming =
        confirmReport(screen, store, report->id, report->communicationState, report->communicationDate, said, save);
    co_return co_await confirming;
}

const bool registered = [] {
    confirm_pin::setConfirmedAction(confirm_pin::kCaptureReportIndex, &confirmCaptureReport);
    return true;
}();

kit::MyLabel* sectionLabel(const l10n::TextPair& text, QWidget* parent) {
    return new kit::MyLabel(
        {.text = kit::text(text).toUpper(), .color = style::neutral4, .fontSize = 14, .fontFamily = kit::kSemiBold},
        parent);
}

kit::MyLabel* valueLabel(const QString& caption, const QString& value, QWidget* parent, int maxLines = 1) {
    auto* box = new kit::MyLabel({.text = value,
                                  .overflow = kit::TextOverflow::Ellipsis,
                                  .color = style::neutral2,
                                  .fontSize = 14,
                                  .fontFamily = kit::kMedium,
                                  .maxLines = maxLines},
                                 parent);
    box->setAccessibleDescription(caption);
    return box;
}

kit::MyLabel* captionLabel(const l10n::TextPair& caption, QWidget* parent) {
    return new kit::MyLabel(
        {.text = kit::text(caption).toUpper(), .color = style::neutral5, .fontSize = 12, .fontFamily = kit::kMedium},
        parent);
}

bool atLeastThree(const QString& text) { return text.size() >= 3; }

}  // namespace

// ---- the card ----

MyDeepSeaSpeciesCard::MyDeepSeaSpeciesCard(const CapturedDeepSeaSpeciesModel& card, std::function<void()> onEdit,
                                           std::function<void()> onRemove, QWidget* parent)
    : QWidget(parent), name_(card.deepSeaSpeciesName), onEdit_(std::move(onEdit)), onRemove_(std::move(onRemove)) {
    setObjectName(QStringLiteral("deepSeaSpeciesCard"));
    setAutoFillBackground(true);
    style::fillBackground(this, style::neutral11);
    auto* grid = new QVBoxLayout(this);
    grid->setContentsMargins(kit::px(16), kit::px(12), kit::px(8), kit::px(12));
    grid->setSpacing(kit::px(4));
    auto* top = new QHBoxLayout;
    auto* species = new QVBoxLayout;
    species->addWidget(captionLabel(texts::kDeepSeaSpecies, this));
    species->addWidget(valueLabel(kit::text(texts::kDeepSeaSpecies), card.deepSeaSpeciesName, this));
    top->addLayout(species, 1);
    auto* menu = new kit::MyButton({.variant = kit::ButtonVariant::IconOutlined,
                                    .text = kit::text(texts::kCardMenu),
                                    .icon = kit::Icon::Menu,
                                    .onPressed = [this] { showMenu(); }},
                                   nullptr, this);
    top->addWidget(menu, 0, Qt::AlignTop);
    grid->addLayout(top);
    grid->addWidget(captionLabel(texts::kCaptureZone, this));
    grid->addWidget(valueLabel(kit::text(texts::kCaptureZone), card.captureZone, this, 2));
    auto* amounts = new QHBoxLayout;
    auto* onBoard = new QVBoxLayout;
    onBoard->addWidget(captionLabel(texts::kAmountOnBoard, this));
    onBoard->addWidget(
        valueLabel(kit::text(texts::kAmountOnBoard), card.onBoardQuantity + QStringLiteral(" Kg"), this, 2));
    auto* unload = new QVBoxLayout;
    unload->addWidget(captionLabel(texts::kAmountToUnload, this));
    unload->addWidget(
        valueLabel(kit::text(texts::kAmountToUnload), card.unloadQuantity + QStringLiteral(" Kg"), this, 2));
    amounts->addLayout(onBoard, 1);
    amounts->addLayout(unload, 1);
    grid->addLayout(amounts);
    makePressable(this);
}

void MyDeepSeaSpeciesCard::showMenu() {
    QMenu menu(this);
    menu.addAction(kit::text(texts::kEdit));
    menu.addSeparator();
    menu.addAction(kit::text(texts::kDelete));
    if (const QAction* chosen = menu.exec(mapToGlobal(rect().topRight()))) runMenuAction(chosen->text());
}

QStringList MyDeepSeaSpeciesCard::menuActions() const { return {kit::text(texts::kEdit), kit::text(texts::kDelete)}; }

void MyDeepSeaSpeciesCard::runMenuAction(const QString& action) {
    // The card goes with a redraw of the list: the action runs after this call has returned.
    const auto run = action == kit::text(texts::kEdit)     ? onEdit_
                     : action == kit::text(texts::kDelete) ? onRemove_
                                                           : nullptr;
    if (run) QTimer::singleShot(0, this, run);
}

// ---- the form ----

ReportCaptures::ReportCaptures(state::Store& store, QWidget* parent)
    : QWidget(parent), store_(store), form_(new QWidget) {
    setObjectName(QStringLiteral("ReportCaptures"));
    style::fillBackground(this, style::neutral10);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(new NavBar(store, {}, this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    style::fillBackground(form_, style::neutral10);
    auto* column = new QVBoxLayout(form_);
    column->setContentsMargins(kit::px(16), kit::px(16), kit::px(16), kit::px(24));
    column->setSpacing(kit::px(12));

    column->addWidget(sectionLabel(shared::kShip, form_));
    column->addWidget(new ShipField(store, &shipId_, form_));
    column->addWidget(sectionLabel(shared::kContactPerson, form_));
    column->addWidget(new ContactSection(
        store, cells::switchPersonalOtherReportCaptures,
        [](state::Store& ref, bool other) { ReportCapturesImp().setSwitchPersonalOther(ref, other); },
        {.name = &name_, .phone = &phone_, .email = &email_}, form_));

    column->addWidget(sectionLabel(texts::kDepart, form_));
    column->addWidget(new kit::MyTextFormField({.variant = kit::GeneralField,
                                                .labelText = kit::text(texts::kPort),
                                                .hintText = kit::text(texts::kPortLocation),
                                                .validator = checkedBy(&atLeastThree, &departurePort_)},
                                               store, form_));
    column->addWidget(new kit::MyTextFormField(
        {.variant = kit::DateField,
         .labelText = kit::text(texts::kDate),
         .hintText = kit::text(texts::kDateHint),
         .validator = checkedBy([](const QString& text) { return !text.isEmpty(); }, &departureDateText_),
         .controller = departureDate_},
        store, form_));

    column->addWidget(sectionLabel(texts::kArrival, form_));
    column->addWidget(new kit::MyTextFormField({.variant = kit::GeneralField,
                                                .labelText = kit::text(texts::kPort),
                                                .hintText = kit::text(shared::kPortDesignation),
                                                .validator = checkedBy(&atLeastThree, &arrivalPort_)},
                                               store, form_));
    auto* arrivalRow = new QHBoxLayout;
    arrivalRow->setSpacing(kit::px(12));
    arrivalRow->addWidget(
        new kit::MyTextFormField(
            {.variant = kit::DateField,
             .labelText = kit::text(texts::kDate),
             .hintText = kit::text(texts::kDateHint),
             .validator = checkedBy([](const QString& text) { return !text.isEmpty(); }, &arrivalDateText_),
             .controller = arrivalDate_},
            store, form_),
        1);
    arrivalRow->addWidget(
        new kit::MyTextFormField({.variant = kit::TimeField,
                                  .labelText = kit::text(texts::kHour),
                                  .validator = checkedBy([](const QString&) { return true; }, &arrivalTimeText_),
                                  .controller = arrivalTime_},
                                 store, form_),
        1);
    column->addLayout(arrivalRow);
    column->addWidget(new kit::MyLabel({.text = kit::text(texts::kEstimatedArrival),
                                        .color = style::neutral5,
                                        .fontSize = 12,
                                        .fontFamily = kit::kMedium},
                                       form_));

    column->addWidget(sectionLabel(texts::kSpeciesCaptured, form_));
    add_ = new kit::MyButton({.variant = kit::ButtonVariant::RaisedWithIcon,
                              .text = kit::text(texts::kAdd).toUpper(),
                              .icon = kit::Icon::Plus,
                              .onPressed = [this] { openAddDialog(); }},
                             &store, form_);
    column->addWidget(add_, 0, Qt::AlignLeft);
    cardsBox_ = new QWidget(form_);
    auto* cardsColumn = new QVBoxLayout(cardsBox_);
    cardsColumn->setContentsMargins(0, 0, 0, 0);
    cardsColumn->setSpacing(kit::px(16));
    column->addWidget(cardsBox_);
    cardsError_ = new QLabel(form_);
    cardsError_->setTextFormat(Qt::PlainText);
    cardsError_->setWordWrap(true);
    cardsError_->setFont(kit::face(kit::kMedium, 12));
    cardsError_->setStyleSheet(QStringLiteral("color: %1").arg(style::warningRed.name()));
    cardsError_->hide();
    column->addWidget(cardsError_);
    submit_ = new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                                 .text = kit::text(shared::kSubmit).toUpper(),
                                 .onPressed = [this] { detached(submit()); }},
                                &store, form_);
    column->addWidget(submit_, 0, Qt::AlignHCenter);
    column->addStretch(1);
    scroll->setWidget(form_);
    page->addWidget(scroll, 1);

    redrawCards();
    store.watch(cells::refreshFlagBrokenBox, this, [this] { redrawCards(); });
    // After the first frame: the estimated arrival starts at the time of day now.
    QTimer::singleShot(0, this, [this] {
        arrivalTime_->setText(
            QLocale(AppLocalizations::of().languageCode()).toString(QTime::currentTime(), QLocale::ShortFormat));
    });

    const int layer = store.read(cells::appLayer);
    ui::setBackHandler(this, [&store, layer] {
        lowerLayerOnBack(store, layer);
        BottomNavModelImp navigation;
        BrokenBoxImp().resetBrokenBoxShipLicenseNumberModal(store);
        const QString oldTitle = store.read(cells::navbarTitle);
        navigation.setTitle(store, kit::text(shared::kShipCommunication));
        ReportCapturesImp().setSwitchPersonalOther(store, false);
        console::printLine(QStringLiteral("POP : Old nav bar title: ") + oldTitle);
        console::printLine(QStringLiteral("POP : Current nav bar title: ") + store.read(cells::navbarTitle));
        return true;
    });
}

void ReportCaptures::redrawCards() {
    auto* column = static_cast<QVBoxLayout*>(cardsBox_->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget()) widget->deleteLater();
        delete item;
    }
    const auto cards = store_.read(cells::listDeepSeaSpeciesCard);
    for (int i = 0; i < int(cards->size()); ++i) {
        const auto card = cards->at(size_t(i));
        column->addWidget(new MyDeepSeaSpeciesCard(
            *card, [this, i] { openEditDialog(i); },
            [this, card] { ReportCapturesImp().removeDeepSeaSpeciesCard(store_, card); }, cardsBox_));
    }
    if (!cards->empty()) cardsError_->hide();
}

QList<MyDeepSeaSpeciesCard*> ReportCaptures::cards() const {
    // Cards of an earlier drawing wait for their deletion: only the laid-out ones count.
    QList<MyDeepSeaSpeciesCard*> laidOut;
    for (int i = 0; i < cardsBox_->layout()->count(); ++i)
        if (auto* card = qobject_cast<MyDeepSeaSpeciesCard*>(cardsBox_->layout()->itemAt(i)->widget())) laidOut << card;
    return laidOut;
}

QString ReportCaptures::cardsError() const { return cardsError_->isHidden() ? QString() : cardsError_->text(); }

void ReportCaptures::openAddDialog() {
    ReportCapturesImp().setDeepSeaSpeciesCapturesDialogMode(store_, 0);
    kit::openDialog(this, store_, {.dialogNumber = kCaptureEntryDialog});
}

void ReportCaptures::openEditDialog(int position) {
    const auto cards = store_.read(cells::listDeepSeaSpeciesCard);
    if (position < 0 || position >= int(cards->size())) return;
    const CapturedDeepSeaSpeciesModel& card = *cards->at(size_t(position));
    ReportCapturesImp model;
    model.setSpeciesNameOldValue(store_, card.deepSeaSpeciesName);
    model.setCaptureZoneOldValue(store_, card.captureZone);
    model.setOnBoardQuantityOldValue(store_, card.onBoardQuantity);
    model.setUnloadQuantityOldValue(store_, card.unloadQuantity);
    model.setOnBoardQuantityTextControllerValue(store_, card.onBoardQuantity);
    model.setUnloadQuantityTextControllerValue(store_, card.unloadQuantity);
    model.setDeepSeaSpeciesCapturesDialogMode(store_, 1);
    model.setDeepSeaSpeciesCardBeingEditedIndex(store_, position);
    kit::openDialog(this, store_, {.dialogNumber = kCaptureEntryDialog});
}

QCoro::Task<> ReportCaptures::submit() {
    if (submitting_) co_return;
    QPointer<ReportCaptures> self(this);
    state::Store& store = store_;
    const bool valid = kit::validateForm(form_);
    const bool hasCards = !store.read(cells::listDeepSeaSpeciesCard)->empty();
    cardsError_->setText(kit::text(texts::kNoSpecies));
    cardsError_->setVisible(!hasCards);
    console::printLine(QStringLiteral("Values: ") + QStringList{shipId_, name_, email_, phone_, departurePort_,
                                                                departureDateText_, arrivalPort_, arrivalDateText_,
                                                                arrivalTimeText_}
                                                        .join(QStringLiteral("\n")));
    if (!valid || !hasCards) {
        console::printLine(QStringLiteral("errrrrorrrr"));
        Q_EMIT submitHandled();
        co_return;
    }
    console::printLine(QStringLiteral("sucesso"));
    submitting_ = true;
    ReportedCaptureModel draft;
    draft.shipLicense = shipId_;
    draft.contactName = name_;
    draft.contactPhoneNumber = phone_;
    draft.contactEmail = email_;
    draft.departurePort = departurePort_;
    draft.departureDate = departureDateText_;
    draft.arrivalPort = arrivalPort_;
    draft.arrivalDate = arrivalDateText_;
    draft.arrivalTime = arrivalTimeText_;
    auto submitting = ReportCapturesImp().submitReport(store, std::move(draft));
    const SubmitOutcome outcome = co_await submitting;
    if (!self) co_return;
    submitting_ = false;
    auto* navigator = ui::Navigator::of(this);
    if (outcome == SubmitOutcome::ConfirmPin && navigator) navigator->push(new ConfirmPin(store));
    else if (outcome == SubmitOutcome::NoInternet && navigator) navigator->push(new NoInternetSubmissionScreen(store));
    else if (outcome == SubmitOutcome::NotKept) auth_ui::snack(this, l10n::documents::kAnError, ui::SnackKind::Failure);
    Q_EMIT submitHandled();
}

}  // namespace tw::communications
