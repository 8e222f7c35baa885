// A tile of the synchronisation hub: a card with its symbol, the count badge and the title. A tap
// opens the tile's list through its route name; the tile reads the store only then.
#pragma once

#include "l10n/text_pair.h"
#include "state/store.h"
#include "ui_items/basics/pressable.h"
#include "ui_items/icons.h"

#include <QWidget>

namespace tw::sync_hub {

// The badge's text: nothing for 0, the count up to 999, then "999+".
QString badgeText(int count);

class Synchronization_Item_Phone : public QWidget, public kit::Pressable {
    Q_OBJECT
public:
    Synchronization_Item_Phone(kit::Icon icon, l10n::TextPair title, int count, QString routeName, state::Store& store,
                               QWidget* parent = nullptr);

    const QString& routeName() const { return routeName_; }
    int count() const { return count_; }
    void setCount(int count);
    // The title as drawn: upper-cased, in the language in force.
    QString shownTitle() const;

    void press() override;
    QString pressableName() const override { return shownTitle(); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void retranslate();

    kit::Icon icon_;
    l10n::TextPair title_;
    int count_;
    QString routeName_;
    state::Store& store_;
};

}  // namespace tw::sync_hub
