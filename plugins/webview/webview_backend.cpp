#include "webview_plugin.h"

#include "plugin_host.h"
#include "tw_channels.h"

#include <QPointer>
#include <QUrl>
#include <QFutureWatcher>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <map>

namespace {

QUrl webUrl(const tw::MethodCall& call) {
    const QUrl url(tw::plugins::stringArgument(call, "url"), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    return url.isValid() && web && !url.host().isEmpty() ? url : QUrl();
}

// The views made on demand (Chromium costs about 100 MB, so nothing is made before the first
// page), by id. The caller owns each view once it has embedded it, so an entry may go null.
// Lives with the channel's host.
class WebViews : public QObject {
public:
    explicit WebViews(TwMessengerRef messenger) : events_(messenger, QString(tw::channels::kWebViewEvents)) {}
    // Views nobody embedded have no other owner.
    ~WebViews() override {
        for (const auto& [id, view] : views_)
            if (view && !view->parent()) delete view.data();
    }

    void handle(const tw::MethodCall& call, tw::MethodResult& result) {
        if (call.method == QLatin1String("create")) return create(call, result);
        const int id = call.argument(QStringLiteral("id")).toInt();
        if (call.method == QLatin1String("dispose")) {
            if (auto found = views_.find(id); found != views_.end()) {
                delete found->second.data();
                views_.erase(found);
            }
            return result.success();
        }
        if (call.method == QLatin1String("loadUrl")) {
            QWebEngineView* view = viewOf(id);
            if (!view) return result.error(QStringLiteral("not-found"), QStringLiteral("No web view %1").arg(id));
            const QUrl url = webUrl(call);
            if (url.isEmpty()) return refuseUrl(result);
            view->load(url);
            return result.success();
        }
        result.notImplemented();
    }

private:
    void create(const tw::MethodCall& call, tw::MethodResult& result) {
        const QUrl url = webUrl(call);
        if (url.isEmpty()) return refuseUrl(result);
        const int id = nextId_++;
        auto* view = new QWebEngineView;
        views_[id] = view;
        connect(view, &QWebEngineView::titleChanged, this, [this, id](const QString& title) {
            notify(QStringLiteral("titleChanged"), id, QStringLiteral("title"), title);
        });
        connect(view, &QWebEngineView::loadStarted, this,
                         [this, id] { notify(QStringLiteral("loadingChanged"), id, QStringLiteral("loading"), true); });
        connect(view, &QWebEngineView::loadFinished, this,
                         [this, id] { notify(QStringLiteral("loadingChanged"), id, QStringLiteral("loading"), false); });
        connect(view, &QWebEngineView::urlChanged, this, [this, id](const QUrl& changed) {
            notify(QStringLiteral("urlChanged"), id, QStringLiteral("url"), changed.toString());
        });
        QWebEnginePage* page = view->page();
        connect(page, &QWebEnginePage::featurePermissionRequested, this,
                [this, id, page = QPointer<QWebEnginePage>(page)](const QUrl& origin, QWebEnginePage::Feature feature) {
                    askPermission(id, page, origin, feature);
                });
        view->load(url);
        result.success(QVariantMap{{QStringLiteral("id"), id},
                                   {QStringLiteral("widget"), QVariant::fromValue(quintptr(view))}});
    }

    QWebEngineView* viewOf(int id) const {
        const auto found = views_.find(id);
        return found != views_.end() ? found->second.data() : nullptr;
    }

    static void refuseUrl(tw::MethodResult& result) {
        result.error(QStringLiteral("bad-url"), QStringLiteral("Only http and https pages open in the web view"));
    }

    static QString permissionKind(QWebEnginePage::Feature feature) {
        switch (feature) {
        case QWebEnginePage::MediaAudioCapture: return QStringLiteral("microphone");
        case QWebEnginePage::MediaVideoCapture: return QStringLiteral("camera");
        case QWebEnginePage::MediaAudioVideoCapture: return QStringLiteral("cameraAndMicrophone");
        case QWebEnginePage::Geolocation: return QStringLiteral("geolocation");
        case QWebEnginePage::Notifications: return QStringLiteral("notifications");
        case QWebEnginePage::MouseLock: return QStringLiteral("mouseLock");
        case QWebEnginePage::DesktopVideoCapture: return QStringLiteral("screenCapture");
        case QWebEnginePage::DesktopAudioVideoCapture: return QStringLiteral("screenAndAudioCapture");
        }
        return QStringLiteral("unknown");
    }

    // The application decides; without an answer (or without a listener) the page gets the web
    // view's default decision.
    void askPermission(int id, QPointer<QWebEnginePage> page, const QUrl& origin, QWebEnginePage::Feature feature) {
        auto* watcher = new QFutureWatcher<QVariant>(this);
        connect(watcher, &QFutureWatcher<QVariant>::finished, this, [watcher, page, origin, feature] {
            watcher->deleteLater();
            QString answer;
            try {
                answer = watcher->result().toString();
            } catch (const std::exception&) {
            }
            if (!page) return;
            const auto policy = answer == QLatin1String("allow")  ? QWebEnginePage::PermissionGrantedByUser
                                : answer == QLatin1String("deny") ? QWebEnginePage::PermissionDeniedByUser
                                                                  : QWebEnginePage::PermissionUnknown;
            page->setFeaturePermission(origin, feature, policy);
        });
        watcher->setFuture(events_.invokeMethod(
            QStringLiteral("permissionRequested"),
            QVariantMap{{QStringLiteral("id"), id},
                        {QStringLiteral("kind"), permissionKind(feature)},
                        {QStringLiteral("origin"), origin.toString()}}));
    }

    // Events are news, not requests: an application that does not listen loses nothing.
    void notify(const QString& event, int id, const QString& key, const QVariant& value) {
        (void)events_.invokeMethod(event, QVariantMap{{QStringLiteral("id"), id}, {key, value}});
    }

    tw::MethodChannel events_;
    std::map<int, QPointer<QWebEngineView>> views_;
    int nextId_ = 1;
};

}  // namespace

void TwWebViewPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    if (!registrar) return;
    auto* views = new WebViews(TwPluginRegistrarGetMessenger(registrar));
    auto* host = tw::plugins::serveChannel(registrar, tw::channels::kWebView,
                                           [views](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
                                               views->handle(call, *result);
                                           });
    views->setParent(host);
}
