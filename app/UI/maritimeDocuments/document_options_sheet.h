// The options of the document in genericRefObject, opened from its detail card: update, PDF,
// share, cancel sharing, delete. Sheet 6 of the kit's sheets, registered at start-up.
#pragma once

#include "model/general_documents_object.h"
#include "state/store.h"
#include "ui_items/dispatch/sheet.h"
#include "ui_items/icons.h"
#include "ui_items/lists/list_screen.h"

#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

namespace tw::ui {
class Popup;
}
namespace tw::kit {
class IconButton;
}

namespace tw::documents {

// One entry: a symbol and a label across the sheet; a press anywhere on it acts.
class OptionEntry : public QAbstractButton {
    Q_OBJECT
public:
    OptionEntry(int symbol, const QString& label, QWidget* parent = nullptr);
    // The symbol drawn before the label.
    kit::Icon icon() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int symbol_;
};

class DocumentOptionsSheet : public QWidget {
    Q_OBJECT
public:
    DocumentOptionsSheet(kit::ListScreen screen, QWidget* context, state::Store& store, QWidget* parent = nullptr);

    kit::ListScreen screen() const { return screen_; }
    // The entries shown, top to bottom.
    QList<OptionEntry*> entries() const;

    QCoro::Task<> update();
    QCoro::Task<> openPdf();
    QCoro::Task<> share();
    QCoro::Task<> cancelShare();
    using Prepare = QCoro::Task<bool> (*)(state::Store&, std::shared_ptr<GeneralDocumentsObject>);
    QCoro::Task<> openSharingSheet(Prepare prepare, kit::Sheet sheet, int screen, bool needsRead);
    void confirmDelete();
    QCoro::Task<> remove();

Q_SIGNALS:
    // After the update, the removal or a hand-over to the sharing sheets ended.
    void finished();

private:
    void rebuildEntries();
    void closeSheet();

    kit::ListScreen screen_;
    QPointer<QWidget> context_;
    state::Store& store_;
    QWidget* entriesBox_ = nullptr;
    bool running_ = false;
    QPointer<ui::Popup> deleteDialog_;
};

}  // namespace tw::documents
