#include "UI/sharing/share_results_dialog.h"

#include "UI/sharing/share_route.h"
#include "UI/sharing/sheet_parts.h"
#include "l10n/sharing_texts.h"
#include "model/shared_documents_results_object.h"
#include "state/all_cells.h"
#include "state/coalesced_update.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/look.h"
#include "ui_items/services/feature_services.h"
#include "utils/convert.h"
#include "view_model/bottomNavigation/bottom_nav_model_imp.h"
#include "view_model/documentLists/document_list_imp.h"
#include "view_model/sharing/cancel_share_documents_modal_model.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace tw::sharing_ui {

namespace {

namespace texts = l10n::sharing;

const bool registered = [] {
    kit::featureServices().dialogs[kShareResultsDialog] = [](const kit::MyDialogFields& fields, QWidget* context,
                                                             state::Store& store) -> QWidget* {
        return new ShareResultsDialog(fields, context, store);
    };
    return true;
}();

QWidget* resultLine(const NifSharedWithObject& result) {
    auto* line = new QWidget;
    auto* column = new QVBoxLayout(line);
    column->setContentsMargins(0, 0, 0, kit::px(15));
    column->setSpacing(0);
    column->addWidget(new kit::MyLabel({.text = MyConvert::formatNif(result.nif),
                                        .color = style::primaryDarkBlue,
                                        .fontSize = 16,
                                        .fontFamily = kit::kSemiBold}));
    column->addSpacing(kit::px(10));
    column->addWidget(new kit::MyLabel(
        {.text = result.resultText, .color = style::primaryDarkBlue, .fontSize = 14, .fontFamily = kit::kMedium}));
    auto* rule = new QHBoxLayout;
    rule->setSpacing(0);
    auto* stroke = new QWidget;
    stroke->setFixedHeight(1);
    stroke->setAutoFillBackground(true);
    QPalette colours = stroke->palette();
    colours.setColor(QPalette::Window, style::neutral6);
    stroke->setPalette(colours);
    rule->addWidget(stroke, 1, Qt::AlignBottom);
    auto* mark = new LinePainter(QColor::fromRgba(result.resultColor));
    rule->addWidget(mark, 0, Qt::AlignBottom);
    column->addLayout(rule);
    column->addSpacing(kit::px(7));
    line->setAccessibleName(result.nif + u' ' + result.resultText);
    return line;
}

}  // namespace

LinePainter::LinePainter(const QColor& shapeColor, QWidget* parent) : QWidget(parent), shapeColor_(shapeColor) {
    setFixedSize(sizeHint());
}

QSize LinePainter::sizeHint() const { return {kit::px(20), kit::px(20)}; }

void LinePainter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.moveTo(0, height());
    path.lineTo(width(), 0);
    path.lineTo(width(), height());
    path.closeSubpath();
    painter.fillPath(path, shapeColor_);
}

ShareResultsDialog::ShareResultsDialog(kit::MyDialogFields fields, QWidget* pinScreen, state::Store& store,
                                       QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)), pinScreen_(pinScreen), store_(store) {
    setObjectName(QStringLiteral("ShareResultsDialog"));
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, style::secondaryWhite);
    setPalette(colours);
    setMinimumWidth(kit::px(300));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(kit::px(24), kit::px(20), kit::px(24), 0);
    close_ = new kit::IconButton({.icon = kit::Icon::Close, .colour = style::neutral2, .iconUnits = 24});
    close_->setAccessibleName(kit::text(texts::kClose));
    connect(close_, &QAbstractButton::clicked, this, [this] { close(); });
    auto* update = new state::CoalescedUpdate(this, [this] { rebuild(); });
    store.watch(cells::refreshFlagDocumentsShareModal, this, [update] { update->request(); });
    store.watch(cells::listOfSharedDocumentsResults, this, [update] { update->request(); });
    store.watch(cells::listOfSharedDocumentsResultsIndex, this, [update] { update->request(); });
    rebuild();
}

