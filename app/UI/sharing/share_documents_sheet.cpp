#include "UI/sharing/share_documents_sheet.h"

#include "UI/sharing/share_route.h"
#include "UI/sharing/sheet_parts.h"
#include "l10n/sharing_texts.h"
#include "state/all_cells.h"
#include "state/coalesced_update.h"
#include "toolkit/popup.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/dispatch/my_dialog.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/form/my_text_form_field.h"
#include "ui_items/look.h"
#include "ui_items/services/choice_row_services.h"
#include "ui_items/services/feature_services.h"
#include "ui_items/sheets/foot_bar.h"
#include "ui_items/sheets/search_sheet.h"
#include "utils/console.h"
#include "view_model/confirmPin/confirm_pin_model.h"
#include "view_model/sharing/share_documents_modal_model.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include <memory>

namespace tw::sharing_ui {

namespace {

namespace texts = l10n::sharing;
using sharing::ShareDocumentsModalModelImp;

const bool registered = [] {
    kit::featureServices().sheets[kit::Sheet::ShareDocuments] = [](const kit::MyModalFields&, QWidget*,
                                                                   state::Store& store) -> QWidget* {
        return new ShareDocumentsSheet(store);
    };
    kit::featureServices().addToListOfNifsToBeShared = [](state::Store& store, const QString& nif) {
        ShareDocumentsModalModelImp().addToListOfNifsToBeShared(store, nif);
    };
    kit::choiceRowServices().shareRecipients = {
        [](state::Store& store, const std::shared_ptr<PersonObject>& person) {
            ShareDocumentsModalModelImp().addItemCheckedFlagDocumentsShareModal(store, person);
        },
        [](state::Store& store, const std::shared_ptr<PersonObject>& person) {
            ShareDocumentsModalModelImp().deleteItemCheckedFlagDocumentsShareModal(store, person);
        }};
    return true;
}();

}  // namespace

ShareDocumentsSheet::ShareDocumentsSheet(state::Store& store, QWidget* parent) : QWidget(parent), store_(store) {
    setObjectName(QStringLiteral("ShareDocumentsSheet"));
    style::fillBackground(this, style::modalBackgroundColor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, kit::px(8), 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(kit::px(16), 0, kit::px(8), kit::px(8));
    header->addWidget(
        new kit::MyLabel(
            {.text = kit::text(texts::kUsers), .color = style::neutral2, .fontSize = 18, .fontFamily = kit::kSemiBold}),
        1);
    auto* close = new kit::IconButton({.icon = kit::Icon::Close, .colour = style::neutral2});
    close->setAccessibleName(kit::text(texts::kClose));
    connect(close, &QAbstractButton::clicked, this, [this] { closeSheet(); });
    header->addWidget(close);
    column->addLayout(header);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(scroll_, 1);
    footSlot_ = new QVBoxLayout;
    footSlot_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(footSlot_);

    auto* update = new state::CoalescedUpdate(this, [this] { rebuild(); });
    const auto request = [update] { update->request(); };
    store.watch(cells::refreshFlagDocumentsShareModal, this, request);
    store.watch(cells::listExpansionPanelsDocumentsShareModal, this, request);
    store.watch(cells::numberOfTextFormFields, this, request);
    store.watch(cells::buttonBoolDocumentsShareModal, this, request);
    store.watch(cells::infoBoxBoolDocumentsShareModal, this, request);
    rebuild();
}

void ShareDocumentsSheet::rebuild() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, kit::px(16));
    column->setSpacing(kit::px(8));
    form_ = nullptr;
    const auto panels = store_.read(cells::listExpansionPanelsDocumentsShareModal);
    for (int i = 0; i < int(panels->size()); ++i) {
        const auto& panel = panels->at(size_t(i));
        auto* header = new PanelHeader(panel->title, QString(), panel->isExpanded);
        connect(header, &QAbstractButton::clicked, this,
                [this, i] { ShareDocumentsModalModelImp().setDocumentsShareModalExpansionPanelBool(store_, i); });
        column->addWidget(header);
        QWidget* body = panel->detail == u"1" ? recentPanel(i) : nifPanel(i);
        // The form stays while its panel is closed, so that Share still reads its fields.
        body->setVisible(panel->isExpanded);
        column->addWidget(body);
    }
    column->addStretch(1);
    kit::replaceRows(scroll_, content);

