#include "UI/sharing/bottom_app_bar_checked_docs.h"

#include "l10n/documents_texts.h"
#include "l10n/sharing_texts.h"
#include "state/store_guard.h"
#include "toolkit/app_host.h"
#include "toolkit/navigator.h"
#include "toolkit/popup.h"
#include "toolkit/snack_bar.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/lists/list_binding.h"
#include "ui_items/look.h"
#include "ui_items/services/feature_services.h"
#include "utils/app_error.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "view_model/documentLists/removal_flow.h"
#include "view_model/sharing/cancel_share_documents_modal_model.h"
#include "view_model/sharing/share_documents_modal_model.h"

#include <QHBoxLayout>
#include <QPainter>

namespace tw::sharing_ui {

namespace {

namespace texts = l10n::sharing;
using documents::Documents;

const bool registered = [] {
    kit::featureServices().checkedDocumentsBar = [](int kind, QWidget* parent, state::Store& store) -> QWidget* {
        return new BottomAppBarCheckedDocs(kind, store, parent);
    };
    return true;
}();

Documents selectionOf(state::Store& store, int kind) {
    Documents rows = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    kit::withBrowsingList(kind, [&](const kit::BrowsingBinding& list) { rows = store.read(*list.ticked); });
    return rows;
}

}  // namespace

BarButton::BarButton(kit::Icon icon, const QString& label, QWidget* parent) : QAbstractButton(parent), icon_(icon) {
    setText(label.toUpper());
    setAccessibleName(text());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QSize BarButton::sizeHint() const { return {kit::px(80), kit::px(56)}; }

void BarButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (isDown() || hasFocus()) painter.fillRect(rect(), style::neutral10);
    const int icon = kit::px(35);
    painter.drawPixmap((width() - icon) / 2, 0, kit::iconPixmap(icon_, style::primaryBlue, icon));
    painter.setFont(kit::face(kit::kSemiBold, 10));
    painter.setPen(style::neutral1);
    painter.drawText(QRect(0, icon, width(), height() - icon), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                     text());
}

BottomAppBarCheckedDocs::BottomAppBarCheckedDocs(int kind, state::Store& store, QWidget* parent)
    : QWidget(parent), kind_(kind), store_(store) {
    setObjectName(QStringLiteral("BottomAppBarCheckedDocs"));
    setFixedHeight(kit::px(88));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, kit::px(16), 0, kit::px(16));
    row->setSpacing(0);
    const auto add = [this, row](kit::Icon icon, const l10n::TextPair& label, auto action) {
        auto* button = new BarButton(icon, kit::text(label), this);
        connect(button, &QAbstractButton::clicked, this, action);
        row->addWidget(button, 1);
    };
    add(kit::Icon::Bin, texts::kDelete, [this] { confirmDelete(); });
    add(kit::Icon::Share, texts::kShare, [this] { detached(share()); });
    add(kit::Icon::NoEntry, texts::kCancelSharing, [this] { detached(cancelSharing()); });
    add(kit::Icon::Refresh, texts::kUpdate, [this] { update(); });
}

QList<BarButton*> BottomAppBarCheckedDocs::buttons() const {
    return findChildren<BarButton*>(Qt::FindDirectChildrenOnly);
}

void BottomAppBarCheckedDocs::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), style::secondaryWhite);
    painter.fillRect(QRect(0, 0, width(), 1), style::neutral6);
}

QWidget* BottomAppBarCheckedDocs::screen() const {
    QWidget* page = const_cast<BottomAppBarCheckedDocs*>(this);
    while (page->parentWidget() && !qobject_cast<ui::Navigator*>(page->parentWidget())) page = page->parentWidget();
    return page;
}

bool BottomAppBarCheckedDocs::refuseEmptySelection(const Documents& selection) {
    if (!selection->empty()) return false;
    ui::showSnackBar(this, kit::text(texts::kNothingSelected), ui::SnackKind::Nothing);
    return true;
}

void BottomAppBarCheckedDocs::confirmDelete() {
    using namespace l10n::documents;
    if (refuseEmptySelection(selectionOf(store_, kind_))) return;
    kit::MyDialogFields dialog;
    dialog.dialogNumber = kit::QuestionDialog;
    dialog.title = kit::text(kConfirmation);
    dialog.question = kit::text(kConfirmRemove);
    dialog.info = kit::text(kReimportInfo);
    dialog.leftButtonText = kit::text(kKeep);
    dialog.rightButtonText = kit::text(kRemove);
    QPointer<BottomAppBarCheckedDocs> self(this);
    dialog.onLeftPressed = [self] {
        if (self && !self->busy_ && self->deleteDialog_) self->deleteDialog_->dismiss();
    };
    dialog.onRightPressed = [self] {
        if (self) detached(self->remove());
    };
    deleteDialog_ = kit::openDialog(this, store_, dialog);
}

