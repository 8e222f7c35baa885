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
    kit::featureServices().sheets[11] = [](const kit::MyModalFields&, QWidget*, state::Store& store) -> QWidget* {
        return new ShipPickerSheet(store);
    };
    kit::choiceRowServices().setItemCheckedBrokenBoxShipLicenseNumberModal =
        [](state::Store& store, const QString& registration, int position) {
            BrokenBoxImp().setItemCheckedBrokenBoxShipLicenseNumberModal(store, registration, position);
        };
    return true;
}();

// One of the two tabs: its label over a bar, both in the primary blue while it is open.
class Tab : public QWidget, public kit::Pressable {
public:
    Tab(QLabel* label, QWidget* mark, std::function<void()> onTap) : label_(label), onTap_(std::move(onTap)) {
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
    QLabel* label_;
    std::function<void()> onTap_;
};

QLabel* plain(const QString& text, const QString& family, double units, const QColor& colour) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(kit::face(family, units));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QLabel* centred(const QString& text) {
    auto* label = plain(text, kit::kMedium, 14, style::neutral4);
    label->setAlignment(Qt::AlignCenter);
    return label;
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
    auto* button = new kit::IconButton({.icon = kit::Icon::Search, .colour = style::neutral11,
                                        .square = style::primaryBlue, .squareUnits = 40},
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
        line += QStringLiteral("<span style=\"color:%1;%2\">%3</span>")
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
    column->addWidget(plain(kit::text(texts::kUseTheSearch), kit::kRegular, 14, style::neutral4));
    column->addWidget(plain(kit::text(texts::kMinimumCriteria), kit::kMedium, 14, style::neutral4));
    const QString bullet = QStringLiteral("\u2022 ");
    column->addWidget(plain(bullet + kit::text(texts::kTenCharacters), kit::kRegular, 14, style::neutral4));
    column->addWidget(plain(bullet + kit::text(texts::kFollowPattern), kit::kRegular, 14, style::neutral4));
    const l10n::TextPair rules[] = {texts::kCountry, texts::kPort, texts::kNumbers, texts::kZone, texts::kShipName};
    for (int i = 0; i < 5; ++i) {
        auto* rule = plain(QStringLiteral("\u25e6 ") + kit::text(rules[i]), kit::kRegular, 14, style::neutral4);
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
    : QWidget(parent), store_(store), update_(new state::CoalescedUpdate(this, [this] { redraw(); })) {
    setObjectName(QStringLiteral("ShipPickerSheet"));
    style::fillBackground(this, style::modalBackgroundColor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kit::px(8), 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(kit::px(8), 0, kit::px(8), 0);
    auto* backArrow = new kit::IconButton({.icon = kit::Icon::ArrowBack, .colour = style::neutral2});
    connect(backArrow, &QAbstractButton::clicked, this, &ShipPickerSheet::back);
    header->addWidget(backArrow);
    header->addWidget(plain(kit::text(texts::kShipId), kit::kSemiBold, 18, style::neutral2), 1);
    column->addLayout(header);

    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(0);
    const l10n::TextPair tabTexts[] = {texts::kMine, texts::kOthers};
    for (int tab = 0; tab < 2; ++tab) {
        tabLabels_[tab] = plain(kit::text(tabTexts[tab]).toUpper(), kit::kSemiBold, 14, style::neutral5);
        tabMarks_[tab] = new QWidget;
        tabMarks_[tab]->setFixedHeight(kit::px(3));
        tabMarks_[tab]->setAutoFillBackground(true);
        tabs->addWidget(new Tab(tabLabels_[tab], tabMarks_[tab], [this, tab] { selectTab(tab); }), 1);
    }
    column->addLayout(tabs);

    pages_ = new QStackedWidget(this);
    // MINE: the text for a user without ships, or the search strip over the rows.
    minePages_ = new QStackedWidget;
    minePages_->addWidget(centred(kit::text(l10n::documents::kNoShips)));
    auto* mine = new QWidget;
    auto* mineColumn = new QVBoxLayout(mine);
    mineColumn->setContentsMargins(0, 0, 0, 0);
    mineColumn->setSpacing(0);
    mineColumn->addWidget(
        searchStrip(store, cells::searchFieldControllerMyShipsBrokenBoxShipLicenseNumberModal, mineSearch_, [this] { searchMine(); }));
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mineColumn->addWidget(scroll_, 1);
    noRecords_ = centred(kit::text(texts::kNoRecordsForSearch));
    mineColumn->addWidget(noRecords_, 1);
    minePages_->addWidget(mine);
    pages_->addWidget(minePages_);
    // OTHERS: a search strip whose lookup does not exist yet, and the help on identification sets.
    auto* others = new QWidget;
    auto* othersColumn = new QVBoxLayout(others);
    othersColumn->setContentsMargins(0, 0, 0, 0);
    othersColumn->addWidget(
        searchStrip(store, cells::searchFieldControllerOtherShipsBrokenBoxShipLicenseNumberModal, othersSearch_, [] {}));
    othersColumn->addWidget(othersHelp(), 1);
    pages_->addWidget(others);
    column->addWidget(pages_, 1);

    confirmStrip_ = new QWidget;
    style::fillBackground(confirmStrip_, style::secondaryWhite);
    auto* strip = new QHBoxLayout(confirmStrip_);
    strip->setContentsMargins(kit::px(16), kit::px(12), kit::px(16), kit::px(12));
    confirm_ = new kit::MyButton({.variant = 0, .text = kit::text(texts::kConfirm).toUpper(), .onPressed = [this] { confirm(); }},
                                 &store, confirmStrip_);
    strip->addWidget(confirm_, 0, Qt::AlignHCenter);
    column->addWidget(confirmStrip_);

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
        QPalette palette = tabLabels_[i]->palette();
        palette.setColor(QPalette::WindowText, i == tab ? style::primaryBlue : style::neutral5);
        tabLabels_[i]->setPalette(palette);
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
            {.position = i, .layout = 5, .title = ship->docMatriculaNavio,
             .subtitle = ship->docActividadeNavio + QStringLiteral(" | ") + ship->docTipoNavio, .radioValue = i,
             .radioGroupValue = ship->docMatriculaNavio == ticked ? i : -1},
            store_));
    }
    rows->addStretch(1);
    // The rows drawn before go once the event that changed the cells has returned; the focus
    // stays on the same row.
    int focused = -1;
    if (rows_) {
        const auto before = rows_->findChildren<kit::DocumentTypeWidget*>();
        for (int i = 0; i < before.size(); ++i)
            if (before[i]->isAncestorOf(focusWidget())) focused = i;
    }
    if (QWidget* old = scroll_->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    scroll_->setWidget(content);
    rows_ = content;
    const auto drawn = content->findChildren<kit::DocumentTypeWidget*>();
    if (focused >= 0 && focused < drawn.size()) drawn[focused]->control()->setFocus(Qt::OtherFocusReason);
    scroll_->setVisible(!shown->empty());
    noRecords_->setVisible(shown->empty());

    const bool offerMine = tab == 0 && !shown->empty() &&
                           store_.read(cells::radioButtonControllerMyShipsBrokenBoxShipLicenseNumberModal) != -1;
    const bool offerOthers = tab == 1 && !store_.read(cells::listOtherShipsBrokenBoxShipLicenseNumberModal)->empty() &&
                             store_.read(cells::radioButtonControllerOtherShipsBrokenBoxShipLicenseNumberModal) != -1;
    confirmStrip_->setVisible(store_.read(cells::buttonBoolBrokenBoxShipLicenseNumberModal) && (offerMine || offerOthers));
}

void ShipPickerSheet::close() {
    if (auto* popup = ui::Popup::of(this)) popup->dismiss();
}

void ShipPickerSheet::back() {
    BrokenBoxImp().clearItemCheckedBrokenBoxShipLicenseNumberModal(store_);
    close();
}

void ShipPickerSheet::selectTab(int tab) { BrokenBoxImp().setSelectedTabIndexBrokenBoxShipLicenseNumberModal(store_, tab); }

void ShipPickerSheet::searchMine() { BrokenBoxImp().searchMyShips(store_); }

void ShipPickerSheet::confirm() {
    BrokenBoxImp model;
    model.setChosenShipLicenseNumberBrokenBoxShipLicenseNumberModal(
        store_, store_.read(cells::checkedShipLicenseNumberBrokenBoxShipLicenseNumberModal));
    close();
}

}  // namespace tw::communications
