#include "webview_backend.h"

#include "plugin_host.h"
#include "tw_channels.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QHostAddress>
#include <QKeyEvent>
#include <QPointer>
#include <QSslCertificate>
#include <QUrl>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>

#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <map>
#include <memory>

#include <unistd.h>

namespace {

bool runsAsRoot() { return geteuid() == 0; }

bool isHttps(const QUrl& url) { return url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

bool isWebPage(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// Only https pages with a host open in the web view.
QUrl webUrl(const tw::MethodCall& call) {
    const QUrl url(tw::plugins::stringArgument(call, "url"), QUrl::StrictMode);
    return url.isValid() && isHttps(url) && !url.host().isEmpty() ? url : QUrl();
}

// The address is on the site of the page the view was opened on: the same host and port, over
// https (or its web sockets).
bool onSiteOf(const QUrl& home, const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("https") || scheme == QLatin1String("wss")) &&
           url.host().compare(home.host(), Qt::CaseInsensitive) == 0 && url.port(443) == home.port(443);
}

// The authorities the caller named, read from PEM texts; a text that holds none adds nothing.
QList<QSslCertificate> authoritiesOf(const tw::MethodCall& call) {
    QList<QSslCertificate> authorities;
    for (const QString& pem : call.argument(QStringLiteral("authorities")).toStringList())
        authorities += QSslCertificate::fromData(pem.toLatin1(), QSsl::Pem);
    return authorities;
}

struct FreeCertificate {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
using Certificate = std::unique_ptr<X509, FreeCertificate>;

Certificate toOpenSsl(const QSslCertificate& certificate) {
    const QByteArray der = certificate.toDer();
    const auto* bytes = reinterpret_cast<const unsigned char*>(der.constData());
    return Certificate(d2i_X509(nullptr, &bytes, long(der.size())));
}

// Whether the chain a server showed is valid for the host and leads to one of the authorities,
// with no other authority counted (the system's included): what the web engine refused is let
// through only on the word of an authority the application was given.
bool vouchedForBy(const QList<QSslCertificate>& authorities, const QList<QSslCertificate>& chain, const QString& host) {
    if (authorities.isEmpty() || chain.isEmpty()) return false;
    const std::unique_ptr<X509_STORE, decltype(&X509_STORE_free)> trusted(X509_STORE_new(), X509_STORE_free);
    const std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> untrusted(
        sk_X509_new_null(), [](STACK_OF(X509) * stack) { sk_X509_pop_free(stack, X509_free); });
    const std::unique_ptr<X509_STORE_CTX, decltype(&X509_STORE_CTX_free)> check(X509_STORE_CTX_new(),
                                                                                X509_STORE_CTX_free);
    if (!trusted || !untrusted || !check) return false;
    for (const QSslCertificate& authority : authorities) {
        const Certificate added = toOpenSsl(authority);  // the store takes a reference of its own
        if (!added || X509_STORE_add_cert(trusted.get(), added.get()) != 1) return false;
    }
    // An authority given is trusted as it is, whether or not it is a root.
    X509_STORE_set_flags(trusted.get(), X509_V_FLAG_PARTIAL_CHAIN);
    for (qsizetype index = 1; index < chain.size(); ++index) {
        Certificate intermediate = toOpenSsl(chain[index]);
        if (!intermediate || sk_X509_push(untrusted.get(), intermediate.get()) <= 0) return false;
        (void)intermediate.release();  // the stack owns it now
    }
    const Certificate leaf = toOpenSsl(chain.first());
    if (!leaf || X509_STORE_CTX_init(check.get(), trusted.get(), leaf.get(), untrusted.get()) != 1) return false;
    X509_VERIFY_PARAM* parameters = X509_STORE_CTX_get0_param(check.get());
    X509_VERIFY_PARAM_set_purpose(parameters, X509_PURPOSE_SSL_SERVER);
    const QByteArray name = host.toUtf8();
    const bool named = QHostAddress(host).isNull()
                           ? X509_VERIFY_PARAM_set1_host(parameters, name.constData(), size_t(name.size())) == 1
                           : X509_VERIFY_PARAM_set1_ip_asc(parameters, name.constData()) == 1;
    return named && X509_verify_cert(check.get()) == 1;
}

// When the user last pressed a mouse button, or a key that follows a link, in a view: what a page
// opens by itself (a redirect, a script) is not the user's choice. A click's navigation comes
// well within the window, on a slow machine too; Chromium lets a page act on a click for 5 s.
class UserInput : public QObject {
public:
    explicit UserInput(QWidget* view) : QObject(view) { watch(view); }

    bool justNow() const { return last_.isValid() && last_.elapsed() < 2000; }

protected:
    // The page's widget comes and goes with its process: each child of the view is watched too.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) watch(child);
            break;
        case QEvent::MouseButtonRelease: last_.start(); break;
        case QEvent::KeyPress:
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
            case Qt::Key_Space: last_.start(); break;
            default: break;
            }
            break;
        default: break;
        }
        return false;
    }

private:
    void watch(QWidget* widget) {
        widget->installEventFilter(this);
        for (QWidget* child : widget->findChildren<QWidget*>()) child->installEventFilter(this);
    }

