// The row of every list shown from records (crews, members, holders, ships, documents, the
// synchronisation lists, requests, communications). The row number says which list (the
// ListScreen numbers; 0 the crews, 1 a crew's members, 5 the ships, 11 the requests); the layout
// how it is drawn (RowLayout).
#pragma once

#include "state/store.h"
#include "ui_items/basics/pressable.h"
#include "ui_items/icons.h"
#include "ui_items/lists/list_screen.h"
#include "ui_items/rows/row_layout.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace tw {
struct DocumentDetailsModel;
}

namespace tw::kit {

struct DocumentItemFields {
    int position = 0;
    int rowNumber = 0;
    int layout = DocumentRow;  // a RowLayout
    std::optional<int> updateState;
    QString firstText;
    QString secondText;
    std::optional<int> sharedState;
    bool statusFlag = false;
    QString dateText;
    bool isChecked = false;
    QString stateText;
    std::function<void()> onTap;
    std::function<void()> onEdit;
    std::function<void()> onDelete;
};

// The layout drawn: CommunicationRow for any number that is no RowLayout.
int rowLayout(int layout);
bool rowHasCheckBox(const DocumentItemFields& fields);
// The trailing part of TileRow: the crews' menu (row 0), the members' arrow (row 1), or nothing.
enum class Trailing { None, Menu, Arrow };
Trailing rowTrailing(const DocumentItemFields& fields);
// The status dot: red when marked invalid (1), amber for a newer version (2), else green.
QColor updateStateColour(std::optional<int> updateState);
struct SharedStateLook {
    Icon icon;
    QString text;
};
SharedStateLook sharedStateLook(std::optional<int> sharedState);
// The row's name for assistive technology: the request row's first text, any other row's second.
QString rowName(const DocumentItemFields& fields);
// The first ten characters of a date text, however short it is.
QString firstTenCharacters(const QString& text);
// The name of a document's first holder, or the empty text when it has none.
QString firstHolderName(const DocumentDetailsModel& document);

// A tick on a row's check box: the record at position of the list's shown rows leaves or joins
// the ticked rows; on the lists of the tabs the tab bar follows the selection.
void tickDocumentRow(state::Store& store, const DocumentItemFields& fields);

class DocumentItem : public QWidget, public Pressable {
    Q_OBJECT
public:
    DocumentItem(DocumentItemFields fields, state::Store& store, QWidget* parent = nullptr);

    // A tap runs onTap; the check box ticks the row.
    void press() override;
    bool canPress() const override { return bool(fields_.onTap); }
    QString pressableName() const override;
    bool isCheckable() const override { return rowHasCheckBox(fields_); }
    bool isTicked() const override { return fields_.isChecked; }
    void toggle() override;
    // The crew row's Edit / Delete menu.
    bool hasMenu() const override;
    void showMenu() override;
    // Its entries, "Editar" and "Eliminar", are also actions of the row itself.
    QStringList menuActions() const override;
    void runMenuAction(const QString& action) override;
    const DocumentItemFields& fields() const { return fields_; }
    QRect checkBoxRect() const;
    QSize sizeHint() const override;

    // Draws a row into rect; the list delegate of long lists paints through this too.
    static void paintRow(QPainter& painter, const QRect& rect, const DocumentItemFields& fields, bool hovered);
    static QRect checkBoxRectIn(const QRect& rect, const DocumentItemFields& fields);
    static int rowHeight(const DocumentItemFields& fields);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    DocumentItemFields fields_;
    state::Store& store_;
    bool hovered_ = false;
};

}  // namespace tw::kit
