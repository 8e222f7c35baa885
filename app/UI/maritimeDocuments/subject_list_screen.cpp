#include "UI/maritimeDocuments/subject_list_screen.h"

#include "UI/maritimeDocuments/document_list_screen.h"
#include "UI/root/screen_registry.h"
#include "l10n/documents_texts.h"
#include "state/all_cells.h"
#include "toolkit/navigator.h"
#include "ui_items/bars/app_bar_kind.h"
#include "ui_items/bars/search_rules.h"
#include "ui_items/lists/row_list_body.h"
#include "ui_items/look.h"
#include "ui_items/rows/row_layout.h"
#include "utils/console.h"
#include "utils/convert.h"
#include "utils/detached.h"
#include "utils/failure_notice.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/otherDocuments/other_documents_imp.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace tw::documents {

namespace {

using SubjectSearch = Documents (*)(const Documents& full, const QString& text);

// What tells the two subject lists apart, besides their cells.
struct SubjectScreen {
    kit::AppBarKind barNumber;
    const state::Cell<bool>* refreshFlag;
    // The message of a user without subjects.
    l10n::TextPair noSubjects;
    // The console line of a load that failed.
    const char* loadFailedLine;
    int rowNumber;
    kit::RowLayout layout;
    SubjectSearch search;
    void (BottomNavModelImp::*layerUp)(state::Store&);
    // The list a tap on a subject opens.
    kit::ListScreen documents;
};

const SubjectScreen kShipRows{kit::SearchBar,
                              &cells::refreshFlagShipDocuments,
                              l10n::documents::kNoShips,
                              "Error loading the ships list",
                              5,
                              kit::ShipTileRow,
                              &kit::searchShips,
                              &BottomNavModelImp::incrementappLayerShipDocuments,
                              kit::ShipDocumentsList};
const SubjectScreen kHolderRows{kit::SearchAndFilterBar,
                                &cells::refreshFlagOtherDocuments,
                                l10n::documents::kNoDocuments,
                                "Error loading the holders list",
                                4,
                                kit::TileRow,
                                &kit::searchHolders,
                                &BottomNavModelImp::incrementappLayerOtherDocuments,
                                kit::HolderDocumentsList};

const SubjectScreen& screenOf(Subjects subjects) { return subjects == Subjects::Ships ? kShipRows : kHolderRows; }

// The holders of one kind ("ENTID", "PESS"), in list order.
Documents holdersOfKind(const Documents& holders, QLatin1StringView kind) {
    auto rows = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    for (const auto& holder : *holders)
        if (holder->titTipo == kind) rows->push_back(holder);
    return rows;
}

}  // namespace

SubjectListScreen::SubjectListScreen(Subjects subjects, state::Store& store, QWidget* parent)
    : QWidget(parent), subjects_(subjects), store_(store) {
    auto* layout = new QVBoxLayout(this);
    header_ = new QWidget(this);
    auto* headerLayout = new QVBoxLayout(header_);
    for (auto* column : {layout, headerLayout}) {
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
    }
    kit::AppBarAssistantFields bar{.barNumber = screenOf(subjects).barNumber,
                                   .onSearch = [this](const QString& text) { searchElement(text); }};
    if (subjects == Subjects::Holders) {
        bar.filterButtonCell = &cells::filterOtherDocumentsButton;
        bar.onFilterButton = [this] { changeDocumentButtonFilterIcon(); };
        bar.screenNumber = kit::HolderDocumentsList;
    }
    bar_ = new kit::AppBarAssistant(std::move(bar), store_, header_);
    headerLayout->addWidget(bar_);
    heading_ = new QLabel(header_);
    heading_->setTextFormat(Qt::PlainText);
    heading_->setFont(kit::face(kit::kSemiBold, 16));
    heading_->setContentsMargins(kit::px(16), kit::px(8), kit::px(16), kit::px(8));
    headerLayout->addWidget(heading_);
    auto* divider = new QFrame(header_);
    divider->setFrameShape(QFrame::HLine);
    headerLayout->addWidget(divider);
    layout->addWidget(header_);

    body_ = new kit::RowListBody(store_, this);
    layout->addWidget(body_, 1);

    if (subjects == Subjects::Holders) {
        store.watch(cells::filterOtherDocumentsButton, this, [this] { followHeader(); });
        auto absorb = [this] { setEnabled(!store_.read(cells::isAbsorbingSync)); };
        store.watch(cells::isAbsorbingSync, this, absorb);
        absorb();
    }
    redraw();
    const SubjectListImp model(subjects);
    store_.watch(model.full(), this, [this] {
        loadFailed_ = false;
        followHeader();
    });
    store_.watch(model.shown(), this, [this] { redrawBody(); });
    store_.watch(*screenOf(subjects).refreshFlag, this, [this] { redrawBody(); });
    connect(&LanguageState::instance(), &LanguageState::changed, this, [this] { redraw(); });
    detached(load());
}

