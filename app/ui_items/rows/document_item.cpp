/*
 * Draws and handles the rows of record lists. The free functions decide a row's layout, check box,
 * trailing icon, dot colour and shared-state look. tickDocumentRow sends a check box tick to the
 * matching ticked list in the store and prints that list to the console. DocumentItem is the
 * widget form of a row: its paintEvent draws through the static paintRow, which list delegates can
 * also call. A mouse release goes to toggle, the menu or press, depending on where it lands.
 * Drawing and hit testing both take the check box geometry from checkBoxRectIn, so the two always
 * agree.
 */
#include "ui_items/rows/document_item.h"

#include "l10n/ui_items_texts.h"
#include "model/communication.h"
#include "model/doc_titulares.h"
#include "model/document_details_model.h"
#include "model/document_import_model.h"
#include "model/general_documents_object.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/lists/list_rules.h"
#include "ui_items/look.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace tw::kit {

// Only numbers in the closed range DocumentRow..OwnDocumentRow are kept. Any other number, such as
// -1, comes back as CommunicationRow, so every later switch sees a layout it knows.
int rowLayout(int layout) { return layout >= DocumentRow && layout <= OwnDocumentRow ? layout : CommunicationRow; }

bool rowHasCheckBox(const DocumentItemFields& fields) {
    const int layout = rowLayout(fields.layout);
    // A communication row has a check box only while statusFlag is false, which is the state
    // paintRow labels as pending.
    if (layout == CommunicationRow) return !fields.statusFlag;
    // Every other layout, such as RequestRow and the tile rows, has no check box.
    return layout == DocumentRow || layout == NameAndDateRow || layout == SynchronisationRow ||
           layout == OwnDocumentRow;
}

Trailing rowTrailing(const DocumentItemFields& fields) {
    if (rowLayout(fields.layout) != TileRow) return Trailing::None;
    // Only tile rows get a trailing icon, and only on row numbers 0 and 1.
    return fields.rowNumber == 0 ? Trailing::Menu : fields.rowNumber == 1 ? Trailing::Arrow : Trailing::None;
}

QColor updateStateColour(std::optional<int> updateState) {
    // An empty optional equals neither 1 nor 2, so a row with no update state gets the green dot.
    if (updateState == 1) return style::warningRed;
    if (updateState == 2) return style::warningYellow;
    return style::warningGreen;
}

SharedStateLook sharedStateLook(std::optional<int> sharedState) {
    // An empty optional reads as 3, so it gets the NoEntry look of the default branch, like any
    // value outside 0..2.
    switch (sharedState.value_or(3)) {
    case 0: return {Icon::None, QString()};
    case 1: return {Icon::Share, text(l10n::kit::kShared)};
    case 2: return {Icon::Group, text(l10n::kit::kSharedBy3rdParties)};
    default: return {Icon::NoEntry, text(l10n::kit::kForbiddenSharing)};
    }
}

QString firstTenCharacters(const QString& text) { return text.left(10); }

QString firstHolderName(const DocumentDetailsModel& document) {
    // A missing list, an empty list or a null first entry each give an empty text instead of a
    // dereference.
    if (!document.docTitulares || document.docTitulares->isEmpty() || !document.docTitulares->first()) return QString();
    return document.docTitulares->first()->titNome;
}

