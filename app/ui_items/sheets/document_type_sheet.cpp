#include "ui_items/sheets/document_type_sheet.h"

#include "l10n/ui_items_texts.h"
#include "model/document_details_model.h"
#include "model/document_import_model.h"
#include "model/general_documents_object.h"
#include "toolkit/popup.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/lists/list_rules.h"
#include "ui_items/look.h"
#include "ui_items/rows/document_type_widget.h"
#include "utils/console.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tw::kit {

namespace {

QString joined(const state::TextList& texts) {
    return QLatin1Char('[') + QStringList(texts->begin(), texts->end()).join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The white bar of Clean and Apply with its neutral5 top border.
class ButtonBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), style::secondaryWhite);
        painter.fillRect(QRect(0, 0, width(), 1), style::neutral5);
    }
};

}  // namespace

DocumentTypeSheet::DocumentTypeSheet(const MyModalFields& fields, state::Store& store, QWidget* parent)
    : QWidget(parent), screen_(fields.screenNumber), store_(store) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, style::modalBackgroundColor);
    setPalette(colours);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, px(8), 0, 0);
    column->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(px(8), 0, px(8), px(8));
    auto* backArrow = new IconButton({.icon = Icon::ArrowBack, .colour = style::neutral2});
    connect(backArrow, &QAbstractButton::clicked, this, &DocumentTypeSheet::back);
    title_ = new MyLabel({.text = text(l10n::kit::kDocumentTypes), .color = style::neutral2, .fontSize = 18,
                          .fontFamily = kSemiBold});
    searchField_ = new QLineEdit;
    searchField_->setFrame(false);
    searchField_->setPlaceholderText(text(l10n::kit::kTypeOfDocument));
    searchField_->setFont(face(kMedium, 16));
    searchField_->setAccessibleName(text(l10n::kit::kTypeOfDocument));
    connect(searchField_, &QLineEdit::textEdited, this, &DocumentTypeSheet::search);
    searchToggle_ = new IconButton({.icon = Icon::Search, .colour = style::neutral2});
    connect(searchToggle_, &QAbstractButton::clicked, this, [this] {
        bool searching = false;
        withDocumentList(screen_, [&](const auto& list) { searching = store_.read(*list.types.searchBool); });
        searching ? closeSearch() : openSearch();
    });
    header->addWidget(backArrow);
    header->addWidget(title_, 1);
    header->addWidget(searchField_, 1);
    header->addWidget(searchToggle_);
    column->addLayout(header);

    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(scroll_, 1);

    buttonBar_ = new ButtonBar;
    auto* buttons = new QHBoxLayout(buttonBar_);
    buttons->setContentsMargins(px(16), px(12), px(16), px(12));
    buttons->setSpacing(px(12));
    auto* cleanButton = new MyButton({.variant = 10, .text = text(l10n::kit::kClean).toUpper(), .onPressed = [this] { clean(); }});
    auto* applyButton = new MyButton({.variant = 0, .text = text(l10n::kit::kApply).toUpper(), .onPressed = [this] { apply(); }});
    for (auto* button : {cleanButton, applyButton}) {
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        buttons->addWidget(button, 1);
    }
    column->addWidget(buttonBar_);

    withDocumentList(screen_, [&](const auto& list) {
        store_.watch(*list.types.searchBool, this, [this] { rebuildHeader(); });
        store_.watch(*list.types.buttonBool, this, [this] { rebuildHeader(); });
        store_.watch(*list.types.refreshFlag, this, [this] { rebuildRows(); });
        store_.watch(*list.types.shown, this, [this] { rebuildRows(); });
    });
    rebuildHeader();
    rebuildRows();
}

QWidget* DocumentTypeSheet::rows() const { return scroll_->widget(); }

void DocumentTypeSheet::rebuildHeader() {
    bool searching = false, showButtons = false;
    withDocumentList(screen_, [&](const auto& list) {
        searching = store_.read(*list.types.searchBool);
        showButtons = store_.read(*list.types.buttonBool);
    });
    title_->setVisible(!searching);
    searchField_->setVisible(searching);
    searchToggle_->setSymbol(searching ? Icon::Close : Icon::Search);
    buttonBar_->setVisible(showButtons);
}

void DocumentTypeSheet::rebuildRows() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    withDocumentList(screen_, [&](const auto& list) {
        const auto shown = store_.read(*list.types.shown);
        const auto ticked = store_.read(*list.types.ticked);
        for (int i = 0; i < int(shown->size()); ++i)
            column->addWidget(new DocumentTypeWidget({.position = i, .screenNumber = screen_, .layout = 1,
                                                      .title = shown->at(i),
                                                      .isChecked = !ticked->empty() && holds(ticked, shown->at(i))},
                                                     store_));
    });
    column->addStretch(1);
    // The old rows may be inside the click that changed the cells: delete them afterwards.
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
    scroll_->setWidget(content);
}

void DocumentTypeSheet::close() {
    if (auto* popup = ui::Popup::of(this)) popup->dismiss();
}

void DocumentTypeSheet::back() {
    withDocumentList(screen_, [&](const auto& list) {
        if (auto model = list.model()) {
            model->clearAllItemsCheckedFlagDocumentTypesFilter(store_);
            model->setSearchBoolDocumentTypesFilterValue(store_, false);
            model->setDocumentTypeTempList(store_, store_.read(*list.types.all));
        }
    });
    close();
}

void DocumentTypeSheet::openSearch() {
    withDocumentList(screen_, [&](const auto& list) {
        if (auto model = list.model()) model->setSearchBoolDocumentTypesFilterValue(store_, true);
    });
    searchField_->setFocus();
}

void DocumentTypeSheet::closeSearch() {
    // The closed search shows all types, so its field must not keep a query it no longer applies.
    searchField_->clear();
    withDocumentList(screen_, [&](const auto& list) {
        if (auto model = list.model()) {
            model->setSearchBoolDocumentTypesFilterValue(store_, false);
            model->setDocumentTypeTempList(store_, store_.read(*list.types.all));
        }
    });
}

void DocumentTypeSheet::search(const QString& query) {
    withDocumentList(screen_, [&](const auto& list) {
        auto model = list.model();
        if (!model) return;
        const auto all = store_.read(*list.types.all);
        const auto matches = matchingTypes(all, query);
        model->setDocumentTypeTempList(store_, query.isEmpty() ? all : matches);
        console::printLine(QStringLiteral("Searching ") + QString::fromUtf8(list.typeWords) +
                           QStringLiteral(" document types"));
        console::printLine(QStringLiteral("Sugestoes: ") + joined(matches));
    });
}

void DocumentTypeSheet::clean() {
    withDocumentList(screen_, [&](const auto& list) {
        auto model = list.model();
        if (!model) return;
        model->clearAllItemsCheckedFlagDocumentTypesFilter(store_);
        // Only the browsed lists of the tabs have a three-state button; the others show all rows.
        using Row = typename std::decay_t<decltype(list)>::RowType;
        if constexpr (std::is_same_v<Row, GeneralDocumentsObject>)
            if (list.inTab()) return showRowsByOwnershipAndClearTicks(store_, list);
        model->setTempList(store_, store_.read(*list.full));
    });
    close();
}

void DocumentTypeSheet::apply() {
    withDocumentList(screen_, [&](const auto& list) {
        auto model = list.model();
        if (!model) return;
        model->setTempList(store_, rowsOfTypes(store_.read(*list.full), store_.read(*list.types.ticked)));
        model->setDocumentTypeTempList(store_, store_.read(*list.types.all));
    });
    close();
}

}  // namespace tw::kit
