#include "UI/crewDocuments/crew_documents_details.h"

#include "UI/crewDocuments/crew_documents_details_details.h"
#include "UI/crewDocuments/record_rows.h"
#include "l10n/crew_texts.h"
#include "l10n/documents_texts.h"
#include "state/all_cells.h"
#include "toolkit/navigator.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/look.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "utils/detached.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/crewDocumentsDetails/crew_documents_details_imp.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tw::crew {

namespace {

QLabel* centredText(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(kit::face(kit::kMedium, 20));
    label->setStyleSheet(QStringLiteral("color: %1").arg(style::neutral5.name()));
    return label;
}

}  // namespace

CrewDocumentsDetails::CrewDocumentsDetails(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new kit::AppBarAssistant({.barNumber = 1, .onSearch = [this](const QString& text) { searchElement(text); }}, store, this);
    layout->addWidget(bar_);
    body_ = new QStackedWidget(this);
    progress_ = centredText(body_);
    progress_->setText(kit::text(l10n::documents::kLoading));
    body_->addWidget(progress_);
    rows_ = new RecordRows(store, body_);
    body_->addWidget(rows_);
    message_ = centredText(body_);
    body_->addWidget(message_);
    layout->addWidget(body_, 1);

    for (const auto* cell : {&cells::listCrewDocumentsDetails, &cells::tempListCrewDocumentsDetails})
        store.watch(*cell, this, [this] { redraw(); });
    store.watch(cells::refreshFlagCrewDocumentsDetails, this, [this] { redraw(); });
    connect(&LanguageState::instance(), &LanguageState::changed, this, [this] { redraw(); });
    redraw();
    detached(load());
}

QCoro::Task<> CrewDocumentsDetails::load() {
    QPointer<CrewDocumentsDetails> self(this);
    try {
        co_await CrewDocumentsDetailsImp().getCrewmatesBD(store_);
    } catch (...) {
        // The cells keep what they held; the list shows them.
    }
    if (!self) co_return;
    loading_ = false;
    redraw();
    Q_EMIT loaded();
}

void CrewDocumentsDetails::redraw() {
    const auto& all = store_.read(cells::listCrewDocumentsDetails);
    const auto& shown = store_.read(cells::tempListCrewDocumentsDetails);
    bar_->setVisible(!all->empty());
    if (loading_) {
        body_->setCurrentWidget(progress_);
        return;
    }
    if (!shown->empty()) {
        QList<kit::DocumentItemFields> rows;
        for (int i = 0; i < int(shown->size()); ++i) {
            const auto& member = shown->at(size_t(i));
            rows.append(kit::DocumentItemFields{.position = i, .rowNumber = 1, .layout = 2, .firstText = MyConvert::formatNif(member->nif),
                         .secondText = member->name, .onTap = [this, i] { openCrewmate(i); }});
        }
        rows_->setRows(rows);
        body_->setCurrentWidget(rows_);
        return;
    }
    message_->setText(kit::text(all->empty() ? l10n::crew::kNoCrewmates : l10n::documents::kNoMatches));
    message_->setAccessibleName(message_->text());
    body_->setCurrentWidget(message_);
}

void CrewDocumentsDetails::searchElement(const QString& text) {
    CrewDocumentsDetailsImp().setTempList(store_, kit::searchCrewMembers(store_.read(cells::listCrewDocumentsDetails), text));
}

void CrewDocumentsDetails::openCrewmate(int position) {
    const auto shown = store_.read(cells::tempListCrewDocumentsDetails);
    if (position < 0 || position >= int(shown->size())) return;
    BottomNavModelImp nav;
    nav.incrementAppLayer(store_);
    nav.incrementappLayerCrewDocuments(store_);
    CrewDocumentsDetailsImp().setCrewmateNif(store_, shown->at(size_t(position))->nif);
    if (auto* navigator = ui::Navigator::of(this)) navigator->push(new documents::CrewDocumentsDetailsDetails(store_));
}

}  // namespace tw::crew
