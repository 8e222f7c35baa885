// The header of the kit's sheets: a back arrow, then the title and a search icon, or in search mode
// a search field and a close icon. Each sheet keeps its own look and button names through
// SearchHeaderLook; a sheet without a search shows only the arrow and the title.
#pragma once

#include "l10n/app_localizations.h"
#include "style/general_style.h"

#include <QMargins>
#include <QWidget>

class QLineEdit;

namespace tw::kit {

class IconButton;
class MyLabel;

struct SearchHeaderLook {
    QColor iconColour = style::neutral2;
    QString titleFamily;  // empty: the semi-bold face
    double titleSize = 18;
    QColor titleColour = style::neutral2;
    QString fieldFamily;  // empty: the medium face
    double fieldSize = 16;
    bool fieldFrame = false;
    QMargins margins{8, 0, 8, 8};  // scaled units
    bool searchable = true;
    // The buttons' accessible names; none: the symbol's own name.
    const l10n::TextPair* backName = nullptr;
    const l10n::TextPair* searchName = nullptr;
    const l10n::TextPair* closeSearchName = nullptr;
};

class SearchHeader : public QWidget {
    Q_OBJECT
public:
    SearchHeader(const QString& title, const QString& hint, SearchHeaderLook look = {}, QWidget* parent = nullptr);
    void showSearch(bool searching);
    bool searching() const { return searching_; }
    // The title, and the field's hint and name, as after a change of language.
    void setTexts(const QString& title, const QString& hint);
    QLineEdit* field() const { return field_; }

Q_SIGNALS:
    void backPressed();
    void searchPressed();
    void closeSearchPressed();

private:
    SearchHeaderLook look_;
    MyLabel* title_;
    QLineEdit* field_;
    IconButton* toggle_;
    bool searching_ = false;
};

}  // namespace tw::kit
