#include "UI/crewDocuments/crew_documents.h"

#include "UI/crewDocuments/crew_documents_details.h"
#include "UI/crewDocuments/record_rows.h"
#include "UI/root/screen_registry.h"
#include "l10n/crew_texts.h"
#include "l10n/documents_texts.h"
#include "state/all_cells.h"
#include "state/store_guard.h"
#include "toolkit/navigator.h"
#include "toolkit/popup.h"
#include "toolkit/snack_bar.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/look.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/crewDocuments/crew_documents_imp.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tw::crew {

namespace {

const screens::Attachment attachCrewDocuments{screens::kCrewDocuments,
                                              [](state::Store& store) -> QWidget* { return new CrewDocuments(store); }};

QLabel* centredText(QWidget* parent, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(kit::face(kit::kMedium, 20));
    label->setStyleSheet(QStringLiteral("color: %1").arg(colour.name()));
    return label;
}

}  // namespace

CrewDocuments::CrewDocuments(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    bar_ = new kit::AppBarAssistant(
        {.barNumber = 6, .onSearch = [this](const QString& text) { searchElement(text); }, .screenNumber = 2}, store, this);
    layout->addWidget(bar_);

    body_ = new QStackedWidget(this);
    body_->setContentsMargins(kit::px(20), 0, kit::px(20), kit::px(90));
    progress_ = centredText(body_, style::neutral5);
    progress_->setText(kit::text(l10n::documents::kLoading));
    body_->addWidget(progress_);
    rows_ = new RecordRows(store, body_);
    body_->addWidget(rows_);
    empty_ = new QWidget(body_);
    auto* emptyLayout = new QVBoxLayout(empty_);
    emptyLayout->addStretch(1);
    emptyText_ = centredText(empty_, style::neutral5);
    emptyLayout->addWidget(emptyText_);
    emptyLayout->addStretch(1);
    body_->addWidget(empty_);
    noMatch_ = centredText(body_, style::neutral5);
    body_->addWidget(noMatch_);
    layout->addWidget(body_, 1);

    for (const auto* cell : {&cells::listCrewDocuments, &cells::tempListCrewDocuments})
        store.watch(*cell, this, [this] { redraw(); });
    store.watch(cells::refreshFlagCrewDocuments, this, [this] { redraw(); });
    connect(&LanguageState::instance(), &LanguageState::changed, this, [this] { redraw(); });
    redraw();
    detached(load());
}

QCoro::Task<> CrewDocuments::load() {
    QPointer<CrewDocuments> self(this);
    try {
        co_await CrewDocumentsImp().getCrewsBD(store_);
    } catch (...) {
        // The cells keep what they held; the list shows them.
    }
    if (!self) co_return;
    loading_ = false;
    redraw();
    Q_EMIT loaded();
}

void CrewDocuments::redraw() {
    const auto& all = store_.read(cells::listCrewDocuments);
    const auto& shown = store_.read(cells::tempListCrewDocuments);
    bar_->setVisible(!all->empty());
    if (loading_) {
        body_->setCurrentWidget(progress_);
        return;
    }
    if (!shown->empty()) {
        QList<kit::DocumentItemFields> rows;
        for (int i = 0; i < int(shown->size()); ++i) {
            const auto& crew = shown->at(size_t(i));
            rows.append(kit::DocumentItemFields{.position = i, .rowNumber = 0, .layout = 2, .firstText = crew->nomeTripulacao,
                         .secondText = crew->nomeNavio, .onTap = [this, i] { openCrew(i); },
                         .onEdit = [this, i] { editCrew(i); }, .onDelete = [this, i] { deleteCrew(i); }});
        }
        rows_->setRows(rows);
        body_->setCurrentWidget(rows_);
    } else if (all->empty()) {
        emptyText_->setText(kit::text(l10n::crew::kNoCrews));
        emptyText_->setAccessibleName(emptyText_->text());
        const QString create = kit::text(l10n::crew::kCreateCrew);
        if (!createLink_ || createLink_->fields().text != create) {
            if (createLink_) {
                createLink_->hide();
                createLink_->deleteLater();
            }
            createLink_ = new kit::MyButton({.variant = 3, .text = create, .onPressed = [this] { createCrew(); }}, &store_, empty_);
            static_cast<QVBoxLayout*>(empty_->layout())->insertWidget(2, createLink_, 0, Qt::AlignHCenter);
        }
        body_->setCurrentWidget(empty_);
    } else {
        noMatch_->setText(kit::text(l10n::documents::kNoMatches));
        noMatch_->setAccessibleName(noMatch_->text());
        body_->setCurrentWidget(noMatch_);
    }
}

