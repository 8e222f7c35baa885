#include "tidewatch_engine.h"
#include "tw/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>

#include <dlfcn.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

// Lives as long as any pending answer may need it; the context object is cleared when the
// messenger goes, so late answers are dropped instead of reaching freed handlers.
struct MessengerState {
    std::mutex mutex;
    QObject* context = nullptr;
};

QString fromWide(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

QString resolveAgainstProgram(const QString& path) {
    QString normalised = path;
    normalised.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (normalised.isEmpty() || QDir::isAbsolutePath(normalised)) return normalised;
    const QString program = tw::programFolder();
    return program.isEmpty() ? QString() : QDir(program).filePath(normalised);
}

}  // namespace

struct TwMessageResponseHandle {
    std::shared_ptr<MessengerState> state;
    TwBinaryReply reply = nullptr;
    void* userData = nullptr;
    std::atomic<bool> answered{false};
};

struct TwMessenger {
    struct Handler {
        TwMessageCallback callback = nullptr;
        void* userData = nullptr;
    };
    std::shared_ptr<MessengerState> state = std::make_shared<MessengerState>();
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    std::map<std::string, Handler> handlers;

    TwMessenger() { state->context = context.get(); }
    ~TwMessenger() {
        std::lock_guard lock(state->mutex);
        state->context = nullptr;
    }
};

struct TwPluginRegistrar {
    TwEngine* engine = nullptr;
    std::string name;
};

struct TwView {
    QPointer<QWidget> widget;
};

struct TwEngine {
    // Owner of what components keep for the engine's life; released first in the destructor.
    std::unique_ptr<QObject> lifetime = std::make_unique<QObject>();
    QString assetsPath;
    QString icuDataPath;
    QString appLibraryPath;
    std::vector<std::string> arguments;
    bool running = false;
    void* library = nullptr;
    TwMessenger messenger;
    std::map<std::string, std::unique_ptr<TwPluginRegistrar>> registrars;
    std::vector<std::pair<TwWindowProcDelegate, void*>> delegates;
    TwView* view = nullptr;

    ~TwEngine() {
        // Components' objects (channels among them) go while the messenger still exists.
        lifetime.reset();
        using Shutdown = void (*)();
        if (library) {
            if (auto shutdown = reinterpret_cast<Shutdown>(dlsym(library, "TwAppShutdown"))) shutdown();
        }
    }
};

struct TwViewController {
    std::unique_ptr<TwEngine> engine;
    std::unique_ptr<TwView> view;
    QByteArray assetsUtf8;
    std::vector<const char*> argumentPointers;

    ~TwViewController() {
        // The application's widgets go before the engine and its library.
        if (view && view->widget) delete view->widget.data();
        view.reset();
        void* library = engine ? engine->library : nullptr;
        engine.reset();
        if (library) dlclose(library);
    }
};

extern "C" {

TwEngineRef TwEngineCreate(const TwEngineProperties* properties) {
    if (!properties || !QCoreApplication::instance()) return nullptr;
    auto engine = std::make_unique<TwEngine>();
    engine->assetsPath = resolveAgainstProgram(fromWide(properties->assets_path));
    engine->icuDataPath = resolveAgainstProgram(fromWide(properties->icu_data_path));
    engine->appLibraryPath = resolveAgainstProgram(fromWide(properties->app_library_path));
    for (int i = 0; i < properties->argument_count; ++i)
        engine->arguments.emplace_back(properties->arguments && properties->arguments[i] ? properties->arguments[i]
                                                                                         : "");
    return engine.release();
}

bool TwEngineRunHeadless(TwEngineRef engine) {
    if (!engine || engine->running) return false;
    engine->running = true;
    return true;
}

bool TwEngineDestroy(TwEngineRef engine) {
    delete engine;
    return true;
}

void TwEngineReloadSystemFonts(TwEngineRef engine) {
    if (!engine || !engine->view || !engine->view->widget) return;
    QWidget* root = engine->view->widget;
    QEvent change(QEvent::FontChange);
    QCoreApplication::sendEvent(root, &change);
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* child : children) {
        child->updateGeometry();
        child->update();
    }
    root->update();
}

