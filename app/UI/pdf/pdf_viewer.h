// The stored PDF of the document in genericRefObject (read once, when the page is made), page
// under page, with a back arrow and a floating button that saves a copy in the Downloads folder.
// The PDF component parses the file once; a page is drawn, off the UI thread, when it comes into
// view or is the next one below it, again when the width changes, and only a few pages' images
// are kept. A busy indicator shows until the first page is there. Only the first page's size is
// read before it shows: the other pages take it until theirs are read, in batches, after it.
#pragma once

#include "state/store.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QVariant>
#include <QWidget>

#include <vector>

class QLabel;
class QProgressBar;
class QScrollArea;

namespace tw::kit {
class IconButton;
}

namespace tw::documents {

class PdfPage;

class PdfViewer : public QWidget {
    Q_OBJECT
public:
    explicit PdfViewer(state::Store& store, QWidget* parent = nullptr);
    ~PdfViewer() override;

    // True while the busy indicator shows: until the first page is drawn, or a message replaces the pages.
    bool isLoading() const { return loading_; }
    int pageCount() const { return int(pages_.size()); }
    const QString& path() const { return path_; }
    kit::IconButton* downloadButton() const { return download_; }
    kit::IconButton* backButton() const { return back_; }
    // The text shown instead of the pages: no readable file, or a file past the viewer's bounds.
    QLabel* missingText() const { return missing_; }
    QScrollArea* pageArea() const { return scroll_; }
    // The path of the last copy written, empty when none.
    const QString& savedCopy() const { return savedCopy_; }
    // How many page images were asked of the PDF component so far.
    int pageImagesAsked() const { return imagesAsked_; }
    // Whether a page image is on its way.
    bool isDrawing() const { return drawing_; }

    // Saves the copy in the Downloads folder under the document's cleaned name, never over a
    // file already there; tells the outcome in a snack bar.
    QCoro::Task<> saveInStorage();

Q_SIGNALS:
    void loaded();
    void saved();
    void pageDrawn(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> loadData();
    QCoro::Task<> drawPage(int page, int pixels);
    // Reads the pages' sizes after the first, a batch at a time, and lays the pages out again
    // where one differs from its estimate.
    QCoro::Task<> readSizes();
    // False when a batch told no readable sizes, or the pages together are past the bounds: a
    // message then takes the pages' place.
    bool takeSizes(const QVariantList& sizes);
    // The height, in its widths, taken for a page whose size is not read yet.
    double estimatedWidths() const;
    // Lets go of every page, for a message in their place.
    void dropPages();
    void showMessage(const QString& text, bool copyAllowed);
    void endLoading();
    void layoutPages(bool sizesChanged = false);
    // The pages in view and the one below them.
    QList<int> wantedPages() const;
    void drawWanted();
    void keepFewImages(const QList<int>& wanted);
    int pageWidth() const;
    int pixelWidth() const;
    void close();

    state::Store& store_;
    QString path_;
    QString docFile_;
    QByteArray bytes_;
    bool loading_ = true;
    bool saving_ = false;
    bool drawing_ = false;
    int document_ = 0;  // the component's open document, 0 when none
    int imagesAsked_ = 0;
    int laidOutWidth_ = 0;
    QString savedCopy_;
    std::vector<QSizeF> pointSizes_;  // past sizesKnown_, the first page's until read
    int sizesKnown_ = 0;
    double knownWidths_ = 0;  // the read pages' heights added up, each in widths of its own page
    std::vector<PdfPage*> pages_;
    std::vector<int> tops_;        // each page's top in the column
    std::vector<int> notShownAt_;  // the pixel width at which a page could not be drawn, 0 when none
    QList<int> recent_;            // the pages holding an image, the most recently wanted first
    kit::IconButton* back_ = nullptr;
    kit::IconButton* download_ = nullptr;
    QWidget* bar_ = nullptr;
    QProgressBar* busy_ = nullptr;
    QLabel* missing_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* column_ = nullptr;
};

}  // namespace tw::documents
