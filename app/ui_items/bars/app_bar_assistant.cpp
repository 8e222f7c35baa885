#include "ui_items/bars/app_bar_assistant.h"

#include "l10n/ui_items_texts.h"
#include "state/global_cells.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/lists/list_screen.h"
#include "ui_items/look.h"
#include "ui_items/services/feature_services.h"
#include "utils/console.h"
#include "utils/detached.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace tw::kit {

namespace {

const QColor kRule(0, 0, 0, 76);

QLabel* magnifier(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(iconPixmap(Icon::Search, style::neutral4, px(24)));
    label->setAccessibleName(iconName(Icon::Search));
    return label;
}

}  // namespace

Icon stateButtonSymbol(int barNumber, int value) {
    switch (barNumber) {
    case TypesAndThreeStateBar: return value == 0 ? Icon::Document : value == 1 ? Icon::HeartOutline : Icon::Group;
    case TypesAndVisibilityBar: return value == 0 ? Icon::Eye : Icon::EyeOff;
    case SearchAndFilterBar: return value == 0 ? Icon::Briefcase : value == 1 ? Icon::Building : Icon::Group;
    default: return Icon::None;
    }
}

std::optional<Sheet> filterSheetFor(int barNumber, int screenNumber) {
    switch (barNumber) {
    case TypesAndFilterBar:
        if (screenNumber == OwnDocumentsList || screenNumber == HolderDocumentsList) return Sheet::ListFilter;
        if (screenNumber == DocumentsToImportList) return Sheet::ImportFilter;
        if (screenNumber >= DocumentsToUpdateList && screenNumber <= DocumentsInvalidList)
            return Sheet::SynchronisationFilter;
        return std::nullopt;
    case TypesAndThreeStateBar:
        if (screenNumber == CrewMemberDocumentsList || screenNumber == HolderDocumentsList ||
            screenNumber == ShipDocumentsList)
            return Sheet::ListFilter;
        return std::nullopt;
    case TypesAndVisibilityBar: return Sheet::ImportFilter;
    case SearchAndFilterBar:
        if (screenNumber == RequestsList) return Sheet::RequestFilter;
        return std::nullopt;
    default: return std::nullopt;
    }
}

bool titleOpensTypes(int barNumber, int screenNumber) {
    switch (barNumber) {
    case TypesAndFilterBar:
        return screenNumber == OwnDocumentsList || screenNumber == HolderDocumentsList ||
               (screenNumber >= DocumentsToImportList && screenNumber <= DocumentsInvalidList);
    case TypesAndThreeStateBar:
        return screenNumber == CrewMemberDocumentsList || screenNumber == HolderDocumentsList ||
               screenNumber == ShipDocumentsList;
    case TypesAndVisibilityBar: return screenNumber == DocumentsToImportList;
    default: return false;
    }
}