void CrewDocuments::searchElement(const QString& text) {
    CrewDocumentsImp().setTempList(store_, kit::searchCrews(store_.read(cells::listCrewDocuments), text));
}

std::shared_ptr<CrewDetailsModel> CrewDocuments::crewAt(int position) {
    const auto shown = store_.read(cells::tempListCrewDocuments);
    if (position < 0 || position >= int(shown->size())) return nullptr;
    return shown->at(size_t(position));
}

void CrewDocuments::createCrew() {
    kit::openSheet(this, store_, 5, 2);
    CrewDocumentsImp().setCrewDocumentsAddCrewModalState(store_, QString::fromLatin1(kCreateMode));
    detached(CrewDocumentsImp().getMaritimesBD(store_));
}

void CrewDocuments::editCrew(int position) {
    const auto crew = crewAt(position);
    if (!crew) return;
    kit::openSheet(this, store_, 5, 2);
    detached(fillSheetForEdit(crew));
}

QCoro::Task<> CrewDocuments::fillSheetForEdit(std::shared_ptr<CrewDetailsModel> crew) {
    state::Store& store = store_;
    CrewDocumentsImp model;
    model.setCrewDocumentsAddCrewModalState(store, QString::fromLatin1(kUpdateMode));
    model.saveCrewId(store, crew->id);
    model.setControllersText(store, crew->nomeTripulacao, crew->nomeNavio);
    model.setSearchFieldInputShipName(store, crew->nomeNavio);
    model.setSearchFieldInputCrewName(store, crew->nomeTripulacao);
    model.setSavedCrewNameAndShipName(store, crew->nomeTripulacao, crew->nomeNavio);
    model.emptyToAddList(store);
    model.emptyToDeleteList(store);
    const state::StoreGuard alive(&store);
    co_await CrewDocumentsImp().getMaritimesBD(store);
    if (alive) co_await CrewDocumentsImp().getCrewmatesToEditBD(store, crew->id);
}

void CrewDocuments::deleteCrew(int position) {
    const auto crew = crewAt(position);
    if (!crew) return;
    using namespace l10n::crew;
    auto dialog = std::make_shared<QPointer<ui::Popup>>();
    auto running = std::make_shared<bool>(false);
    QPointer<CrewDocuments> self(this);
    *dialog = kit::openDialog(
        this, store_,
        {.dialogNumber = 1, .title = kit::text(kDeleteCrewTitle), .text = kit::text(kDeleteCrewText),
         .leftButtonText = kit::text(kNo).toUpper(), .rightButtonText = kit::text(kYes).toUpper(),
         .onLeftPressed = [dialog] { if (*dialog) (*dialog)->dismiss(); },
         .onRightPressed = [self, crew, dialog, running] {
             // One press deletes once.
             if (!self || *running) return;
             *running = true;
             detached(self->removeCrew(crew, dialog, running));
         }});
}

QCoro::Task<> CrewDocuments::removeCrew(std::shared_ptr<CrewDetailsModel> crew, std::shared_ptr<QPointer<ui::Popup>> dialog,
                                        std::shared_ptr<bool> running) {
    QPointer<CrewDocuments> self(this);
    state::Store& store = store_;
    const state::StoreGuard alive(&store);
    using namespace l10n::crew;
    try {
        co_await CrewDocumentsImp().deleteCrew(crew->id);
    } catch (...) {
        console::printLine(QStringLiteral("Error trying to delete crew: ") + errorText(std::current_exception()));
        if (self) ui::showSnackBar(self, kit::text(kCrewNotDeleted), ui::SnackKind::Failure);
        if (*dialog) (*dialog)->dismiss();
        co_return;
    }
    try {
        if (alive) co_await CrewDocumentsImp().getCrewsBD(store);
    } catch (...) {
        console::printLine(QStringLiteral("Error trying to get crews: ") + errorText(std::current_exception()));
        *running = false;
        co_return;
    }
    if (alive) store.toggle(cells::refreshFlagCrewDocuments);
    if (self) ui::showSnackBar(self, kit::text(kCrewDeleted), ui::SnackKind::Success);
    if (*dialog) (*dialog)->dismiss();
}

void CrewDocuments::openCrew(int position) {
    const auto crew = crewAt(position);
    if (!crew) return;
    BottomNavModelImp nav;
    nav.incrementAppLayer(store_);
    nav.incrementappLayerCrewDocuments(store_);
    CrewDocumentsImp().saveCrewId(store_, crew->id);
    if (auto* navigator = ui::Navigator::of(this)) navigator->push(new CrewDocumentsDetails(store_));
}

}  // namespace tw::crew
