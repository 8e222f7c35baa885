// The bar of actions on the ticked rows of a document list (screen kinds 2 crew member, 3 own,
// 4 holder, 6 ship), shown in the list's bottom slot in place of the tab bar: delete from the
// local store after a confirmation, share, cancel sharing and update. It holds no data: each
// action reads the list's ticked rows when pressed.
#pragma once

#include "model/general_documents_object.h"
#include "state/store.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include "ui_items/icons.h"

namespace tw::ui {
class Popup;
}

namespace tw::sharing_ui {

// One action: its symbol above its label, in capitals.
class BarButton : public QAbstractButton {
    Q_OBJECT
public:
    BarButton(kit::Icon icon, const QString& label, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kit::Icon icon_;
};

class BottomAppBarCheckedDocs : public QWidget {
    Q_OBJECT
public:
    BottomAppBarCheckedDocs(int kind, state::Store& store, QWidget* parent = nullptr);

    int kind() const { return kind_; }
    QList<BarButton*> buttons() const;

    void confirmDelete();
    QCoro::Task<> remove();
    QCoro::Task<> share();
    QCoro::Task<> cancelSharing();
    void update();

Q_SIGNALS:
    // A share or cancel-sharing press has been handled (its sheet opened, or its message shown).
    void actionHandled();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The list screen the bar stands under.
    QWidget* screen() const;
    // True, after the black message, when nothing is ticked.
    bool refuseEmptySelection(const state::RowList<GeneralDocumentsObject>& selection);

    int kind_;
    state::Store& store_;
    bool busy_ = false;
    QPointer<ui::Popup> deleteDialog_;
};

}  // namespace tw::sharing_ui
