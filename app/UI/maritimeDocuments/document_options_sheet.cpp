#include "UI/maritimeDocuments/document_options_sheet.h"

#include "UI/pdf/pdf_viewer.h"
#include "l10n/documents_texts.h"
#include "model/general_documents_object.h"
#include "state/all_cells.h"
#include "state/store_guard.h"
#include "toolkit/app_host.h"
#include "toolkit/loader_overlay.h"
#include "toolkit/popup.h"
#include "toolkit/snack_bar.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/look.h"
#include "ui_items/overlay/my_overlay.h"
#include "ui_items/services/feature_services.h"
#include "utils/detached.h"
#include "utils/platform_channels.h"
#include "view_model/documentLists/document_sharing.h"
#include "view_model/documentLists/document_update.h"
#include "view_model/documentLists/removal_flow.h"

#include <QCoro/QCoroFuture>
#include <QPainter>
#include <QVBoxLayout>

namespace tw::documents {

namespace {

enum Symbol { kUpdateSymbol, kPdfSymbol, kShareSymbol, kCancelShareSymbol, kDeleteSymbol };

kit::Icon iconOf(int symbol) {
    switch (symbol) {
    case kUpdateSymbol: return kit::Icon::Refresh;
    case kPdfSymbol: return kit::Icon::PictureAsPdf;
    case kShareSymbol: return kit::Icon::Share;
    case kCancelShareSymbol: return kit::Icon::NoEntry;
    default: return kit::Icon::RemoveCircleOutline;
    }
}

const bool registered = [] {
    kit::featureServices().sheets[kit::Sheet::DocumentOptions] = [](const kit::MyModalFields& modal, QWidget* context,
                                                                    state::Store& store) -> QWidget* {
        switch (modal.screenNumber) {
        case kit::CrewMemberDocumentsList:
        case kit::OwnDocumentsList:
        case kit::HolderDocumentsList:
        case kit::ShipDocumentsList:
            return new DocumentOptionsSheet(kit::ListScreen(modal.screenNumber), context, store);
        default: return nullptr;
        }
    };
    return true;
}();

}  // namespace

OptionEntry::OptionEntry(int symbol, const QString& label, QWidget* parent) : QAbstractButton(parent), symbol_(symbol) {
    setText(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

kit::Icon OptionEntry::icon() const { return iconOf(symbol_); }

QSize OptionEntry::sizeHint() const { return {kit::px(300), kit::px(48)}; }

void OptionEntry::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (hasFocus()) painter.fillRect(rect(), style::modalBackgroundColor);
    const int side = kit::px(24);
    const int left = kit::px(16);
    painter.drawPixmap(left, (height() - side) / 2, kit::iconPixmap(icon(), style::primaryBlue, side));
    painter.setFont(kit::face(kit::kSemiBold, 16));
    painter.setPen(style::primaryBlue);
    painter.drawText(rect().adjusted(left + side + kit::px(12), 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

DocumentOptionsSheet::DocumentOptionsSheet(kit::ListScreen screen, QWidget* context, state::Store& store,
                                           QWidget* parent)
    : QWidget(parent), screen_(screen), context_(context), store_(store) {
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, style::modalBackgroundColor);
    setPalette(background);
    auto* layout = new QVBoxLayout(this);
    auto* close = new kit::IconButton({kit::Icon::Close, style::primaryBlue, 24}, this);
    close->setAccessibleName(kit::text(l10n::documents::kClose));
    connect(close, &QAbstractButton::clicked, this, [this] { closeSheet(); });
    layout->addWidget(close, 0, Qt::AlignRight);
    layout->addStretch(1);
    entriesBox_ = new QWidget(this);
    new QVBoxLayout(entriesBox_);
    entriesBox_->layout()->setSpacing(kit::px(10));
    layout->addWidget(entriesBox_);
    rebuildEntries();
    store.watch(cells::genericRefObject, this, [this] { rebuildEntries(); });
}

QList<OptionEntry*> DocumentOptionsSheet::entries() const {
    return entriesBox_->findChildren<OptionEntry*>(Qt::FindDirectChildrenOnly);
}

void DocumentOptionsSheet::rebuildEntries() {
    for (auto* entry : entries()) delete entry;
    const auto document = store_.read(cells::genericRefObject);
    using namespace l10n::documents;
    auto add = [this](int symbol, const l10n::TextPair& label, auto action) {
        auto* entry = new OptionEntry(symbol, kit::text(label), entriesBox_);
        connect(entry, &QAbstractButton::clicked, this, action);
        entriesBox_->layout()->addWidget(entry);
    };
    add(kUpdateSymbol, kUpdate, [this] { detached(update()); });
    add(kPdfSymbol, kPdf, [this] { detached(openPdf()); });
    if (document->docFlagPartilhavel == 1) add(kShareSymbol, kShare, [this] { detached(share()); });
    if (document->docFlagPartilhada == 1) add(kCancelShareSymbol, kCancelShare, [this] { detached(cancelShare()); });
    add(kDeleteSymbol, kDelete, [this] { confirmDelete(); });
}

void DocumentOptionsSheet::closeSheet() {
    if (auto* popup = ui::Popup::of(this)) popup->dismiss();
}

QCoro::Task<> DocumentOptionsSheet::update() {
    if (running_) co_return;
    running_ = true;
    QPointer<DocumentOptionsSheet> self(this);
    state::Store& store = store_;
    QPointer<ui::AppHost> host = ui::AppHost::of(this);
    QPointer<QWidget> context = context_ ? context_.data() : this;
    if (host) {
        kit::MyOverlayFields overlay;
        overlay.kind = kit::OverlayKind::Message;
        overlay.text = kit::text(l10n::documents::kCheckingUpdates) + QStringLiteral("...");
        host->loader()->showContent(new kit::MyOverlay(overlay, store));
    }
    UpdateRun run;
    run.context = context.data();
    const UpdateOutcome outcome = co_await updateDocument(run, store, store.read(cells::genericRefObject));
    if (host) host->loader()->hideContent();
    QWidget* shownOver = self ? static_cast<QWidget*>(self) : host.data();
    if (shownOver) {
        using namespace l10n::documents;
        switch (outcome) {
        case UpdateOutcome::AlreadyLatest:
            ui::showSnackBar(shownOver, kit::text(kAlreadyLatest), ui::SnackKind::Nothing);
            break;
        case UpdateOutcome::Updated: ui::showSnackBar(shownOver, kit::text(kUpdated), ui::SnackKind::Success); break;
        case UpdateOutcome::Failed: ui::showSnackBar(shownOver, kit::text(kAnError), ui::SnackKind::Failure); break;
        }
    }
    if (!self) co_return;
    running_ = false;
    closeSheet();
    Q_EMIT finished();
}

QCoro::Task<> DocumentOptionsSheet::openPdf() {
    QPointer<DocumentOptionsSheet> self(this);
    const bool granted = co_await platform::storageGranted();
    if (!self) co_return;
    if (!granted) {
        ui::showSnackBar(this, kit::text(l10n::documents::kPermissionsInSettings), ui::SnackKind::Failure);
        co_return;
    }
    // Over the sheet, which shows again when the viewer closes.
    ui::showSheet(this, new PdfViewer(store_), {.heightFraction = 1.0, .dismissible = false, .closesOnBack = true});
}

QCoro::Task<> DocumentOptionsSheet::share() {
    auto opening = openSharingSheet(prepareShare, kit::Sheet::ShareDocuments, 0, false);
    co_await opening;
}

QCoro::Task<> DocumentOptionsSheet::cancelShare() {
    auto opening = openSharingSheet(prepareCancelShare, kit::Sheet::CancelShareOneDocument, screen_, true);
    co_await opening;
}

// Fills the sharing sheet's cells, closes this sheet and opens that one. The share sheet opens
// even when its recent recipients could not be read; the cancel-share sheet needs the shares.
QCoro::Task<> DocumentOptionsSheet::openSharingSheet(Prepare prepare, kit::Sheet sheet, int screen, bool needsRead) {
    if (running_) co_return;
    running_ = true;
    QPointer<DocumentOptionsSheet> self(this);
    QPointer<QWidget> context = context_;
    state::Store& store = store_;
    const auto document = store.read(cells::genericRefObject);
    const bool read = co_await prepare(store, document);
    if (!self) co_return;
    running_ = false;
    if (!read) ui::showSnackBar(this, kit::text(l10n::documents::kAnError), ui::SnackKind::Failure);
    closeSheet();
    if ((read || !needsRead) && context) kit::openSheet(context, store, sheet, screen);
    Q_EMIT finished();
}

void DocumentOptionsSheet::confirmDelete() {
    using namespace l10n::documents;
    kit::MyDialogFields dialog;
    dialog.dialogNumber = kit::QuestionDialog;
    dialog.title = kit::text(kConfirmation);
    dialog.question = kit::text(kConfirmRemove);
    dialog.info = kit::text(kReimportInfo);
    dialog.leftButtonText = kit::text(kKeep).toUpper();
    dialog.rightButtonText = kit::text(kRemove).toUpper();
    dialog.onLeftPressed = [this] {
        if (!running_ && deleteDialog_) deleteDialog_->dismiss();
    };
    dialog.onRightPressed = [this] { detached(remove()); };
    deleteDialog_ = kit::openDialog(this, store_, dialog);
}

QCoro::Task<> DocumentOptionsSheet::remove() {
    // Further taps wait for this removal's outcome.
    if (running_) co_return;
    running_ = true;
    QPointer<DocumentOptionsSheet> self(this);
    QPointer<ui::Popup> dialog = deleteDialog_;
    QPointer<ui::Popup> sheet = ui::Popup::of(this);
    QPointer<ui::AppHost> host = ui::AppHost::of(this);
    state::Store& store = store_;
    // After a restart only a refused removal is left to tell: it changed nothing.
    const state::StoreGuard alive(&store);
    auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    documents->push_back(store.read(cells::genericRefObject));
    auto removing = removeListDocuments(store, screen_, RemovalSource::OneDocument, std::move(documents));
    const RemovalOutcome outcome = co_await removing;
    // What follows reads no store, only the widgets still there.
    if (!outcome.leftToTell(alive)) co_return;
    if (host)
        ui::showSnackBar(host, kit::text(outcome.text),
                         outcome.success() ? ui::SnackKind::Success : ui::SnackKind::Failure);
    // Exactly the dialog and the sheet of this removal, never what lies under them.
    if (dialog) dialog->dismiss();
    if (!outcome.removed) {
        if (self) running_ = false;
        co_return;
    }
    if (sheet) sheet->dismiss();
    for (int step = 0; host && step < outcome.backSteps; ++step) host->navigator()->maybePop();
}

}  // namespace tw::documents