    if (foot_) {
        foot_->hide();
        foot_->deleteLater();
        foot_ = nullptr;
    }
    const int fields = store_.read(cells::numberOfTextFormFields);
    if (store_.read(cells::buttonBoolDocumentsShareModal) || fields > 0) {
        const int count = int(store_.read(cells::listItemsCheckedDocumentsShareModal)->size()) + fields;
        foot_ = kit::makeFootBar(
            {kit::text(texts::kCancel), [this] { cancel(); }, kit::ButtonVariant::Outlined},
            {kit::text(texts::kShare) + QStringLiteral(" (") + QString::number(count) + u')', [this] { share(); }});
        footSlot_->addWidget(foot_);
    }
    // The fields are new: their error texts follow the values they now hold.
    if (form_ && store_.read(cells::validatorBoolDocumentsShareModal)) kit::validateForm(form_);
    if (form_ && focusField_ >= 0) {
        const auto fieldsShown = form_->findChildren<kit::MyTextFormField*>();
        if (focusField_ < int(fieldsShown.size()))
            fieldsShown.at(focusField_)->editor()->setFocus(Qt::OtherFocusReason);
        focusField_ = -1;
    }
}

QWidget* ShareDocumentsSheet::recentPanel(int index) {
    const auto panel = store_.read(cells::listExpansionPanelsDocumentsShareModal)->at(size_t(index));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (panel->persons.isEmpty()) {
        auto* none = new kit::MyLabel({.text = kit::text(texts::kNoRecentUsers),
                                       .color = style::neutral5,
                                       .fontSize = 14,
                                       .fontFamily = kit::kMedium});
        column->setContentsMargins(kit::px(16), kit::px(8), kit::px(16), kit::px(8));
        column->addWidget(none);
        return body;
    }
    const auto ticked = store_.read(cells::listItemsCheckedDocumentsShareModal);
    const bool allTicked = int(ticked->size()) == int(panel->persons.size());
    const auto persons = panel->persons;
    column->addWidget(link(kit::text(allTicked ? texts::kUnselectAll : texts::kSelectAll),
                           [this, allTicked, persons] {
                               ShareDocumentsModalModelImp model;
                               if (allTicked) model.clearAllItemsCheckedFlagDocumentsShareModal(store_);
                               else model.addAllItemsCheckedFlagDocumentsShareModal(store_, persons);
                           }),
                      0, Qt::AlignRight);
    addPersonRows(column, store_, persons, ticked, 0);
    return body;
}

QWidget* ShareDocumentsSheet::nifPanel(int) {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kit::px(16), kit::px(8), kit::px(16), kit::px(8));
    form_ = new QWidget;
    form_->setObjectName(QStringLiteral("formKeyMyModal"));
    auto* fields = new QVBoxLayout(form_);
    fields->setContentsMargins(0, 0, 0, 0);
    const int count = store_.read(cells::numberOfTextFormFields);
    const auto controllers = store_.read(cells::textFieldControllersList);
    for (int i = 0; i < count && i < int(controllers->size()); ++i) {
        auto* row = new QHBoxLayout;
        row->addWidget(new kit::MyTextFormField({.variant = kit::NifField,
                                                 .labelText = kit::text(texts::kNif),
                                                 .hintText = kit::text(texts::kEnterNif),
                                                 .keyboardType = kit::KeyboardType::Number,
                                                 .controller = controllers->at(size_t(i))},
                                                store_, form_),
                       1);
        auto* remove = new kit::IconButton({.icon = kit::Icon::Close, .colour = style::warningRed});
        remove->setAccessibleName(kit::text(texts::kRemoveNif) + u' ' + QString::number(i + 1));
        connect(remove, &QAbstractButton::clicked, this, [this, i] { removeField(i); });
        row->addWidget(remove, 0, Qt::AlignVCenter);
        fields->addLayout(row);
    }
    column->addWidget(form_);
    if (count < sharing::kMaxNifFields)
        column->addWidget(link(
                              kit::text(texts::kAddUser), [this] { addField(); }, kit::Icon::Plus),
                          0, Qt::AlignLeft);
    if (store_.read(cells::infoBoxBoolDocumentsShareModal)) {
        auto* hint = new QWidget;
        hint->setAutoFillBackground(true);
        QPalette colours = hint->palette();
        colours.setColor(QPalette::Window, style::secondaryWhite);
        hint->setPalette(colours);
        auto* line = new QHBoxLayout(hint);
        auto* info = new QLabel;
        info->setPixmap(kit::iconPixmap(kit::Icon::Document, style::primaryBlue, kit::px(20)));
        line->addWidget(info);
        line->addWidget(new kit::MyLabel({.text = kit::text(texts::kAddUsersHint),
                                          .color = style::neutral2,
                                          .fontSize = 14,
                                          .fontFamily = kit::kMedium}),
                        1);
        auto* hide = new kit::IconButton({.icon = kit::Icon::Close, .colour = style::neutral5, .iconUnits = 16});
        hide->setAccessibleName(kit::text(texts::kHideHint));
        connect(hide, &QAbstractButton::clicked, this,
                [this] { ShareDocumentsModalModelImp().setInfoBoxBool(store_, false); });
        line->addWidget(hide);
        column->addWidget(hint);
    }
    return body;
}