    QElapsedTimer last_;
};

// A page held to the site it was opened on (the portal), over https. Another site's page never
// opens in the view; a link the user follows there opens in the desktop's browser instead, where
// the user sees where it leads.
class SitePage : public QWebEnginePage {
public:
    SitePage(const QUrl& home, QList<QSslCertificate> authorities, QWebEngineView* view)
        : QWebEnginePage(view), home_(home), authorities_(std::move(authorities)), input_(new UserInput(view)) {
        connect(this, &QWebEnginePage::certificateError, this, &SitePage::checkCertificate);
    }

    bool onSite(const QUrl& url) const { return onSiteOf(home_, url); }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        // A frame may show another https site; as root, not even its request leaves the engine
        // (SiteRequestsOnly).
        if (!isMainFrame) return isHttps(url) || url.scheme() == QLatin1String("about");
        if (onSite(url)) return true;
        // As root the desktop's browser would run as root too: it is never started from here.
        if (type == NavigationTypeLinkClicked && input_->justNow() && !runsAsRoot() && isWebPage(url))
            QDesktopServices::openUrl(url);
        return false;
    }

    // The page's console is the site's own: its messages are of no use to the user, and written to
    // a terminal as they stand they could drive it.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

private:
    // The web engine trusts the system's authorities only; the site may also be signed by the extra
    // authority that the application's own connections trust, which the caller names. A chain that
    // leads there is let through for the site's own address; every other verdict of the engine stands.
    void checkCertificate(const QWebEngineCertificateError& reported) {
        QWebEngineCertificateError error = reported;
        if (error.type() == QWebEngineCertificateError::CertificateAuthorityInvalid && error.isOverridable() &&
            onSite(error.url()) &&
            vouchedForBy(authorities_, error.certificateChain(), error.url().host(QUrl::EncodeUnicode)))
            error.acceptCertificate();
        else error.rejectCertificate();
    }

    QUrl home_;
    QList<QSslCertificate> authorities_;
    UserInput* input_;
};

// As root the engine runs without its sandbox (see the component): nothing from another site may
// then reach it, whether a frame, a script, a style sheet, a font, an image, media or a fetch,
// since the code that parses or runs it has the process's rights. On the engine's profile, so
// that requests no page makes (a service worker's) are held too; it lives as long as the profile.
class SiteRequestsOnly : public QWebEngineUrlRequestInterceptor {
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void add(SitePage* page) { pages_.append(page); }

    // Called on the UI thread, where the pages live.
    void interceptRequest(QWebEngineUrlRequestInfo& request) override {
        const QUrl url = request.requestUrl();
        // Content that a page holds already: nothing is fetched from anywhere.
        const QString scheme = url.scheme().toLower();
        if (scheme == QLatin1String("data") || scheme == QLatin1String("blob")) return;
        pages_.removeAll(nullptr);
        const bool onASite = std::any_of(pages_.cbegin(), pages_.cend(),
                                         [&url](const QPointer<SitePage>& page) { return page->onSite(url); });
        if (!onASite) request.block(true);
    }

private:
    QList<QPointer<SitePage>> pages_;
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
        auto* page = new SitePage(url, authoritiesOf(call), view);
        view->setPage(page);
        if (runsAsRoot()) siteRequestsOnly()->add(page);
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

    // Made with the first view, as root only.
    static SiteRequestsOnly* siteRequestsOnly() {
        QWebEngineProfile* profile = QWebEngineProfile::defaultProfile();
        static auto* const interceptor = [profile] {
            auto* made = new SiteRequestsOnly(profile);
            profile->setUrlRequestInterceptor(made);
            return made;
        }();
        return interceptor;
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