QCoro::Task<> SubjectListScreen::load() {
    QPointer<SubjectListScreen> self(this);
    state::Store& store = store_;
    // The screen may be gone when the load fails.
    const QString failedLine = QString::fromUtf8(screenOf(subjects_).loadFailedLine);
    bool failed = false;
    try {
        auto loading = SubjectListImp(subjects_).load(store);
        co_await loading;
    } catch (...) {
        // The cells keep the subjects of the last load that succeeded.
        failed = true;
        console::printLine(failedLine);
        failure_notice::tellKeyringRefusal(std::current_exception());
    }
    if (!self) co_return;
    loading_ = false;
    loadFailed_ = failed;
    redraw();
    Q_EMIT loaded();
}

l10n::TextPair SubjectListScreen::heading() const {
    using namespace l10n::documents;
    if (subjects_ == Subjects::Ships) return kShips;
    const int value = store_.read(cells::filterOtherDocumentsButton);
    return value == 0 ? kEntitiesAndPersons : value == 1 ? kEntities : kPersons;
}

kit::DocumentItemFields SubjectListScreen::rowOf(const GeneralDocumentsObject& subject, int position) {
    const SubjectScreen& screen = screenOf(subjects_);
    kit::DocumentItemFields fields;
    fields.rowNumber = screen.rowNumber;
    fields.layout = screen.layout;
    if (subjects_ == Subjects::Ships) {
        fields.secondText =
            subject.docMatriculaNavio.isEmpty() ? kit::text(l10n::documents::kNoPlate) : subject.docMatriculaNavio;
        fields.firstText = subject.docActividadeNavio + QStringLiteral(" | ") + subject.docTipoNavio;
    } else {
        fields.secondText = subject.titNome;
        fields.firstText = MyConvert::formatNif(subject.titNifNipc);
    }
    fields.onTap = [this, position] { openSubject(position); };
    return fields;
}

void SubjectListScreen::redraw() {
    followHeader();
    redrawBody();
}

void SubjectListScreen::followHeader() {
    heading_->setText(kit::text(heading()));
    header_->setVisible(!store_.read(SubjectListImp(subjects_).full())->empty());
}

void SubjectListScreen::redrawBody() {
    using namespace l10n::documents;
    if (loading_) {
        body_->showLoading(kit::text(kLoading));
        return;
    }
    const SubjectListImp model(subjects_);
    const auto shown = store_.read(model.shown());
    if (shown->empty()) {
        const bool none = store_.read(model.full())->empty();
        // A failed read is never shown as a user without subjects.
        body_->showMessage(kit::text(!none ? kNoMatches : loadFailed_ ? kLoadFailed : screenOf(subjects_).noSubjects));
        return;
    }
    std::vector<kit::DocumentItemFields> rows;
    rows.reserve(shown->size());
    for (int position = 0; position < int(shown->size()); ++position) {
        kit::DocumentItemFields fields = rowOf(*shown->at(size_t(position)), position);
        fields.position = position;
        rows.push_back(std::move(fields));
    }
    body_->showRows(rows);
}

void SubjectListScreen::searchElement(const QString& text) {
    const SubjectListImp model(subjects_);
    model.setTempList(store_, screenOf(subjects_).search(store_.read(model.full()), text));
}

void SubjectListScreen::changeDocumentButtonFilterIcon() {
    OtherDocumentsImp model;
    if (store_.read(cells::filterOtherDocumentsButton) == 2) model.setFilterValue(store_);
    else model.incrementFilterValue(store_);
    SubjectListImp holders(Subjects::Holders);
    const Documents all = store_.read(holders.full());
    switch (store_.read(cells::filterOtherDocumentsButton)) {
    case 0:
        holders.setTempList(store_, all);
        model.clearAllItemsChecked(store_);
        break;
    case 1: holders.setTempList(store_, holdersOfKind(all, QLatin1StringView("ENTID"))); break;
    default: holders.setTempList(store_, holdersOfKind(all, QLatin1StringView("PESS"))); break;
    }
}

void SubjectListScreen::openSubject(int position) {
    // The page is no longer on top once a subject's page shows.
    const auto shown = store_.read(SubjectListImp(subjects_).shown());
    if (position < 0 || position >= int(shown->size()) || !body_->isOnTop()) return;
    const auto& subject = shown->at(size_t(position));
    const SubjectScreen& screen = screenOf(subjects_);
    BottomNavModelImp nav;
    nav.incrementAppLayer(store_);
    (nav.*screen.layerUp)(store_);
    SubjectListImp(subjects_).choose(store_, *subject);
    ui::Navigator::of(this)->push(new DocumentListScreen(screen.documents, store_));
}

namespace {
const screens::Attachment attachShipDocuments{screens::kShipDocuments, [](state::Store& store) -> QWidget* {
                                                  return new SubjectListScreen(Subjects::Ships, store);
                                              }};
const screens::Attachment attachOtherDocuments{screens::kOtherDocuments, [](state::Store& store) -> QWidget* {
                                                   return new SubjectListScreen(Subjects::Holders, store);
                                               }};
}  // namespace

}  // namespace tw::documents