TwPluginRegistrarRef TwEngineGetPluginRegistrar(TwEngineRef engine, const char* pluginName) {
    if (!engine || !engine->running) {
        std::cerr << "Cannot get plugin registrar on an engine that isn't running; call Run first." << std::endl;
        return nullptr;
    }
    auto& slot = engine->registrars[pluginName ? pluginName : ""];
    if (!slot) slot.reset(new TwPluginRegistrar{engine, pluginName ? pluginName : ""});
    return slot.get();
}

TwMessengerRef TwEngineGetMessenger(TwEngineRef engine) { return engine ? &engine->messenger : nullptr; }

TwViewControllerRef TwViewControllerCreate(int width, int height, TwEngineRef engine) {
    auto controller = std::make_unique<TwViewController>();
    controller->engine.reset(engine);
    auto fail = [] {
        std::cerr << "Failed to create view controller." << std::endl;
        return nullptr;
    };
    if (!engine || engine->running || engine->appLibraryPath.isEmpty() || width < 0 || height < 0) return fail();

    const QByteArray libraryPath = QFile::encodeName(engine->appLibraryPath);
    // Lazily bound, as the program's own calls are: the first frame does not wait for thousands of
    // lookups of functions it never calls.
    void* library = dlopen(libraryPath.constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        std::cerr << "Unable to load the application library " << libraryPath.constData() << ": " << dlerror()
                  << std::endl;
        return fail();
    }
    engine->library = library;
    auto entry = reinterpret_cast<TwAppMainFunction>(dlsym(library, "TwAppMain"));
    if (!entry) {
        std::cerr << "The application library has no entry point TwAppMain." << std::endl;
        return fail();
    }

    auto* widget = new QWidget;
    widget->setObjectName(QStringLiteral("EngineView"));
    widget->setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const qreal ratio = widget->devicePixelRatioF();
    widget->resize(int(width / ratio), int(height / ratio));
    controller->view = std::make_unique<TwView>();
    controller->view->widget = widget;
    engine->view = controller->view.get();
    engine->running = true;

    controller->assetsUtf8 = engine->assetsPath.toUtf8();
    for (const auto& argument : engine->arguments) controller->argumentPointers.push_back(argument.c_str());

    // The application starts on the next turn of the event loop, once the host has finished
    // registering the platform components; the engine is gone by then if the controller was.
    TwViewController* raw = controller.get();
    QPointer<QWidget> guard(widget);
    QMetaObject::invokeMethod(
        widget,
        [raw, guard, entry] {
            if (!guard) return;
            TwAppContext context{
                raw->engine.get(),           &raw->engine->messenger,           guard.data(),
                raw->assetsUtf8.constData(), int(raw->argumentPointers.size()), raw->argumentPointers.data()};
            entry(&context);
        },
        Qt::QueuedConnection);
    return controller.release();
}

void TwViewControllerDestroy(TwViewControllerRef controller) { delete controller; }

TwEngineRef TwViewControllerGetEngine(TwViewControllerRef controller) {
    return controller ? controller->engine.get() : nullptr;
}

TwViewRef TwViewControllerGetView(TwViewControllerRef controller) {
    return controller ? controller->view.get() : nullptr;
}

bool TwViewControllerHandleTopLevelWindowProc(TwViewControllerRef controller, TwWindowHandle window, unsigned message,
                                              uintptr_t wparam, intptr_t lparam, intptr_t* result) {
    if (!controller || !controller->engine) return false;
    for (const auto& [delegate, userData] : controller->engine->delegates) {
        intptr_t answer = 0;
        if (delegate(window, message, wparam, lparam, userData, &answer)) {
            if (result) *result = answer;
            return true;
        }
    }
    return false;
}

TwWindowHandle TwViewGetWindowHandle(TwViewRef view) {
    return view && view->widget ? nw::windowForWidget(view->widget) : nullptr;
}

unsigned TwGetDpiForMonitor(TwMonitorHandle monitor) { return nw::dpiForMonitor(monitor); }

void TwResyncOutputStreams(void) {
    std::fflush(stdout);
    std::fflush(stderr);
    std::ios::sync_with_stdio(true);
    std::cout.clear();
    std::cerr.clear();
}