namespace {

// Which rows each layout's check box serves.
bool layoutServes(int layout, int rowNumber) {
    // The lists each check box layout may tick. tickDocumentRow drops any layout and list pair not
    // named here, for example a NameAndDateRow on a list other than DocumentsToImportList.
    switch (layout) {
    case DocumentRow:
        return rowNumber == CrewMemberDocumentsList || rowNumber == HolderDocumentsList ||
               rowNumber == ShipDocumentsList;
    case OwnDocumentRow: return rowNumber == OwnDocumentsList;
    case NameAndDateRow: return rowNumber == DocumentsToImportList;
    case SynchronisationRow:
        return rowNumber == DocumentsToUpdateList || rowNumber == DocumentsSharedList ||
               rowNumber == DocumentsInvalidList;
    case CommunicationRow: return rowNumber == CommunicationsList;
    default: return false;
    }
}

// Only the prefix of the console line printed after a tick. A DocumentRow or OwnDocumentRow on any
// list outside the three named falls to the last text.
QString tickedLinePrefix(int layout, int rowNumber) {
    switch (layout) {
    case DocumentRow:
    case OwnDocumentRow:
        return rowNumber == CrewMemberDocumentsList ? QStringLiteral("List 2: ")
               : rowNumber == HolderDocumentsList   ? QStringLiteral("List 4: ")
               : rowNumber == ShipDocumentsList     ? QStringLiteral("List 6 : ")
                                                    : QStringLiteral("List 3: ");
    case SynchronisationRow: return QStringLiteral("List: ");
    default: return QStringLiteral("List : ");
    }
}

// Reads the shown communications first. If the position is out of range or no communications model
// factory is set, the tick does nothing. Each tick makes a fresh model from the factory.
void tickCommunication(state::Store& store, int position) {
    const auto shown = store.read(cells::tempListConsultCommunications);
    const auto& factory = listViewModels().communications;
    if (position < 0 || position >= int(shown->size()) || !factory) return;
    const auto row = shown->at(position);
    auto model = factory();
    // The row is removed when it is already ticked and added otherwise, so repeated ticks
    // alternate.
    if (holds(store.read(cells::listItemsCheckedConsultCommunications), row)) model->deleteItemChecked(store, row);
    else model->addItemChecked(store, row);
}

// Joins the communicationType of each ticked row. An empty list prints as "[]".
QString describeCommunications(const state::RowList<Communication>& rows) {
    QStringList parts;
    for (const auto& row : *rows) parts << row->communicationType;
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

}  // namespace

void tickDocumentRow(state::Store& store, const DocumentItemFields& fields) {
    const int layout = rowLayout(fields.layout);
    // This print runs before the serve check, so it also appears for ticks that are then ignored.
    if (layout == DocumentRow || layout == OwnDocumentRow || layout == CommunicationRow)
        console::printLine(QStringLiteral("isChecked value: ") +
                           (fields.isChecked ? QStringLiteral("true") : QStringLiteral("false")));
    // Ticks from layout and list pairs that layoutServes rejects stop here and change nothing.
    if (!layoutServes(layout, fields.rowNumber)) return;
    if (layout == NameAndDateRow) console::printLine(QStringLiteral("CLICK NO IDENTIFIER 7 iSCHECKED"));
    // Communications have their own cells and do not go through withDocumentList, so they are
    // handled here and return early.
    if (fields.rowNumber == CommunicationsList) {
        tickCommunication(store, fields.position);
        console::printLine(tickedLinePrefix(layout, CommunicationsList) +
                           describeCommunications(store.read(cells::listItemsCheckedConsultCommunications)));
        return;
    }
    // withDocumentList picks the list's cells by row number. toggleRowTicked then flips the row at
    // position. The import list prints only the fixed line above, not its ticked rows.
    withDocumentList(fields.rowNumber, [&](const auto& list) {
        toggleRowTicked(store, list, fields.position);
        if (layout != NameAndDateRow)
            console::printLine(tickedLinePrefix(layout, fields.rowNumber) + describeRows(store.read(*list.ticked)));
    });
}

// ---- drawing ----

namespace {
// Horizontal padding in unscaled pixels; every use passes it through px().
constexpr double kPad = 16;

void drawText(QPainter& painter, const QRect& box, const QString& text, const QFont& font, const QColor& colour,
              int flags = Qt::AlignLeft | Qt::AlignVCenter, int lines = 1) {
    painter.setFont(font);
    painter.setPen(colour);
    const QFontMetrics metrics(font);
    if (lines <= 1) {
        // A single line is cut at the right edge with an ellipsis so it fits the box width.
        painter.drawText(box, flags, metrics.elidedText(text, Qt::ElideRight, box.width()));
        return;
    }
    // Two lines at most: the second takes the rest of the text, cut with an ellipsis.
    QString first = text;
    int cut = text.size();
    // Steps back one space at a time until the prefix fits. For "Carta de marinheiro" in a box
    // that fits only "Carta de", the cut lands on index 8, the first line is "Carta de" and the
    // second is "marinheiro". When no space is left, lastIndexOf gives -1 and the loop ends.
    while (cut > 0 && metrics.horizontalAdvance(text.left(cut)) > box.width())
        cut = text.lastIndexOf(QLatin1Char(' '), cut - 1);
    // A cut of zero or less means no break point fits. A cut at the full length means the whole
    // text fits. In both cases one elided line is drawn with the caller's flags.
    if (cut <= 0 || cut >= text.size()) {
        painter.drawText(box, flags, metrics.elidedText(text, Qt::ElideRight, box.width()));
        return;
    }
    const int h = metrics.height();
    painter.drawText(QRect(box.left(), box.top(), box.width(), h), Qt::AlignLeft, text.left(cut));
    // The second line sits one font height lower. mid(cut + 1) skips the space at the break.
    painter.drawText(QRect(box.left(), box.top() + h, box.width(), h), Qt::AlignLeft,
                     metrics.elidedText(text.mid(cut + 1), Qt::ElideRight, box.width()));
}

void drawCheckBox(QPainter& painter, const QRect& box, bool checked) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(checked ? style::primaryBlue : style::neutral5, 2));
    painter.setBrush(checked ? QBrush(style::primaryBlue) : Qt::NoBrush);
    // The one-pixel inset keeps the two-pixel pen inside the box.
    painter.drawRoundedRect(QRectF(box).adjusted(1, 1, -1, -1), 2, 2);
    if (!checked) return;
    painter.setPen(QPen(style::neutral11, 2));
    const QRectF b = QRectF(box).adjusted(4, 4, -4, -4);
    // The tick runs from the left middle down to the bottom at 40% of the width, then up to the
    // top right, inside a four-pixel inset.
    painter.drawPolyline(
        QVector<QPointF>{{b.left(), b.center().y()}, {b.left() + b.width() * 0.4, b.bottom()}, {b.right(), b.top()}});
}

