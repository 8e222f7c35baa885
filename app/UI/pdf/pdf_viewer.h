// The stored PDF of the document in genericRefObject (read once, when the page is made), page
// under page, with a back arrow and a button that saves a copy in the Downloads folder.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace tw::kit {
class IconButton;
}

namespace tw::documents {

class PdfViewer : public QWidget {
    Q_OBJECT
public:
    explicit PdfViewer(state::Store& store, QWidget* parent = nullptr);

    bool isLoading() const { return loading_; }
    int pageCount() const { return pageCount_; }
    const QString& path() const { return path_; }
    kit::IconButton* downloadButton() const { return download_; }
    kit::IconButton* backButton() const { return back_; }
    // The "no file" text, shown instead of the pages.
    QLabel* missingText() const { return missing_; }
    // The path of the last copy written, empty when none.
    const QString& savedCopy() const { return savedCopy_; }

    // Saves the copy in the Downloads folder under the document's cleaned name, never over a
    // file already there; tells the outcome in a snack bar.
    QCoro::Task<> saveInStorage();

Q_SIGNALS:
    void loaded();
    void saved();

private:
    QCoro::Task<> loadData();
    void close();

    state::Store& store_;
    QString path_;
    QString docFile_;
    QByteArray bytes_;
    bool loading_ = true;
    bool saving_ = false;
    int pageCount_ = 0;
    QString savedCopy_;
    kit::IconButton* back_ = nullptr;
    kit::IconButton* download_ = nullptr;
    QLabel* missing_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* pages_ = nullptr;
};

}  // namespace tw::documents
