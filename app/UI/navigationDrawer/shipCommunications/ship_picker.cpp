#include "UI/navigationDrawer/shipCommunications/ship_picker.h"

#include "l10n/communications_texts.h"
#include "l10n/documents_texts.h"
#include "state/coalesced_update.h"
#include "state/ship_communications_cells.h"
#include "state/text_controller.h"
#include "toolkit/popup.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/basics/pressable.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/look.h"
#include "ui_items/rows/document_type_widget.h"
#include "ui_items/services/choice_row_services.h"
#include "ui_items/services/feature_services.h"
#include "ui_items/sheets/foot_bar.h"
#include "view_model/shipCommunications/broken_box_imp.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tw::communications {

namespace texts = l10n::communications;

namespace {

const bool registered = [] {
    kit::featureServices().sheets[kit::Sheet::ShipPicker] =
        [](const kit::MyModalFields&, QWidget*, state::Store& store) -> QWidget* { return new ShipPickerSheet(store); };
    kit::choiceRowServices().setItemCheckedBrokenBoxShipLicenseNumberModal =
        [](state::Store& store, const QString& registration, int position) {
            BrokenBoxImp().setItemCheckedBrokenBoxShipLicenseNumberModal(store, registration, position);
        };
    return true;
}();

// One of the two tabs: its label over a bar, both in the primary blue while it is open.
class Tab : public QWidget, public kit::Pressable {
public:
    Tab(kit::MyLabel* label, QWidget* mark, std::function<void()> onTap) : label_(label), onTap_(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, kit::px(12), 0, 0);
        column->setSpacing(kit::px(10));
        column->addWidget(label, 0, Qt::AlignHCenter);
        column->addWidget(mark);
        makePressable(this);
    }
    void press() override { onTap_(); }
    QString pressableName() const override { return label_->text(); }
    QAccessible::Role pressableRole() const override { return QAccessible::PageTab; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) press();
    }

private:
    kit::MyLabel* label_;
    std::function<void()> onTap_;
};

// The grey help text of the sheet.
kit::MyLabel* helpText(const QString& text, const QString& family = kit::kRegular) {
    return new kit::MyLabel({.text = text, .color = style::neutral4, .fontSize = 14, .fontFamily = family});
}

kit::MyLabel* centred(const QString& text) {
    return new kit::MyLabel({.text = text,
                             .textAlign = Qt::AlignCenter,
                             .color = style::neutral4,
                             .fontSize = 14,
                             .fontFamily = kit::kMedium});
}

// A text field bound to a controller cell, with its search button.
QWidget* searchStrip(state::Store& store, const state::Cell<std::shared_ptr<state::TextController>>& cell,
                     QLineEdit*& field, std::function<void()> onSearch) {
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(kit::px(16), kit::px(12), kit::px(16), kit::px(8));
    field = new QLineEdit(strip);
    field->setFont(kit::face(kit::kRegular, 16));
    const QString hint = kit::text(texts::kIdentificationSet);
    field->setPlaceholderText(hint);
    field->setAccessibleName(hint);
    const auto controller = store.read(cell);
    field->setText(controller->text());
    QObject::connect(field, &QLineEdit::textEdited, controller.get(), &state::TextController::setText);
    QObject::connect(controller.get(), &state::TextController::textChanged, field, [field](const QString& text) {
        if (field->text() != text) field->setText(text);
    });
    auto* button = new kit::IconButton(
        {.icon = kit::Icon::Search, .colour = style::neutral11, .square = style::primaryBlue, .squareUnits = 40},
        strip);
    button->setAccessibleName(kit::text(texts::kSearch));
    QObject::connect(button, &QAbstractButton::clicked, strip, std::move(onSearch));
    QObject::connect(field, &QLineEdit::returnPressed, button, &QAbstractButton::click);
    row->addWidget(field, 1);
    row->addWidget(button);
    return strip;
}

// The example identification set, with the part that a rule describes emphasised.
QString exampleLine(int emphasised) {
    static const char* const parts[] = {"PT", "LSB", "-", "12345", "-", "L", " ", "MAR AZUL"};
    static const int partOfRule[] = {0, 1, 3, 5, 7};
    QString line = QStringLiteral("<i>%1:</i> ").arg(kit::text(texts::kExample).toHtmlEscaped());
    for (int i = 0; i < int(std::size(parts)); ++i) {
        const bool strong = i == partOfRule[emphasised];
        line +=
            QStringLiteral("<span style=\"color:%1;%2\">%3</span>")
                .arg(strong ? style::neutral2.name() : style::neutral6.name(),
                     strong ? QStringLiteral("font-family:'%1';").arg(kit::kMedium) : QString(),
                     QString::fromLatin1(parts[i]).toHtmlEscaped().replace(QLatin1Char(' '), QStringLiteral("&nbsp;")));
    }
    return line;
}