AppBarAssistant::AppBarAssistant(AppBarAssistantFields fields, state::Store& store, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)), store_(store) {
    if (isEmptyBar()) {
        hide();
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        return;
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    build();
    retranslate();
    connect(&LanguageState::instance(), &LanguageState::changed, this, &AppBarAssistant::retranslate);
}

void AppBarAssistant::retranslate() {
    if (search_) followHint();
    if (!title_) return;
    title_->setText(text(barNumber() == CommunicationsBar ? l10n::kit::kCommunications : l10n::kit::kDocumentTypes));
    if (barNumber() != CommunicationsBar) title_->setAccessibleDescription(text(l10n::kit::kTypeOfDocument));
}

int AppBarAssistant::barNumber() const {
    return fields_.barNumber >= SearchBar && fields_.barNumber <= CommunicationsBar ? fields_.barNumber : 0;
}

QSize AppBarAssistant::sizeHint() const { return isEmptyBar() ? QSize(0, 0) : QSize(px(360), px(60)); }

void AppBarAssistant::build() {
    const int bar = barNumber();
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(px(16), 0, px(8), 0);
    row->setSpacing(px(8));
    if (bar != CommunicationsBar) row->addWidget(magnifier(this));

    if (bar == SearchBar || bar == SearchAndFilterBar || bar == CrewSearchBar) {
        search_ = new QLineEdit(this);
        search_->setFrame(false);
        search_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
        search_->setFont(face(kRegular, 16));
        QPalette colours = search_->palette();
        colours.setColor(QPalette::Text, style::neutral4);
        colours.setColor(QPalette::PlaceholderText, style::neutral4);
        search_->setPalette(colours);
        connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (fields_.onSearch) fields_.onSearch(text);
        });
        row->addWidget(search_, 1);
        if (bar == SearchBar) store_.watch(cells::appLayer, this, [this] { followHint(); });
    } else {
        title_ = new QLabel(this);
        title_->setTextFormat(Qt::PlainText);
        title_->setFont(face(kRegular, 16));
        QPalette colours = title_->palette();
        colours.setColor(QPalette::WindowText, style::neutral4);
        title_->setPalette(colours);
        row->addWidget(title_, 1);
        if (bar != CommunicationsBar) {
            title_->setCursor(Qt::PointingHandCursor);
            title_->setFocusPolicy(Qt::StrongFocus);
            title_->installEventFilter(this);
        }
    }

    const bool hasStateButton = bar == TypesAndThreeStateBar || bar == TypesAndVisibilityBar ||
                                (bar == SearchAndFilterBar && fields_.screenNumber == HolderDocumentsList);
    if (hasStateButton) {
        state_ = new MyButton({.variant = ButtonVariant::IconOutlined,
                               .icon = Icon::Document,
                               .onPressed =
                                   [this] {
                                       if (fields_.onFilterButton) fields_.onFilterButton();
                                   }},
                              &store_, this);
        row->addWidget(state_);
        followStateCell();
        if (fields_.filterButtonCell) store_.watch(*fields_.filterButtonCell, this, [this] { followStateCell(); });
    }
    if (bar == CrewSearchBar) {
        add_ =
            new MyButton({.variant = ButtonVariant::IconRound, .icon = Icon::Plus, .onPressed = [this] { tapAdd(); }},
                         &store_, this);
        row->addWidget(add_);
    } else if (bar == CommunicationsBar) {
        filter_ = new MyButton({.variant = ButtonVariant::IconOutlined, .icon = Icon::Filter}, &store_, this);
        row->addWidget(filter_);
    } else if (bar != SearchBar && !(bar == SearchAndFilterBar && fields_.screenNumber == HolderDocumentsList)) {
        filter_ = new MyButton(
            {.variant = ButtonVariant::IconOutlined, .icon = Icon::Filter, .onPressed = [this] { tapFilter(); }},
            &store_, this);
        row->addWidget(filter_);
    }
}

void AppBarAssistant::followHint() {
    const int bar = barNumber();
    QString hint;
    if (bar == SearchBar) hint = text(store_.read(cells::appLayer) == 1 ? l10n::kit::kNameOrNif : l10n::kit::kShipId);
    else if (bar == SearchAndFilterBar)
        hint = fields_.screenNumber == RequestsList ? text(l10n::kit::kRequestNumber) : QStringLiteral("NIF");
    else hint = text(l10n::kit::kShipOrCrew);
    search_->setPlaceholderText(hint);
    search_->setAccessibleName(hint);
}

void AppBarAssistant::followStateCell() {
    const int value = fields_.filterButtonCell ? store_.read(*fields_.filterButtonCell) : 0;
    state_->setSymbol(stateButtonSymbol(barNumber(), value));
}

void AppBarAssistant::tapTitle() {
    const int bar = barNumber();
    if (bar == TypesAndFilterBar) console::printLine(QStringLiteral("value of text"));
    if (!titleOpensTypes(bar, fields_.screenNumber)) return;
    console::printLine(QStringLiteral("case ") + QString::number(fields_.screenNumber));
    openSheet(this, store_, Sheet::DocumentTypes, fields_.screenNumber);
}

void AppBarAssistant::tapFilter() {
    const std::optional<Sheet> sheet = filterSheetFor(barNumber(), fields_.screenNumber);
    if (!sheet) return;
    if (sheet == Sheet::RequestFilter) console::printLine(QStringLiteral("case 5"));
    openSheet(this, store_, *sheet, sheet == Sheet::ImportFilter ? DocumentsToImportList : fields_.screenNumber);
}

void AppBarAssistant::tapAdd() {
    if (fields_.screenNumber != CrewMemberDocumentsList) return;
    openSheet(this, store_, Sheet::Crew, CrewMemberDocumentsList);
    const FeatureServices& services = featureServices();
    if (services.setCrewDocumentsAddCrewModalState)
        services.setCrewDocumentsAddCrewModalState(store_, QStringLiteral("create"));
    if (services.getMaritimesBD) detached(services.getMaritimesBD(store_));
}

void AppBarAssistant::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), style::secondaryLightBlue);
    const int rule = px(1);
    painter.fillRect(QRect(0, height() - rule, width(), rule), kRule);
}

bool AppBarAssistant::eventFilter(QObject* watched, QEvent* event) {
    if (watched == title_) {
        const bool click =
            event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        const bool key =
            event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space);
        if (click || key) {
            tapTitle();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tw::kit