void drawDot(QPainter& painter, const QPoint& centre, const QColor& colour) {
    // The antialiasing hint stays on for the rest of the row's drawing until paintRow's restore.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // A radius of 5 gives a dot 10 pixels across, centred on centre.
    const double r = px(5);
    painter.drawEllipse(QPointF(centre), r, r);
}
}  // namespace

int DocumentItem::rowHeight(const DocumentItemFields& fields) {
    switch (rowLayout(fields.layout)) {
    // DocumentRow is the tallest: a status line, two title lines and the first text.
    // OwnDocumentRow drops the first text line, so it is 90 like the communication row.
    case DocumentRow: return px(110);
    case OwnDocumentRow:
    case CommunicationRow: return px(90);
    default: return px(68);
    }
}

QRect DocumentItem::checkBoxRectIn(const QRect& rect, const DocumentItemFields& fields) {
    // A null rect means there is no check box; callers test isNull before drawing.
    if (!rowHasCheckBox(fields)) return {};
    const int side = px(20);
    const int top = rowLayout(fields.layout) == DocumentRow || rowLayout(fields.layout) == OwnDocumentRow ||
                            rowLayout(fields.layout) == CommunicationRow
                        ? rect.top() + px(36)
                        : rect.center().y() - side / 2;
    return {rect.right() - px(kPad) - side, top, side, side};
}

