#include "webview_plugin.h"

#include "plugin_host.h"
#include "tw/program_folder.h"
#include "tw_channels.h"
#include "webview_backend.h"

#include <QLibrary>

#include <unistd.h>
#include <cstdio>

namespace {

// The implementation library sits in lib/ beside the program's own file, with this one.
QString backendPath() {
    const QString program = tw::programFolder();
    return program.isEmpty() ? QString() : program + QStringLiteral("/lib/") + QStringLiteral(TW_WEBVIEW_BACKEND_FILE);
}

// The web engine will not start its sandbox as root (in containers and CI) and ends the whole
// process instead. As root the engine runs without it, said once on the console; the pages it
// shows are held to the site they were opened on, over https. Read by the engine when it
// starts, so set before the implementation is loaded.
void allowTheEngineToStartAsRoot() {
    if (geteuid() != 0 || qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::fputs(
        "Web view: running as root, the web engine's sandbox is off; pages and what they load stay on their site over https\n",
        stderr);
}

// Serves the channel; loads the implementation on the first call. When it cannot be loaded,
// each call says so and the program goes on without web pages.
class LazyWebView : public QObject {
public:
    LazyWebView(TwMessengerRef messenger, QObject* parent) : QObject(parent), messenger_(messenger) {}

    void handle(const tw::MethodCall& call, tw::MethodResult& result) {
        if (!backend_ && call.method == QLatin1String("dispose")) return result.success();  // nothing made yet
        if (!backend_ && !load()) return result.error(QStringLiteral("unavailable"), loadError_);
        backend_->handle(call, result);
    }

private:
    bool load() {
        if (!loadError_.isEmpty()) return false;
        allowTheEngineToStartAsRoot();
        QLibrary library(backendPath());
        auto create = reinterpret_cast<TwWebViewBackendFactory>(library.resolve(TW_WEBVIEW_BACKEND_ENTRY));
        if (!create) {
            loadError_ = QStringLiteral("The web engine could not be loaded: %1").arg(library.errorString());
            return false;
        }
        // The library stays loaded for the rest of the process: the web engine cannot be unloaded.
        backend_ = create(messenger_, this);
        return true;
    }

    TwMessengerRef messenger_;
    tw::plugins::WebViewBackend* backend_ = nullptr;
    QString loadError_;
};

}  // namespace

void TwWebViewPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
    if (!registrar) return;
    auto* webView = new LazyWebView(TwPluginRegistrarGetMessenger(registrar), nullptr);
    auto* host =
        tw::plugins::serveChannel(registrar, tw::channels::kWebView,
                                  [webView](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
                                      webView->handle(call, *result);
                                  });
    webView->setParent(host);
}
