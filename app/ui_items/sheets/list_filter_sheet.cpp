#include "ui_items/sheets/list_filter_sheet.h"

#include "l10n/ui_items_texts.h"
#include "toolkit/popup.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/filter/list_filter.h"
#include "ui_items/lists/list_binding.h"
#include "ui_items/look.h"
#include "ui_items/sheets/filter_sheet_parts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace tw::kit {

namespace {

// Calls f with the view model of the screen's list, made anew, if the list's feature gave one.
template <typename F>
void withModel(int screen, F&& f) {
    withBrowsingList(screen, [&](const BrowsingBinding& list) {
        if (auto model = list.model()) f(*model);
    });
}

}  // namespace

ChoiceChip::ChoiceChip(const QString& label, QString option, const state::Cell<QString>& choice, state::Store& store,
                       QWidget* parent)
    : QAbstractButton(parent), option_(std::move(option)), choice_(choice), store_(store) {
    setText(label.toUpper());
    setAccessibleName(text());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    store_.watch(choice_, this, [this] { update(); });
}

bool ChoiceChip::isChosen() const {
    const QString& value = store_.read(choice_);
    return value == option_ || value == choice::kBoth;
}

QSize ChoiceChip::sizeHint() const {
    return {QFontMetrics(face(kSemiBold, 12)).horizontalAdvance(text()) + px(24), px(36)};
}

void ChoiceChip::paintEvent(QPaintEvent*) {
    const bool chosen = isChosen();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(chosen ? style::primaryLightBlue : style::neutral5, 1));
    painter.setBrush(chosen ? style::primaryBlue : style::neutral10);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(chosen ? style::neutral10 : style::neutral4);
    painter.setFont(face(kSemiBold, 12));
    painter.drawText(rect(), Qt::AlignCenter,
                     painter.fontMetrics().elidedText(text(), Qt::ElideRight, width() - px(8)));
}

ListFilterSheet::Sections ListFilterSheet::sections(int screen, const QString& holderType) {
    const bool person = screen == 4 && holderType == QLatin1String("PESS");
    return {screen == 2 || screen == 6, !person, screen != 3};
}

ListFilterSheet::ListFilterSheet(const MyModalFields& fields, state::Store& store, QWidget* parent)
    : QWidget(parent), screen_(fields.screenNumber), store_(store), dateCell_(fields.cells.cell8) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, style::modalBackgroundColor);
    setPalette(colours);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(px(16), px(16), px(16), px(16));
    column->setSpacing(px(12));
    const SheetCells& cells = fields.cells;
    if (!cells.cell5 || !cells.cell6 || !cells.cell7 || !dateCell_ || !cells.cell11 || !cells.cell14) {
        column->addStretch(1);
        return;
    }
    const Sections shown = sections(screen_, store_.read(cells::holderType));

    if (shown.ownership) {
        column->addWidget(filterSectionTitle(l10n::kit::kOwnership));
        ownership_ = kit::ownershipField(store_.read(*cells.cell14), [this](const QString& value) {
            withModel(screen_, [&](BrowsingListModel& model) { model.setSearchFieldInput(store_, value); });
        });
        column->addWidget(ownership_);
    }

    using Setter = void (BrowsingListModel::*)(state::Store&, const QString&);
    auto addChoice = [&](const l10n::TextPair& title, const state::Cell<QString>& cell, Setter setter,
                         const l10n::TextPair& labelA, const QString& a, const l10n::TextPair& labelB,
                         const QString& b) {
        column->addWidget(filterSectionTitle(title));
        auto* chips = new QHBoxLayout;
        chips->setSpacing(px(12));
        for (auto [label, option] : {std::pair{&labelA, a}, std::pair{&labelB, b}}) {
            auto* chip = new ChoiceChip(text(*label), option, cell, store_);
            connect(chip, &QAbstractButton::clicked, this, [this, setter, option] {
                withModel(screen_, [&](BrowsingListModel& model) { (model.*setter)(store_, option); });
            });
            chips->addWidget(chip, 1);
        }
        column->addLayout(chips);
    };
    addChoice(l10n::kit::kStatus, *cells.cell5, &BrowsingListModel::setDocumentState, l10n::kit::kValid, choice::kValid,
              l10n::kit::kInvalid, choice::kInvalid);
    if (shown.myDocuments)
        addChoice(l10n::kit::kMyDocuments, *cells.cell6, &BrowsingListModel::setMyDocumentsState, l10n::kit::kShared,
                  choice::kShared, l10n::kit::kNotShared, choice::kNotShared);
    if (shown.thirdParties)
        addChoice(l10n::kit::kThirdPartyDocuments, *cells.cell7, &BrowsingListModel::setThirdPartyDocumentsState,
                  l10n::kit::kAllowed, choice::kAllowed, l10n::kit::kDenied, choice::kDenied);

    column->addWidget(filterSectionTitle(l10n::kit::kIssuedAfter));
    date_ = new DateFilterField(*dateCell_, store_, l10n::kit::kIssuedAfter, [this](QDate day) { pickDate(day); });
    column->addWidget(date_);

    column->addStretch(1);
    column->addLayout(cleanAndApplyButtons([this] { clean(); }, [this] { apply(); }));
}

void ListFilterSheet::pickDate(const QDate& day) {
    withModel(screen_, [&](BrowsingListModel& model) { model.setFilterDate(store_, QDateTime(day, QTime(0, 0))); });
}

void ListFilterSheet::openDatePicker() { date_->openPicker(); }

void ListFilterSheet::clean() {
    clearListFilter(store_, screen_);
    close();
}

void ListFilterSheet::apply() {
    applyListFilter(store_, screen_);
    close();
}

void ListFilterSheet::close() {
    if (auto* popup = ui::Popup::of(this)) popup->dismiss();
}

}  // namespace tw::kit