void DocumentItem::paintRow(QPainter& painter, const QRect& rect, const DocumentItemFields& f, bool hovered) {
    // save and restore give the caller back its painter unchanged, since the drawing below changes
    // font, pen, brush and render hints.
    painter.save();
    painter.fillRect(rect, hovered ? style::neutral9 : style::neutral11);
    const int layout = rowLayout(f.layout);
    const int left = rect.left() + px(kPad);
    const int right = rect.right() - px(kPad);
    const QRect check = checkBoxRectIn(rect, f);
    // When there is a check box, the text stops 8 pixels before it.
    const int textRight = check.isNull() ? right : check.left() - px(8);
    const QFont title = face(kSemiBold, 16), sub = face(kMedium, 14), status = face(kMedium, 12);
    const int line = QFontMetrics(title).height();
    int y = rect.top() + px(10);

    if (layout == DocumentRow || layout == OwnDocumentRow) {
        // The dot has radius 5 and is centred 5 pixels in, so its left edge lines up with the text
        // margin.
        drawDot(painter, {left + px(5), y + px(8)}, updateStateColour(f.updateState));
        drawText(painter, QRect(left + px(16), y, px(80), px(16)),
                 text(f.statusFlag ? l10n::kit::kValid : l10n::kit::kInvalid), status, style::neutral5);
        const SharedStateLook shared = sharedStateLook(f.sharedState);
        // The shared-state group starts at a fixed 110 pixels, after the 80-pixel validity label
        // that begins at 16.
        int x = left + px(110);
        // State 0 has no icon, so its text starts at x without the 22-pixel shift.
        if (shared.icon != Icon::None) {
            painter.drawPixmap(x, y, iconPixmap(shared.icon, style::neutral5, px(16)));
            x += px(22);
        }
        drawText(painter, QRect(x, y, right - x, px(16)), shared.text, status, style::neutral5);
        y += px(24);
        drawText(painter, QRect(left, y, textRight - left, 2 * line), f.secondText, title, style::primaryDarkBlue,
                 Qt::AlignLeft | Qt::AlignTop, 2);
        y += 2 * line + px(4);
        // Only DocumentRow draws the first text; OwnDocumentRow leaves that line out.
        if (layout == DocumentRow)
            drawText(painter, QRect(left, y, rect.width() - px(100), px(18)), f.firstText, sub, style::neutral5);
    } else if (layout == NameAndDateRow) {
        // The name takes 20 shares of the title line, the date as many as it has characters.
        const int shares = 20 + int(f.dateText.size());
        const int width = textRight - left;
        // With a date of 10 characters and 300 pixels, there are 30 shares: the name gets 200
        // pixels and the date 100.
        const int nameWidth = width * 20 / shares;
        drawText(painter, QRect(left, y, nameWidth, line), f.secondText, title, style::primaryDarkBlue);
        drawText(painter, QRect(left + nameWidth, y, width - nameWidth, line), f.dateText, status, style::neutral5,
                 Qt::AlignRight | Qt::AlignVCenter);
        drawText(painter, QRect(left, y + line + px(4), width, px(18)), f.firstText, sub, style::neutral5);
    } else if (layout == SynchronisationRow) {
        // The date column is as wide as the date text plus 8, and it spans the row's full height
        // so the date sits vertically centred.
        const int dateWidth = QFontMetrics(status).horizontalAdvance(f.dateText) + px(8);
        drawText(painter, QRect(left, y, textRight - left - dateWidth, line), f.secondText, title,
                 style::primaryDarkBlue);
        drawText(painter, QRect(left, y + line + px(4), textRight - left - dateWidth, px(18)), f.firstText, sub,
                 style::neutral5);
        drawText(painter, QRect(textRight - dateWidth, rect.top(), dateWidth, rect.height()), f.dateText, status,
                 style::neutral5, Qt::AlignRight | Qt::AlignVCenter);
    } else if (layout == RequestRow) {
        drawText(painter, QRect(left, y, rect.width() - px(100), line), f.firstText, title, style::primaryDarkBlue);
        // The date at the left; the request's state chip fills the rest of the line.
        const ChipLook chip = chipLook(WideGreyChip);
        // The chip is clamped to the text width so it never starts left of the margin. The text
        // before it takes what is left, minus 8.
        const int chipWidth = std::min(px(chip.width), right - left);
        const QRect chipBox(right - chipWidth, y + line + px(6), chipWidth, px(chip.height));
        drawText(painter, QRect(left, chipBox.top(), chipBox.left() - px(8) - left, chipBox.height()), f.secondText,
                 sub, style::neutral5);
        paintChip(painter, chipBox, chip, f.stateText);
    } else if (layout == CommunicationRow) {
        drawText(painter, QRect(left, y, textRight - left, 2 * line), f.secondText, title, style::primaryDarkBlue,
                 Qt::AlignLeft | Qt::AlignTop, 2);
        y += line + px(6);
        drawText(painter, QRect(left, y, rect.width() - px(100), px(18)), f.firstText, sub, style::neutral5);
        y += px(24);
        // statusFlag picks the dot colour and the label. Through rowHasCheckBox, it also decides
        // whether a box is drawn.
        drawDot(painter, {left + px(5), y + px(8)}, f.statusFlag ? style::warningGreen : style::warningYellow);
        drawText(painter, QRect(left + px(16), y, px(150), px(16)),
                 text(f.statusFlag ? l10n::kit::kCommunicated : l10n::kit::kPending), status, style::neutral5);
        drawText(painter, QRect(left, y, right - left, px(16)), f.dateText, status, style::neutral5,
                 Qt::AlignRight | Qt::AlignVCenter);
    } else {  // TileRow and ShipTileRow
        // The title and subtitle leave 32 pixels at the right for the 24-pixel trailing icon.
        drawText(painter, QRect(left, y, right - left - px(32), line), f.secondText, title, style::primaryDarkBlue);
        drawText(painter, QRect(left, y + line + px(4), right - left - px(32), px(18)), f.firstText, sub,
                 style::neutral5);
        const Trailing trailing = rowTrailing(f);
        if (trailing != Trailing::None)
            painter.drawPixmap(
                right - px(24), rect.center().y() - px(12),
                iconPixmap(trailing == Trailing::Menu ? Icon::Menu : Icon::ArrowForward, style::neutral5, px(24)));
    }
    // The check box is drawn last, over anything drawn beneath it.
    if (!check.isNull()) drawCheckBox(painter, check, f.isChecked);
    // A one-pixel divider along the bottom edge, inset 15 pixels on each side.
    painter.fillRect(QRect(rect.left() + px(15), rect.bottom(), rect.width() - 2 * px(15), 1), style::neutral7);
    painter.restore();
}

