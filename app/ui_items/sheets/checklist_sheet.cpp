#include "ui_items/sheets/checklist_sheet.h"

#include "l10n/ui_items_texts.h"
#include "ui_items/look.h"
#include "utils/console.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace tw::kit {

void printSuggestions(const state::TextList& matches) {
    console::printLine(QStringLiteral("Sugestoes: [") +
                       QStringList(matches->begin(), matches->end()).join(QStringLiteral(", ")) + QLatin1Char(']'));
}

ChecklistSheet::ChecklistSheet(ChecklistSource source, QWidget* parent)
    : SearchSheet(text(source.title), text(source.hint), {}, parent), source_(std::move(source)) {
    connect(header(), &SearchHeader::backPressed, this, &ChecklistSheet::back);
    connect(header(), &SearchHeader::searchPressed, this, &ChecklistSheet::openSearch);
    connect(header(), &SearchHeader::closeSearchPressed, this, &ChecklistSheet::closeSearch);
    connect(searchField(), &QLineEdit::textEdited, this, &ChecklistSheet::search);
    setFoot(makeFootBar({text(l10n::kit::kClean), [this] { clean(); }, ButtonVariant::Outlined},
                        {text(l10n::kit::kApply), [this] { apply(); }}, source_.foot));
    source_.watch(this, [this] { redraw(); });
    redraw();
}

void ChecklistSheet::redraw() {
    header()->setTexts(text(source_.title), text(source_.hint));
    header()->showSearch(source_.readSearching());
    footBar()->setVisible(source_.footShown());
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    source_.addRows(rows);
    rows->addStretch(1);
    setRows(content);
}

void ChecklistSheet::back() {
    source_.back();
    closeSheet();
}

void ChecklistSheet::openSearch() {
    source_.setSearching(true);
    header()->showSearch(true);
}

void ChecklistSheet::closeSearch() {
    // The closed search shows all texts, so its field must not keep a query it no longer applies.
    searchField()->clear();
    source_.setSearching(false);
    source_.showAll();
}

void ChecklistSheet::search(const QString& query) { source_.search(query); }

void ChecklistSheet::clean() {
    source_.clean();
    if (source_.closeOnClean) closeSheet();
}

void ChecklistSheet::apply() {
    source_.apply();
    closeSheet();
}

}  // namespace tw::kit
