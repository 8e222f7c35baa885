#include "UI/crewDocuments/crew_documents.h"

#include "UI/maritimeDocuments/document_list_screen.h"
#include "UI/root/screen_registry.h"
#include "l10n/crew_texts.h"
#include "l10n/documents_texts.h"
#include "state/all_cells.h"
#include "state/store_guard.h"
#include "toolkit/navigator.h"
#include "toolkit/popup.h"
#include "toolkit/snack_bar.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/look.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "utils/detached.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/crewDocuments/crew_documents_imp.h"
#include "view_model/crewDocumentsDetails/crew_documents_details_imp.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tw::crew {

namespace {

const screens::Attachment attachCrewDocuments{screens::kCrewDocuments, [](state::Store& store) -> QWidget* {
                                                  return new CrewDocuments(CrewLevel::Crews, store);
                                              }};

kit::AppBarAssistantFields barOf(CrewLevel level, std::function<void(const QString&)> onSearch) {
    if (level == CrewLevel::Crewmates) return {.barNumber = 1, .onSearch = std::move(onSearch)};
    return {.barNumber = 6, .onSearch = std::move(onSearch), .screenNumber = 2};
}

}  // namespace

CrewDocuments::CrewDocuments(CrewLevel level, state::Store& store, QWidget* parent)
    : RecordListScreen(store, barOf(level, [this](const QString& text) { searchElement(text); }), parent),
      level_(level) {
    if (level == CrewLevel::Crewmates) {
        start(cells::listCrewDocumentsDetails, cells::tempListCrewDocumentsDetails,
              cells::refreshFlagCrewDocumentsDetails, [this](const PersonObject& member, int i) {
                  return kit::DocumentItemFields{.rowNumber = 1,
                                                 .layout = 2,
                                                 .firstText = MyConvert::formatNif(member.nif),
                                                 .secondText = member.name,
                                                 .onTap = [this, i] { openRecord(i); }};
              });
        return;
    }
    body()->setContentsMargins(kit::px(20), 0, kit::px(20), kit::px(90));
    empty_ = new QWidget(body());
    auto* emptyLayout = new QVBoxLayout(empty_);
    emptyLayout->addStretch(1);
    emptyText_ = centredText(empty_);
    emptyLayout->addWidget(emptyText_);
    emptyLayout->addStretch(1);
    body()->addWidget(empty_);
    start(cells::listCrewDocuments, cells::tempListCrewDocuments, cells::refreshFlagCrewDocuments,
          [this](const CrewDetailsModel& crew, int i) {
              return kit::DocumentItemFields{.rowNumber = 0,
                                             .layout = 2,
                                             .firstText = crew.nomeTripulacao,
                                             .secondText = crew.nomeNavio,
                                             .onTap = [this, i] { openRecord(i); },
                                             .onEdit = [this, i] { editCrew(i); },
                                             .onDelete = [this, i] { deleteCrew(i); }};
          });
}

QCoro::Task<> CrewDocuments::fetch(state::Store& store) {
    if (level_ == CrewLevel::Crewmates) {
        auto reading = CrewDocumentsDetailsImp().getCrewmatesBD(store);
        co_await reading;
    } else {
        auto reading = CrewDocumentsImp().getCrewsBD(store);
        co_await reading;
    }
}

QWidget* CrewDocuments::pageWithoutRows(bool none) {
    if (level_ == CrewLevel::Crewmates)
        return showingMessage(none ? l10n::crew::kNoCrewmates : l10n::documents::kNoMatches);
    if (!none) return showingMessage(l10n::documents::kNoMatches);
    emptyText_->setText(kit::text(l10n::crew::kNoCrews));
    emptyText_->setAccessibleName(emptyText_->text());
    const QString create = kit::text(l10n::crew::kCreateCrew);
    if (!createLink_ || createLink_->fields().text != create) {
        if (createLink_) {
            createLink_->hide();
            createLink_->deleteLater();
        }
        createLink_ = new kit::MyButton(
            {.variant = kit::ButtonVariant::DarkText, .text = create, .onPressed = [this] { createCrew(); }}, &store_,
            empty_);
        static_cast<QVBoxLayout*>(empty_->layout())->insertWidget(2, createLink_, 0, Qt::AlignHCenter);
    }
    return empty_;
}

void CrewDocuments::searchElement(const QString& text) {
    if (level_ == CrewLevel::Crewmates) {
        CrewDocumentsDetailsImp().setTempList(
            store_, kit::searchCrewMembers(store_.read(cells::listCrewDocumentsDetails), text));
        return;
    }
    CrewDocumentsImp().setTempList(store_, kit::searchCrews(store_.read(cells::listCrewDocuments), text));
}

std::shared_ptr<CrewDetailsModel> CrewDocuments::crewAt(int position) {
    const auto shown = store_.read(cells::tempListCrewDocuments);
    if (position < 0 || position >= int(shown->size())) return nullptr;
    return shown->at(size_t(position));
}

void CrewDocuments::createCrew() {
    kit::openSheet(this, store_, kit::Sheet::Crew, 2);
    CrewDocumentsImp().setCrewDocumentsAddCrewModalState(store_, QString::fromLatin1(kCreateMode));
    detached(CrewDocumentsImp().getMaritimesBD(store_));
}

void CrewDocuments::editCrew(int position) {
    const auto crew = crewAt(position);
    if (!crew) return;
    kit::openSheet(this, store_, kit::Sheet::Crew, 2);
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
    const int opening = store.read(cells::crewSheetClosings);
    co_await CrewDocumentsImp().getMaritimesBD(store);
    // A sheet closed meanwhile gets none of this crew's members.
    if (alive && store.read(cells::crewSheetClosings) == opening)
        co_await CrewDocumentsImp().getCrewmatesToEditBD(store, crew->id);
}

void CrewDocuments::deleteCrew(int position) {
    const auto crew = crewAt(position);
    if (!crew) return;
    auto running = std::make_shared<bool>(false);
    QPointer<CrewDocuments> self(this);
    askYesOrNo(this, store_, l10n::crew::kDeleteCrewTitle, l10n::crew::kDeleteCrewText,
               [self, crew, running](const QuestionDialog& dialog) {
                   // One press deletes once.
                   if (!self || *running) return;
                   *running = true;
                   detached(self->removeCrew(crew, dialog, running));
               });
}

QCoro::Task<> CrewDocuments::removeCrew(std::shared_ptr<CrewDetailsModel> crew, QuestionDialog dialog,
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

void CrewDocuments::openRecord(int position) {
    BottomNavModelImp nav;
    if (level_ == CrewLevel::Crewmates) {
        const auto shown = store_.read(cells::tempListCrewDocumentsDetails);
        if (position < 0 || position >= int(shown->size())) return;
        nav.incrementAppLayer(store_);
        nav.incrementappLayerCrewDocuments(store_);
        CrewDocumentsDetailsImp().setCrewmateNif(store_, shown->at(size_t(position))->nif);
        if (auto* navigator = ui::Navigator::of(this))
            navigator->push(new documents::DocumentListScreen(kit::CrewMemberDocumentsList, store_));
        return;
    }
    const auto crew = crewAt(position);
    if (!crew) return;
    nav.incrementAppLayer(store_);
    nav.incrementappLayerCrewDocuments(store_);
    CrewDocumentsImp().saveCrewId(store_, crew->id);
    if (auto* navigator = ui::Navigator::of(this)) navigator->push(new CrewDocuments(CrewLevel::Crewmates, store_));
}

}  // namespace tw::crew
