// The Quaynet portal's registration page in an embedded web view, pushed over step 0 of the
// wizard. Its bar shows the page's title, "WebView (Windows)" until the page reports one.
#pragma once

#include "state/store.h"
#include "tw/method_channel.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <memory>

class QLabel;
class QProgressBar;
class QStackedLayout;

namespace tw {

class ExampleBrowser : public QWidget {
    Q_OBJECT
public:
    explicit ExampleBrowser(state::Store& store, QWidget* parent = nullptr);
    ~ExampleBrowser() override;

    // The portal's registration page: the backend's base address plus "QUAYNET_Pedido".
    static QUrl pageUrl();

    QLabel* titleLabel() const { return title_; }
    // The embedded web view, once the component has made it.
    QWidget* webView() const { return view_; }
    // The component's id of that web view; its events name it.
    int viewId() const { return viewId_; }
    bool isLoading() const;

Q_SIGNALS:
    // The web view is embedded, or its creation failed.
    void initialised(bool ok);

private:
    QCoro::Task<> create();
    void onEvent(const MethodCall& call);
    // Asks the user about a page's permission request, naming the site that asks, and answers
    // "allow" or "deny".
    void askPermission(const QString& kind, const QUrl& site, std::shared_ptr<MethodResult> result);

    QLabel* title_;
    QStackedLayout* body_;
    QWidget* pageArea_;
    QProgressBar* progress_;
    QPointer<QWidget> view_;
    int viewId_ = -1;
    std::unique_ptr<MethodChannel> events_;
};

}  // namespace tw