void ShareDocumentsSheet::closeSheet() {
    ShareDocumentsModalModelImp model;
    model.clearAllItemsCheckedFlagDocumentsShareModal(store_);
    model.setInfoBoxBool(store_, true);
    model.resetTextFormFields(store_);
    closePopupOf(this);
}

void ShareDocumentsSheet::cancel() {
    ShareDocumentsModalModelImp model;
    model.clearAllItemsCheckedFlagDocumentsShareModal(store_);
    model.resetTextFormFields(store_);
    model.setInfoBoxBool(store_, true);
}

void ShareDocumentsSheet::addField() {
    focusField_ = store_.read(cells::numberOfTextFormFields);
    ShareDocumentsModalModelImp().incrementNumberOfTextFormFields(store_);
}

void ShareDocumentsSheet::removeField(int index) {
    ShareDocumentsModalModelImp model;
    model.reorganizeTextEditingControllersValues(store_, index);
    model.decrementNumberOfTextFormFields(store_);
    console::printLine(QStringLiteral("Deleting field ") + QString::number(index));
}

void ShareDocumentsSheet::share() {
    if (!form_ || !kit::validateForm(form_)) {
        ShareDocumentsModalModelImp().setValidatorBool(store_, true);
        // The errors are shown where the user can see them.
        const auto panels = store_.read(cells::listExpansionPanelsDocumentsShareModal);
        for (int i = 0; i < int(panels->size()); ++i)
            if (panels->at(size_t(i))->detail != u"1" && !panels->at(size_t(i))->isExpanded)
                ShareDocumentsModalModelImp().setDocumentsShareModalExpansionPanelBool(store_, i);
        return;
    }
    QPointer<ShareDocumentsSheet> self(this);
    askConfirmation(this, store_, texts::kConfirmShare, texts::kStopSharingInfo, texts::kCancel, texts::kShare,
                    [self](const Confirmation& confirmation) {
                        if (!self || !*confirmation) return;
                        confirm_pin::ConfirmPinImp().setIndex(self->store_, confirm_pin::kShareOrRevokeIndex);
                        (*confirmation)->dismiss();
                        self->askMayShareOn();
                    });
}

void ShareDocumentsSheet::askMayShareOn() {
    kit::MyDialogFields dialog;
    dialog.dialogNumber = 4;
    dialog.title = kit::text(texts::kWarning);
    dialog.question = kit::text(texts::kMayShareOn);
    dialog.info = QString();
    dialog.leftButtonText = kit::text(texts::kForbid);
    dialog.rightButtonText = kit::text(texts::kAllow);
    auto question = std::make_shared<QPointer<ui::Popup>>();
    // One answer opens one Confirm PIN screen; after its back arrow the question can be answered again.
    auto pinPage = std::make_shared<QPointer<ui::Popup>>();
    QPointer<ShareDocumentsSheet> self(this);
    dialog.onLeftPressed = [self, question, pinPage] {
        if (self && *question && !*pinPage) *pinPage = self->collectAndConfirm(false, *question);
    };
    dialog.onRightPressed = [self, question, pinPage] {
        if (self && *question && !*pinPage) *pinPage = self->collectAndConfirm(true, *question);
    };
    *question = kit::openDialog(this, store_, dialog);
}

ui::Popup* ShareDocumentsSheet::collectAndConfirm(bool mayShareOn, ui::Popup* question) {
    ShareDocumentsModalModelImp model;
    model.clearListOfNifsToBeShared(store_);
    model.setMayBeSharedBool(store_, mayShareOn);
    for (const auto& person : *store_.read(cells::listItemsCheckedDocumentsShareModal))
        model.addToListOfNifsToBeShared(store_, person->nif);
    if (form_) kit::saveForm(form_);
    return pushConfirmPin(this, question, store_);
}

}  // namespace tw::sharing_ui
