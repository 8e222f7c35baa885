// The strip at the top of a list screen's content, seven layouts by bar number (AppBarKind; any
// other number gives an empty bar). The bar changes no list itself: searches go to onSearch, the
// buttons open sheets (openSheet) or run onFilterButton.
#pragma once

#include "state/store.h"
#include "ui_items/bars/app_bar_kind.h"
#include "ui_items/dispatch/sheet.h"
#include "ui_items/icons.h"

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QLabel;

namespace tw::kit {

class MyButton;

struct AppBarAssistantFields {
    int barNumber = 0;                                   // an AppBarKind
    std::function<void(const QString&)> onSearch;        // SearchBar, SearchAndFilterBar, CrewSearchBar
    const state::Cell<int>* filterButtonCell = nullptr;  // the bars with a three-state or visibility button
    std::function<void()> onFilterButton;
    int screenNumber = 0;  // a ListScreen
};

// The symbol of the three-state or visibility button of a bar for a cell value.
Icon stateButtonSymbol(int barNumber, int value);
// The sheet a filter tap opens (bar and screen), if any.
std::optional<Sheet> filterSheetFor(int barNumber, int screenNumber);
// Whether a title tap opens the document-type checklist for the bar's screen.
bool titleOpensTypes(int barNumber, int screenNumber);

class AppBarAssistant : public QWidget {
    Q_OBJECT
public:
    AppBarAssistant(AppBarAssistantFields fields, state::Store& store, QWidget* parent = nullptr);
    const AppBarAssistantFields& fields() const { return fields_; }
    bool isEmptyBar() const { return barNumber() == 0; }

    QLineEdit* searchField() const { return search_; }
    QLabel* title() const { return title_; }
    MyButton* filterButton() const { return filter_; }
    MyButton* stateButton() const { return state_; }
    MyButton* addButton() const { return add_; }

    void tapTitle();
    void tapFilter();
    void tapAdd();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int barNumber() const;
    void build();
    // The texts in the language in force: the title, or the search field's hint.
    void retranslate();
    void followHint();
    void followStateCell();

    AppBarAssistantFields fields_;
    state::Store& store_;
    QLineEdit* search_ = nullptr;
    QLabel* title_ = nullptr;
    MyButton* filter_ = nullptr;
    MyButton* state_ = nullptr;
    MyButton* add_ = nullptr;
};

}  // namespace tw::kit