TwMessengerRef TwPluginRegistrarGetMessenger(TwPluginRegistrarRef registrar) {
    return registrar ? &registrar->engine->messenger : nullptr;
}

TwViewRef TwPluginRegistrarGetView(TwPluginRegistrarRef registrar) {
    return registrar ? registrar->engine->view : nullptr;
}

void* TwPluginRegistrarGetEngineLifetime(TwPluginRegistrarRef registrar) {
    return registrar ? registrar->engine->lifetime.get() : nullptr;
}

void TwPluginRegistrarRegisterTopLevelWindowProcDelegate(TwPluginRegistrarRef registrar, TwWindowProcDelegate delegate,
                                                         void* userData) {
    if (!registrar || !delegate) return;
    registrar->engine->delegates.emplace_back(delegate, userData);
}

void TwPluginRegistrarUnregisterTopLevelWindowProcDelegate(TwPluginRegistrarRef registrar,
                                                           TwWindowProcDelegate delegate) {
    if (!registrar) return;
    std::erase_if(registrar->engine->delegates, [delegate](const auto& entry) { return entry.first == delegate; });
}

bool TwMessengerSend(TwMessengerRef messenger, const char* channel, const uint8_t* message, size_t messageSize) {
    return TwMessengerSendWithReply(messenger, channel, message, messageSize, nullptr, nullptr);
}

bool TwMessengerSendWithReply(TwMessengerRef messenger, const char* channel, const uint8_t* message, size_t messageSize,
                              TwBinaryReply reply, void* userData) {
    if (!messenger || !channel) return false;
    TwMessageResponseHandle* handle = nullptr;
    if (reply) {
        handle = new TwMessageResponseHandle;
        handle->state = messenger->state;
        handle->reply = reply;
        handle->userData = userData;
    }
    QByteArray bytes(reinterpret_cast<const char*>(message), qsizetype(message ? messageSize : 0));
    std::string name(channel);
    QMetaObject::invokeMethod(
        messenger->context.get(),
        [messenger, name, bytes, handle] {
            TwMessengerMessage delivered{name.c_str(), reinterpret_cast<const uint8_t*>(bytes.constData()),
                                         size_t(bytes.size()), handle};
            TwMessengerDeliver(messenger, &delivered);
        },
        Qt::QueuedConnection);
    return true;
}

bool TwMessengerDeliver(TwMessengerRef messenger, const TwMessengerMessage* message) {
    if (!messenger || !message || !message->channel) return false;
    const auto found = messenger->handlers.find(message->channel);
    if (found == messenger->handlers.end() || !found->second.callback) {
        if (message->response_handle) TwMessengerSendResponse(messenger, message->response_handle, nullptr, 0);
        return false;
    }
    // Copied first: the handler may replace itself.
    const auto [callback, userData] = found->second;
    callback(messenger, message, userData);
    return true;
}

void TwMessengerSendResponse(TwMessengerRef, const TwMessageResponseHandle* constHandle, const uint8_t* data,
                             size_t dataSize) {
    auto* handle = const_cast<TwMessageResponseHandle*>(constHandle);
    if (!handle || handle->answered.exchange(true)) return;
    std::shared_ptr<MessengerState> state = handle->state;
    std::optional<QByteArray> bytes;
    if (data) bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(dataSize));
    std::lock_guard lock(state->mutex);
    if (!state->context) {
        delete handle;
        return;
    }
    QMetaObject::invokeMethod(
        state->context,
        [handle, bytes] {
            if (bytes)
                handle->reply(reinterpret_cast<const uint8_t*>(bytes->constData()), size_t(bytes->size()),
                              handle->userData);
            else handle->reply(nullptr, 0, handle->userData);
            delete handle;
        },
        Qt::QueuedConnection);
}

void TwMessengerSetCallback(TwMessengerRef messenger, const char* channel, TwMessageCallback callback, void* userData) {
    if (!messenger || !channel) return;
    if (callback) messenger->handlers[channel] = {callback, userData};
    else messenger->handlers.erase(channel);
}

}  // extern "C"
