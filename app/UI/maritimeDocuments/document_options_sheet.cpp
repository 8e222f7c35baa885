#include "UI/maritimeDocuments/document_options_sheet.h"
#include "utils/app_error.h"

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
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/platform_channels.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/crewDocumentsDetails/crew_documents_details_imp.h"
#include "view_model/crewDocumentsDetailsDetails/crew_documents_details_details_imp.h"
#include "view_model/documentLists/document_sharing.h"
#include "view_model/documentLists/document_update.h"
#include "view_model/maritimeDocuments/maritime_documents_imp.h"
#include "view_model/otherDocuments/other_documents_imp.h"
#include "view_model/shipDocuments/ship_documents_imp.h"
#include "view_model/shipDocumentsDetails/ship_documents_details_imp.h"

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

// What a removal ends with: the message, whether the tab bar toggles, and how many back steps.
struct RemovalOutcome {
    l10n::TextPair text;
    bool success;
    bool toggleTabBar;
    int backSteps;
};

// A crew member without documents is no holder either; the removal does not wait for this.
QCoro::Task<> reloadHolders(state::Store& store) {
    const state::StoreGuard alive(&store);
    try {
        co_await OtherDocumentsImp().getOtherDocumentsBD(store);
        if (alive) store.toggle(cells::refreshFlagOtherDocuments);
    } catch (...) {
        console::printLine(QStringLiteral("Error on getOtherDocumentsBD:") + errorText(std::current_exception()));
    }
}

const bool registered = [] {
    kit::featureServices().sheets[kit::Sheet::DocumentOptions] = [](const kit::MyModalFields& modal, QWidget* context,
                                                                    state::Store& store) -> QWidget* {
        if (modal.screenNumber != 2 && modal.screenNumber != 3 && modal.screenNumber != 4 && modal.screenNumber != 6)
            return nullptr;
        return new DocumentOptionsSheet(modal.screenNumber, context, store);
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

DocumentOptionsSheet::DocumentOptionsSheet(int screen, QWidget* context, state::Store& store, QWidget* parent)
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
    dialog.dialogNumber = 4;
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
    // The sheet, its dialog and host go with the store: after a restart nothing is left to tell.
    const state::StoreGuard alive(&store);
    const int screen = screen_;
    auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    documents->push_back(store.read(cells::genericRefObject));

    bool nothingLeft = false;
    try {
        switch (screen) {
        case 6: nothingLeft = co_await ShipDocumentsDetailsImp().removeDocumentsFromBD(store, documents); break;
        case 3: co_await MaritimeDocumentsImp().removeDocumentsFromBD(documents); break;
        case 4: nothingLeft = co_await OtherDocumentsImp().removeDocumentsFromBD(documents); break;
        default: nothingLeft = co_await CrewDocumentsDetailsDetailsImp().removeDocumentsFromBD(documents); break;
        }
    } catch (...) {
        const char* line = screen == 6   ? "Error removing ship document:"
                           : screen == 3 ? "Error removing maritime document:"
                           : screen == 4 ? "Error removing document:"
                                         : "Error removing crew documents document:";
        console::printLine(QString::fromUtf8(line) + errorText(std::current_exception()));
        if (host)
            ui::showSnackBar(host, kit::text(screen == 6 ? l10n::documents::kNotRemovedShip : l10n::documents::kNotRemoved),
                             ui::SnackKind::Failure);
        if (dialog) dialog->dismiss();
        if (self) running_ = false;
        co_return;
    }
    if (!alive) co_return;

    using namespace l10n::documents;
    if (screen == 6 || screen == 2) DocumentListImp(screen).clearAllItemsChecked(store);
    // The level above (ships, holders, crew members) draws again from its own loader; this list
    // reloads here.
    bool reloaded = true;
    RemovalOutcome outcome{kRemoved, true, false, 1};
    if (nothingLeft && screen != 3) {
        // The ship or holder left without documents leaves its list, which reads them again.
        if (screen == 2) detached(reloadHolders(store));
        bool aboveReloaded = true;
        try {
            if (screen == 6) co_await ShipDocumentsImp().getShipDocumentsBD(store);
            if (screen == 4) co_await OtherDocumentsImp().getOtherDocumentsBD(store);
        } catch (...) {
            aboveReloaded = false;
            console::printLine(QString::fromUtf8(screen == 6 ? "Error on getShipDocumentsBD:" : "Error on getOtherDocumentsBD:") +
                               errorText(std::current_exception()));
        }
        if (!alive) co_return;
        const state::Cell<bool>& above = screen == 6   ? cells::refreshFlagShipDocuments
                                         : screen == 4 ? (aboveReloaded ? cells::refreshFlagOtherDocuments
                                                                        : cells::refreshFlagOtherDocumentsDetails)
                                                       : cells::refreshFlagCrewDocumentsDetails;
        // The holder left every crew with the last document: the crew's members are read again.
        bool crewReloaded = true;
        if (screen == 2) {
            try {
                co_await crew::CrewDocumentsDetailsImp().getCrewmatesBD(store);
            } catch (...) {
                crewReloaded = false;
                console::printLine(QStringLiteral("Error on getCrewmatesBD:") + errorText(std::current_exception()));
            }
            if (!alive) co_return;
        }
        store.toggle(above);
        if (screen == 4) DocumentListImp(screen).clearAllItemsChecked(store);
        outcome = screen == 6    ? RemovalOutcome{aboveReloaded ? kRemovedShip : kRemovedShipReloadFailed, aboveReloaded, true, 2}
                  : screen == 4  ? RemovalOutcome{aboveReloaded ? kRemoved : kRemovedReloadFailed, aboveReloaded, true, 2}
                  : crewReloaded ? RemovalOutcome{kRemovedCrewmate, true, true, 2}
                                 : RemovalOutcome{kRemovedCrewmateReloadFailed, false, true, 2};
    } else {
        try {
            co_await DocumentListImp(screen).loadDocuments(store);
        } catch (...) {
            reloaded = false;
            if (screen == 3)
                console::printLine(QStringLiteral("Error on getMaritimeDocumentsBD:") + errorText(std::current_exception()));
            if (screen == 4)
                console::printLine(QStringLiteral("Error on getOtherDocumentsBD:") + errorText(std::current_exception()));
        }
        if (!alive) co_return;
        kit::BrowsingBinding list{};
        kit::withBrowsingList(screen, [&](const kit::BrowsingBinding& b) { list = b; });
        store.toggle(*list.refreshFlag);
        if (screen == 4 || screen == 3) DocumentListImp(screen).clearAllItemsChecked(store);
        const bool toggles = screen == 2 || (screen == 6 && !reloaded);
        const l10n::TextPair text = screen == 6 ? (reloaded ? kRemovedShipDocument : kRemovedShipDocumentReloadFailed)
                                                : (reloaded ? kRemoved : kRemovedReloadFailed);
        outcome = {text, reloaded, toggles, 1};
    }
    if (outcome.toggleTabBar) BottomNavModelImp().modifyBottNavHidden(store);
    if (host)
        ui::showSnackBar(host, kit::text(outcome.text), outcome.success ? ui::SnackKind::Success : ui::SnackKind::Failure);
    // Exactly the dialog and the sheet of this removal, never what lies under them.
    if (dialog) dialog->dismiss();
    if (sheet) sheet->dismiss();
    for (int step = 0; host && step < outcome.backSteps; ++step) host->navigator()->maybePop();
}

}  // namespace tw::documents