DocumentItem::DocumentItem(DocumentItemFields fields, state::Store& store, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields)), store_(store) {
    setAttribute(Qt::WA_Hover);
    makePressable(this);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height depends only on the layout; the width expands with the list.
    setFixedHeight(rowHeight(fields_));
    // A row without onTap uses its parent's cursor.
    if (!fields_.onTap) unsetCursor();
}

QString rowName(const DocumentItemFields& fields) {
    // The request row is titled by its first text, every other row by its second.
    return rowLayout(fields.layout) == RequestRow ? fields.firstText : fields.secondText;
}

QString DocumentItem::pressableName() const { return rowName(fields_); }

void DocumentItem::press() {
    // Without onTap, a press does nothing.
    if (fields_.onTap) fields_.onTap();
}

void DocumentItem::toggle() {
    // Rows without a check box ignore the toggle. fields_ stays as built, so isTicked reports the
    // old state until the row is rebuilt from the store.
    if (rowHasCheckBox(fields_)) tickDocumentRow(store_, fields_);
}

QRect DocumentItem::checkBoxRect() const { return checkBoxRectIn(rect(), fields_); }
QSize DocumentItem::sizeHint() const { return {px(360), rowHeight(fields_)}; }

void DocumentItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintRow(painter, rect(), fields_, hovered_);
}

void DocumentItem::enterEvent(QEnterEvent*) {
    // Only tappable rows take the hover background.
    hovered_ = bool(fields_.onTap);
    update();
}
void DocumentItem::leaveEvent(QEvent*) {
    hovered_ = false;
    update();
}

bool DocumentItem::hasMenu() const { return rowTrailing(fields_) == Trailing::Menu; }

void DocumentItem::showMenu() {
    QMenu menu(this);
    // Each action is bound with this as its context, so onEdit and onDelete are read from fields_
    // when the entry is chosen.
    menu.addAction(QIcon(iconPixmap(Icon::Edit, style::neutral4, px(20))), text(l10n::kit::kEdit), this, [this] {
        if (fields_.onEdit) fields_.onEdit();
    });
    menu.addSeparator();
    menu.addAction(QIcon(iconPixmap(Icon::Bin, style::neutral4, px(20))), text(l10n::kit::kDelete), this, [this] {
        if (fields_.onDelete) fields_.onDelete();
    });
    // An entry chosen through assistive technology is triggered without closing the menu.
    connect(&menu, &QMenu::triggered, &menu, &QMenu::close);
    // exec blocks until the menu closes. The menu opens 40 pixels from the right edge at mid
    // height, by the menu icon.
    menu.exec(mapToGlobal(QPoint(width() - px(40), height() / 2)));
}

QStringList DocumentItem::menuActions() const {
    // Rows without the menu expose no actions.
    if (rowTrailing(fields_) != Trailing::Menu) return {};
    return {text(l10n::kit::kEdit), text(l10n::kit::kDelete)};
}

void DocumentItem::runMenuAction(const QString& action) {
    if (rowTrailing(fields_) != Trailing::Menu) return;
    // Actions are matched by their translated label, so the caller must pass the exact text that
    // menuActions returns.
    if (action == text(l10n::kit::kEdit) && fields_.onEdit) fields_.onEdit();
    else if (action == text(l10n::kit::kDelete) && fields_.onDelete) fields_.onDelete();
}

void DocumentItem::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Other buttons are ignored, and so is a release outside the row, for example after dragging
    // off it.
    if (event->button() != Qt::LeftButton || !rect().contains(at)) return;
    // The check box is tested first, with 8 pixels of slack on each side, so a release near it
    // ticks rather than taps.
    if (checkBoxRect().adjusted(-px(8), -px(8), px(8), px(8)).contains(at)) {
        toggle();
        return;
    }
    // On menu rows, the rightmost 56 pixels open the menu instead of running onTap.
    if (rowTrailing(fields_) == Trailing::Menu && at.x() > width() - px(56)) {
        showMenu();
        return;
    }
    press();
}

}  // namespace tw::kit