QWidget* othersHelp() {
    auto* help = new QWidget;
    auto* column = new QVBoxLayout(help);
    column->setContentsMargins(kit::px(16), kit::px(8), kit::px(16), kit::px(16));
    column->setSpacing(kit::px(8));
    column->addWidget(helpText(kit::text(texts::kUseTheSearch)));
    column->addWidget(helpText(kit::text(texts::kMinimumCriteria), kit::kMedium));
    const QString bullet = QStringLiteral("\u2022 ");
    column->addWidget(helpText(bullet + kit::text(texts::kTenCharacters)));
    column->addWidget(helpText(bullet + kit::text(texts::kFollowPattern)));
    const l10n::TextPair rules[] = {texts::kCountry, texts::kPort, texts::kNumbers, texts::kZone, texts::kShipName};
    for (int i = 0; i < 5; ++i) {
        auto* rule = helpText(QStringLiteral("\u25e6 ") + kit::text(rules[i]));
        rule->setContentsMargins(kit::px(32), 0, 0, 0);
        column->addWidget(rule);
        auto* example = new QLabel(exampleLine(i));
        example->setTextFormat(Qt::RichText);
        example->setFont(kit::face(kit::kRegular, 14));
        example->setContentsMargins(kit::px(44), 0, 0, 0);
        column->addWidget(example);
    }
    column->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(help);
    return scroll;
}

}  // namespace

ShipPickerSheet::ShipPickerSheet(state::Store& store, QWidget* parent)
    : kit::SearchSheet(kit::text(texts::kShipId), QString(),
                       {.header = {.margins = {8, 0, 8, 0}, .searchable = false}, .rowsInBody = false}, parent),
      store_(store),
      update_(new state::CoalescedUpdate(this, [this] { redraw(); })) {
    setObjectName(QStringLiteral("ShipPickerSheet"));
    connect(header(), &kit::SearchHeader::backPressed, this, &ShipPickerSheet::back);

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    const l10n::TextPair tabTexts[] = {texts::kMine, texts::kOthers};
    for (int tab = 0; tab < 2; ++tab) {
        tabLabels_[tab] = new kit::MyLabel({.text = kit::text(tabTexts[tab]).toUpper(),
                                            .color = style::neutral5,
                                            .fontSize = 14,
                                            .fontFamily = kit::kSemiBold});
        tabMarks_[tab] = new QWidget;
        tabMarks_[tab]->setFixedHeight(kit::px(3));
        tabMarks_[tab]->setAutoFillBackground(true);
        tabs->addWidget(new Tab(tabLabels_[tab], tabMarks_[tab], [this, tab] { selectTab(tab); }), 1);
    }
    body()->addLayout(tabs);

    pages_ = new QStackedWidget(this);
    // MINE: the text for a user without ships, or the search strip over the rows.
    minePages_ = new QStackedWidget;
    minePages_->addWidget(centred(kit::text(l10n::documents::kNoShips)));
    auto* mine = new QWidget;
    auto* mineColumn = new QVBoxLayout(mine);
    mineColumn->setContentsMargins(0, 0, 0, 0);
    mineColumn->setSpacing(0);
    mineColumn->addWidget(searchStrip(store, cells::searchFieldControllerMyShipsBrokenBoxShipLicenseNumberModal,
                                      mineSearch_, [this] { searchMine(); }));
    mineColumn->addWidget(rowsArea(), 1);
    noRecords_ = centred(kit::text(texts::kNoRecordsForSearch));
    mineColumn->addWidget(noRecords_, 1);
    minePages_->addWidget(mine);
    pages_->addWidget(minePages_);
    // OTHERS: a search strip whose lookup does not exist yet, and the help on identification sets.
    auto* others = new QWidget;
    auto* othersColumn = new QVBoxLayout(others);
    othersColumn->setContentsMargins(0, 0, 0, 0);
    othersColumn->addWidget(searchStrip(store, cells::searchFieldControllerOtherShipsBrokenBoxShipLicenseNumberModal,
                                        othersSearch_, [] {}));
    othersColumn->addWidget(othersHelp(), 1);
    pages_->addWidget(others);
    body()->addWidget(pages_, 1);

    auto* confirmStrip = new kit::FootBar({.topBorder = false});
    auto* strip = new QHBoxLayout(confirmStrip);
    strip->setContentsMargins(kit::px(16), kit::px(12), kit::px(16), kit::px(12));
    confirm_ = new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                                  .text = kit::text(texts::kConfirm).toUpper(),
                                  .onPressed = [this] { confirm(); }},
                                 &store, confirmStrip);
    strip->addWidget(confirm_, 0, Qt::AlignHCenter);
    setFoot(confirmStrip);

    auto request = [this] { update_->request(); };
    store.watch(cells::selectedTabIndexBrokenBoxShipLicenseNumberModal, this, request);
    store.watch(cells::listMyShipsBrokenBoxShipLicenseNumberModal, this, request);
    store.watch(cells::tempListMyShipsBrokenBoxShipLicenseNumberModal, this, request);
    store.watch(cells::listOtherShipsBrokenBoxShipLicenseNumberModal, this, request);
    store.watch(cells::radioButtonControllerMyShipsBrokenBoxShipLicenseNumberModal, this, request);
    store.watch(cells::radioButtonControllerOtherShipsBrokenBoxShipLicenseNumberModal, this, request);
    store.watch(cells::checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal, this, request);
    store.watch(cells::buttonBoolBrokenBoxShipLicenseNumberModal, this, request);
    redraw();
}