void ShareResultsDialog::rebuild() {
    const auto& results = store_.read(cells::listOfSharedDocumentsResults);
    const int count = int(results->size());
    const int index = std::clamp(store_.read(cells::listOfSharedDocumentsResultsIndex), 0, std::max(count - 1, 0));
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kit::px(12));

    auto* title = new QHBoxLayout;
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    const QString docNum = count > 0 ? results->at(size_t(index))->docNum : QString();
    names->addWidget(new kit::MyLabel({.text = kit::text(texts::kDocNumber),
                                       .color = style::neutral1,
                                       .fontSize = 20,
                                       .fontFamily = kit::kSemiBold}));
    names->addWidget(
        new kit::MyLabel({.text = docNum, .color = style::neutral1, .fontSize = 15, .fontFamily = kit::kMedium}));
    title->addLayout(names, 1);
    column->addLayout(title);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lines = new QWidget;
    auto* linesColumn = new QVBoxLayout(lines);
    linesColumn->setContentsMargins(0, 0, kit::px(8), 0);
    if (count > 0)
        for (const auto& result : results->at(size_t(index))->nifResults) linesColumn->addWidget(resultLine(*result));
    linesColumn->addStretch(1);
    lines->setAutoFillBackground(true);
    lines->setPalette(palette());
    scroll->setWidget(lines);
    scroll->setMinimumHeight(kit::px(220));
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(kit::px(5), 0, kit::px(5), 0);
    const bool hasPrevious = index > 0;
    const bool hasNext = index < count - 1;
    if (hasPrevious)
        buttons->addWidget(new kit::MyButton({.variant = kit::ButtonVariant::DarkText,
                                              .text = kit::text(texts::kPrevious).toUpper(),
                                              .onPressed = fields_.onLeftPressed}));
    buttons->addStretch(1);
    if (hasNext)
        buttons->addWidget(new kit::MyButton({.variant = kit::ButtonVariant::Filled,
                                              .text = kit::text(texts::kNext).toUpper(),
                                              .onPressed = fields_.onRightPressed}));
    column->addLayout(buttons);
    column->addSpacing(kit::px(20));

    if (page_) {
        // The old page may hold the pressed button.
        page_->hide();
        page_->deleteLater();
        delete column_->takeAt(0);
    }
    page_ = page;
    column_->insertWidget(0, page_);
    // The close icon sits at the right of the title, above the page.
    close_->setParent(page_);
    title->addWidget(close_, 0, Qt::AlignTop);
    close_->show();
}

void ShareResultsDialog::close() {
    if (closed_) return;
    closed_ = true;
    const auto pair = store_.read(cells::shareRevokeStateArray);
    const bool revoke = !pair->empty() && pair->at(0) != 0;
    const bool single = pair->size() > 1 && pair->at(1) != 0;
    if (revoke) {
        if (single)
            sharing::CancelShareDocumentsModalModelImp().clearAllItemsCheckedFlagCancelDocumentsShareModal(store_);
        else
            sharing::CancelShareSeveralDocumentsModalModelImp()
                .clearAllItemsCheckedFlagCancelSeveralDocumentsShareModal(store_);
    } else {
        sharing::ShareDocumentsModalModelImp model;
        model.clearAllItemsCheckedFlagDocumentsShareModal(store_);
        model.setInfoBoxBool(store_, true);
        model.resetTextFormFields(store_);
    }
    if (!single) {
        for (int screen : {3, 4, 2, 6}) documents::DocumentListImp(screen).clearAllItemsChecked(store_);
        // The bar of selected documents gives the place back to the tab bar.
        if (store_.read(cells::isBottNavHidden)) BottomNavModelImp().modifyBottNavHidden(store_);
    }
    QPointer<QWidget> pinScreen = pinScreen_;
    closePopupOf(this);
    if (pinScreen) closeShareRoute(pinScreen);
}

}  // namespace tw::sharing_ui
