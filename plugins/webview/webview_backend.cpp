#include "webview_backend.h"

#include "plugin_host.h"
#include "tw_channels.h"

#include <QDesktopServices>
#include <QFutureWatcher>
#include <QPointer>
#include <QSslCertificate>
#include <QSslError>
#include <QUrl>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <map>

#include <unistd.h>

namespace {

bool runsAsRoot() { return geteuid() == 0; }

bool isHttps(const QUrl& url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

// Only https pages with a host open in the web view.
QUrl webUrl(const tw::MethodCall& call) {
    const QUrl url(tw::plugins::stringArgument(call, "url"), QUrl::StrictMode);
    return url.isValid() && isHttps(url) && !url.host().isEmpty() ? url : QUrl();
}

// A page held to the site it was opened on (the portal), over https: any other address the page
// leads to opens in the desktop's browser instead, where the user sees where it is.
class SitePage : public QWebEnginePage {
public:
    SitePage(const QUrl& home, QObject* parent) : QWebEnginePage(parent), home_(home) {
        connect(this, &QWebEnginePage::certificateError, this, &SitePage::checkCertificate);
    }

    bool onSite(const QUrl& url) const {
        return isHttps(url) && url.host().compare(home_.host(), Qt::CaseInsensitive) == 0 &&
               url.port(443) == home_.port(443);
    }
    QUrl home() const { return home_; }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        // As root the engine runs without its sandbox (see the component): no frame may then show
        // another site's content, which would run with the process's rights if it broke out.
        if (!isMainFrame) return (runsAsRoot() ? onSite(url) : isHttps(url)) || url.scheme() == QLatin1String("about");
        if (onSite(url)) return true;
        const QString scheme = url.scheme().toLower();
        if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
            QDesktopServices::openUrl(url);
        return false;
    }

private:
    // The web engine trusts the system's authorities; the site may also be signed by the extra
    // authority that the application's own connections trust (the process's default TLS
    // configuration). Nothing else is let through.
    static void checkCertificate(const QWebEngineCertificateError& reported) {
        QWebEngineCertificateError error = reported;
        const bool unknownAuthority = error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid;
        const QList<QSslCertificate> chain = error.certificateChain();
        if (unknownAuthority && error.isOverridable() && !chain.isEmpty() &&
            QSslCertificate::verify(chain, error.url().host()).isEmpty())
            error.acceptCertificate();
        else error.rejectCertificate();
    }

    QUrl home_;
};

// The views made on demand (Chromium costs about 100 MB, so nothing is made before the first
// page), by id. The caller owns each view once it has embedded it, so an entry may go null.
// Lives with the channel's host.
class WebViews : public tw::plugins::WebViewBackend {
public:
    WebViews(TwMessengerRef messenger, QObject* parent)
        : WebViewBackend(parent), events_(messenger, QString(tw::channels::kWebViewEvents)) {}
    // Views nobody embedded have no other owner.
    ~WebViews() override {
        for (const auto& [id, view] : views_)
            if (view && !view->parent()) delete view.data();
    }

    void handle(const tw::MethodCall& call, tw::MethodResult& result) override {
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
            if (url.isEmpty() || !static_cast<SitePage*>(view->page())->onSite(url)) return refuseUrl(result);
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
        view->setPage(new SitePage(url, view));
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
        // The page's process failed to start or died: the application says so, and goes on.
        connect(page, &QWebEnginePage::renderProcessTerminated, this,
                [this, id](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                    if (status == QWebEnginePage::NormalTerminationStatus) return;
                    notify(QStringLiteral("processEnded"), id, QStringLiteral("message"),
                           QStringLiteral("The web page's process ended (exit code %1)").arg(exitCode));
                });
        connect(page, &QWebEnginePage::featurePermissionRequested, this,
                [this, id, page = QPointer<QWebEnginePage>(page)](const QUrl& origin, QWebEnginePage::Feature feature) {
                    askPermission(id, page, origin, feature);
                });
        view->load(url);
        result.success(
            QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("widget"), QVariant::fromValue(quintptr(view))}});
    }

    QWebEngineView* viewOf(int id) const {
        const auto found = views_.find(id);
        return found != views_.end() ? found->second.data() : nullptr;
    }

    static void refuseUrl(tw::MethodResult& result) {
        result.error(QStringLiteral("bad-url"),
                     QStringLiteral("Only https pages, and of the site the view was opened on, open in the web view"));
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
        watcher->setFuture(events_.invokeMethod(QStringLiteral("permissionRequested"),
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

extern "C" TW_PLUGIN_EXPORT tw::plugins::WebViewBackend* TwWebViewBackendCreate(TwMessengerRef messenger,
                                                                                QObject* parent) {
    return new WebViews(messenger, parent);
}
