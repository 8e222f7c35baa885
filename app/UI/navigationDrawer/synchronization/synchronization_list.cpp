#include "UI/navigationDrawer/synchronization/synchronization_list.h"

#include "l10n/documents_texts.h"
#include "l10n/sync_hub_texts.h"
#include "model/documents_details_object.h"
#include "model/documents_import_object.h"
#include "state/global_cells.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/filter/list_filter.h"
#include "ui_items/lists/list_binding.h"
#include "ui_items/lists/list_screen.h"
#include "ui_items/lists/my_header_list.h"
#include "ui_items/look.h"
#include "ui_items/services/feature_services.h"
#include "utils/convert.h"
#include "utils/detached.h"
#include "view_model/synchronization/synchronization_view_model.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tw::sync_hub {

QString dateDash(const QString& text) {
    const QDateTime date = kit::rowDateTime(text);
    return MyConvert::formatDateDash(date.isValid() ? std::optional(date) : std::nullopt);
}

SynchronizationList::SynchronizationList(int screen, const l10n::TextPair& heading, state::Store& store,
                                         QWidget* parent)
    : QWidget(parent),
      screen_(screen),
      store_(store),
      heading_(heading),
      header_(new QWidget(this)),
      bar_(new kit::AppBarAssistant({.barNumber = kit::TypesAndFilterBar, .screenNumber = screen}, store, header_)),
      headerRow_(new QWidget(header_)),
      headingLabel_(new QLabel(headerRow_)),
      selectAll_(new kit::MyHeaderList(screen, store, headerRow_)),
      divider_(new QFrame(header_)),
      body_(new QStackedWidget(this)),
      progress_(kit::centredText(body_)),
      message_(kit::centredText(body_)),
      footSlot_(new QWidget(this)) {
    style::fillBackground(this, style::neutral10);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* headerLayout = new QVBoxLayout(header_);
    headerLayout->setContentsMargins(0, 0, 0, 0);
    headerLayout->setSpacing(0);
    headerLayout->addWidget(bar_);
    auto* row = new QHBoxLayout(headerRow_);
    row->setContentsMargins(kit::px(16), kit::px(8), kit::px(16), kit::px(8));
    headingLabel_->setTextFormat(Qt::PlainText);
    headingLabel_->setFont(kit::face(kit::kSemiBold, 16));
    row->addWidget(headingLabel_, 1);
    row->addWidget(selectAll_);
    divider_->setFrameShape(QFrame::HLine);
    headerLayout->addWidget(headerRow_);
    headerLayout->addWidget(divider_);
    layout->addWidget(header_);

    progress_->setText(kit::text(l10n::documents::kLoading));
    progress_->setAccessibleName(progress_->text());
    body_->addWidget(progress_);
    body_->addWidget(message_);
    layout->addWidget(body_, 1);
    auto* footLayout = new QVBoxLayout(footSlot_);
    footLayout->setContentsMargins(0, 0, 0, 0);
    footSlot_->setVisible(false);
    layout->addWidget(footSlot_);

    if (screen != kit::DocumentsInvalidList) {
        auto absorb = [this] { setEnabled(!store_.read(cells::isAbsorbingSync)); };
        store.watch(cells::isAbsorbingSync, this, absorb);
        absorb();
    }
    connect(&LanguageState::instance(), &LanguageState::changed, this, &SynchronizationList::redraw);
}

void SynchronizationList::placeRows(kit::DocumentListView* view) {
    list_ = view;
    list_->setParent(body_);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    body_->addWidget(list_);
    kit::withDocumentList(screen_, [this](const auto& list) {
        for (auto* cell : {list.full, list.shown}) store_.watch(*cell, this, [this] { redraw(); });
        store_.watch(*list.refreshFlag, this, [this] { redraw(); });
    });
}

void SynchronizationList::start() {
    redraw();
    detached(run());
}

QCoro::Task<> SynchronizationList::run() {
    QPointer<SynchronizationList> self(this);
    co_await load();
    if (!self) co_return;
    loading_ = false;
    redraw();
    Q_EMIT loaded();
}

bool SynchronizationList::fullIsEmpty() const {
    bool empty = true;
    kit::withDocumentList(screen_, [&](const auto& list) { empty = store_.read(*list.full)->empty(); });
    return empty;
}

bool SynchronizationList::shownIsEmpty() const {
    bool empty = true;
    kit::withDocumentList(screen_, [&](const auto& list) { empty = store_.read(*list.shown)->empty(); });
    return empty;
}

bool SynchronizationList::showsFootBar() const { return !fullIsEmpty() && !shownIsEmpty(); }

void SynchronizationList::showMessage(const l10n::TextPair& text) {
    message_->setText(kit::text(text));
    message_->setAccessibleName(message_->text());
    body_->setCurrentWidget(message_);
}

void SynchronizationList::showRows() { body_->setCurrentWidget(list_); }

void SynchronizationList::redraw() {
    redrawHeader();
    redrawFoot();
    if (loading_) body_->setCurrentWidget(progress_);
    else drawLoaded();
}

void SynchronizationList::redrawHeader() {
    const bool hasRows = !fullIsEmpty();
    const bool showsRows = !shownIsEmpty();
    header_->setVisible(hasRows);
    headerRow_->setVisible(hasRows && showsRows);
    divider_->setVisible(hasRows && showsRows);
    headingLabel_->setText(kit::text(heading_));
}

void SynchronizationList::redrawFoot() {
    const bool shown = showsFootBar();
    const auto& makeBar = kit::featureServices().synchronizationBar;
    // Made once, the first time there are rows to act on, and kept while the list lives: an action
    // it runs outlasts a redraw. The bar shows or hides itself by the ticks inside its slot.
    if (shown && !footBar_ && makeBar) {
        footBar_ = makeBar(screen_ - kit::DocumentsToImportList, footSlot_, store_);
        if (footBar_) footSlot_->layout()->addWidget(footBar_);
    }
    footSlot_->setVisible(shown && footBar_);
}

template <typename Answer>
void AnsweredList<Answer>::drawLoaded() {
    if (!released_) {
        released_ = true;
        // After the frame that shows the end of the load, answered or not: the hub's tile blocked
        // input until now.
        QTimer::singleShot(0, this, [this] { BottomNavSynchronizationModelImp().modifyAbsorbing(store_); });
    }
    if (!answer_) return showMessage(l10n::sync_hub::kImpossibleToLoad);
    if (answer_->resultData.isEmpty()) return showMessage(noRowsText());
    if (!filled_) {
        filled_ = true;
        QTimer::singleShot(0, this, [this] { fill(*answer_); });
    }
    if (!fullIsEmpty() && shownIsEmpty()) return showMessage(l10n::documents::kNoMatches);
    showRows();
}

template class AnsweredList<DocumentsImportObject>;
template class AnsweredList<DocumentsDetailsObject>;

}  // namespace tw::sync_hub