void ShipPickerSheet::redraw() {
    const int tab = store_.read(cells::selectedTabIndexBrokenBoxShipLicenseNumberModal) != 0 ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        const QColor colour = i == tab ? style::primaryBlue : style::neutral6;
        style::fillBackground(tabMarks_[i], colour);
        tabLabels_[i]->setColour(i == tab ? style::primaryBlue : style::neutral5);
    }
    pages_->setCurrentIndex(tab);

    const auto& all = store_.read(cells::listMyShipsBrokenBoxShipLicenseNumberModal);
    const auto& shown = store_.read(cells::tempListMyShipsBrokenBoxShipLicenseNumberModal);
    const QString ticked = store_.read(cells::checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal);
    minePages_->setCurrentIndex(all->empty() ? 0 : 1);
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (int i = 0; i < int(shown->size()); ++i) {
        const auto& ship = shown->at(size_t(i));
        rows->addWidget(new kit::DocumentTypeWidget(
            {.position = i,
             .layout = kit::ShipRadioRow,
             .title = ship->docMatriculaNavio,
             .subtitle = ship->docActividadeNavio + QStringLiteral(" | ") + ship->docTipoNavio,
             .radioValue = i,
             .radioGroupValue = ship->docMatriculaNavio == ticked ? i : -1},
            store_));
    }
    rows->addStretch(1);
    // The rows drawn before go once the event that changed the cells has returned; the focus
    // stays on the same row.
    int focused = -1;
    if (QWidget* before = SearchSheet::rows()) {
        const auto shownBefore = before->findChildren<kit::DocumentTypeWidget*>();
        for (int i = 0; i < shownBefore.size(); ++i)
            if (shownBefore[i]->isAncestorOf(focusWidget())) focused = i;
    }
    setRows(content);
    const auto drawn = content->findChildren<kit::DocumentTypeWidget*>();
    if (focused >= 0 && focused < drawn.size()) drawn[focused]->control()->setFocus(Qt::OtherFocusReason);
    rowsArea()->setVisible(!shown->empty());
    noRecords_->setVisible(shown->empty());

    const bool offerMine = tab == 0 && !shown->empty() &&
                           store_.read(cells::radioButtonControllerMyShipsBrokenBoxShipLicenseNumberModal) != -1;
    const bool offerOthers = tab == 1 && !store_.read(cells::listOtherShipsBrokenBoxShipLicenseNumberModal)->empty() &&
                             store_.read(cells::radioButtonControllerOtherShipsBrokenBoxShipLicenseNumberModal) != -1;
    footBar()->setVisible(store_.read(cells::buttonBoolBrokenBoxShipLicenseNumberModal) && (offerMine || offerOthers));
}

void ShipPickerSheet::back() {
    BrokenBoxImp().clearItemCheckedBrokenBoxShipLicenseNumberModal(store_);
    closeSheet();
}

void ShipPickerSheet::selectTab(int tab) {
    BrokenBoxImp().setSelectedTabIndexBrokenBoxShipLicenseNumberModal(store_, tab);
}

void ShipPickerSheet::searchMine() { BrokenBoxImp().searchMyShips(store_); }

void ShipPickerSheet::confirm() {
    BrokenBoxImp model;
    model.setChosenShipLicenseNumberBrokenBoxShipLicenseNumberModal(
        store_, store_.read(cells::checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal));
    closeSheet();
}

}  // namespace tw::communications