QCoro::Task<> BottomAppBarCheckedDocs::remove() {
    // A second press waits for this removal's outcome.
    if (busy_) co_return;
    busy_ = true;
    QPointer<BottomAppBarCheckedDocs> self(this);
    const state::StoreGuard alive(&store_);
    QPointer<ui::Popup> dialog = deleteDialog_;
    QPointer<ui::AppHost> host = ui::AppHost::of(this);
    const Documents selection = selectionOf(store_, kind_);
    // The selection may have been emptied while the confirmation was open: nothing is removed,
    // so nothing is reported as removed.
    if (selection->empty()) {
        if (dialog) dialog->dismiss();
        busy_ = false;
        refuseEmptySelection(selection);
        co_return;
    }
    // Toggling the tab bar takes this bar away: nothing of it is used afterwards.
    auto removing =
        documents::removeListDocuments(store_, kit::ListScreen(kind_), documents::RemovalSource::Selection, selection);
    const documents::RemovalOutcome outcome = co_await removing;
    // After a restart only a refused removal is left to tell; what follows reads no store.
    if (!outcome.leftToTell(alive)) co_return;
    if (host)
        ui::showSnackBar(host, kit::text(outcome.text),
                         outcome.success() ? ui::SnackKind::Success : ui::SnackKind::Failure);
    if (dialog) dialog->dismiss();
    for (int step = 0; host && step < outcome.backSteps; ++step) host->navigator()->maybePop();
    if (self) busy_ = false;
}

QCoro::Task<> BottomAppBarCheckedDocs::share() {
    if (busy_) co_return;
    QPointer<BottomAppBarCheckedDocs> self(this);
    state::Store& store = store_;
    const Documents selection = selectionOf(store, kind_);
    if (refuseEmptySelection(selection)) {
        Q_EMIT actionHandled();
        co_return;
    }
    for (const auto& document : *selection) {
        if (document->docFlagPartilhavel == 0) {
            ui::showSnackBar(this, kit::text(texts::kNotShareable), ui::SnackKind::Nothing);
            Q_EMIT actionHandled();
            co_return;
        }
    }
    busy_ = true;
    QPointer<QWidget> context = screen();
    const bool read = co_await sharing::prepareShareSheet(store, selection, 0);
    if (!self) co_return;
    busy_ = false;
    if (!read) ui::showSnackBar(this, kit::text(texts::kAnError), ui::SnackKind::Failure);
    if (context) kit::openSheet(context, store, kit::Sheet::ShareDocuments, 0);
    Q_EMIT actionHandled();
}

QCoro::Task<> BottomAppBarCheckedDocs::cancelSharing() {
    if (busy_) co_return;
    state::Store& store = store_;
    const Documents selection = selectionOf(store, kind_);
    if (refuseEmptySelection(selection)) {
        Q_EMIT actionHandled();
        co_return;
    }
    busy_ = true;
    QPointer<BottomAppBarCheckedDocs> self(this);
    QPointer<QWidget> context = screen();
    int panels = 0;
    bool failed = false;
    try {
        panels = co_await sharing::prepareCancelSeveralSheet(store, selection);
    } catch (...) {
        failed = true;
        console::printLine(QStringLiteral("onError on getCancelSeveralSharesList: ") +
                           errorText(std::current_exception()));
    }
    if (!self) co_return;
    busy_ = false;
    if (failed) ui::showSnackBar(this, kit::text(texts::kAnError), ui::SnackKind::Failure);
    else if (panels == 0) ui::showSnackBar(this, kit::text(texts::kNotSharedWithAnyone), ui::SnackKind::Nothing);
    else if (context) kit::openSheet(context, store, kit::Sheet::CancelShareSeveralDocuments, 2);
    Q_EMIT actionHandled();
}

void BottomAppBarCheckedDocs::update() {
    // The update flow belongs to its own feature; until it is there the button does nothing.
    if (const auto& run = kit::featureServices().updateCheckedDocuments) detached(run(screen(), store_, kind_));
}

}  // namespace tw::sharing_ui
