#include "deferred_plugin.h"

#include "tw/program_folder.h"

#include <QObject>

#include <dlfcn.h>
#include <cstdio>
#include <string>

namespace {

using Registration = void (*)(TwPluginRegistrarRef);

// The components sit in lib/ beside the program's own file, where it finds the ones it links.
// Named by path: a bare name is looked up on behalf of whatever called dlopen, which is not always
// the program. Empty when the program's folder is unknown.
std::string libraryPath(const char* file) {
    const QString program = tw::programFolder();
    return program.isEmpty() ? std::string() : (program + QStringLiteral("/lib/")).toStdString() + file;
}

class DeferredPlugin : public QObject {
public:
    DeferredPlugin(TwPluginRegistrarRef registrar, const DeferredPluginEntry& entry)
        : QObject(static_cast<QObject*>(TwPluginRegistrarGetEngineLifetime(registrar))),
          registrar_(registrar),
          entry_(entry),
          channel_(entry.channel.data(), size_t(entry.channel.size())) {
        TwMessengerSetCallback(TwPluginRegistrarGetMessenger(registrar_), channel_.c_str(), &firstMessage, this);
    }

private:
    static void firstMessage(TwMessengerRef messenger, const TwMessengerMessage* message, void* self) {
        auto* plugin = static_cast<DeferredPlugin*>(self);
        TwMessengerSetCallback(messenger, plugin->channel_.c_str(), nullptr, nullptr);
        if (const Registration registration = plugin->load()) registration(plugin->registrar_);
        TwMessengerDeliver(messenger, message);
    }

    Registration load() const {
        const std::string path = libraryPath(entry_.library);
        if (path.empty()) {
            std::fprintf(stderr, "The component %s could not be loaded: the program's folder is unknown\n",
                         entry_.name);
            return nullptr;
        }
        // Kept loaded for the rest of the process, as a linked component would be.
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        const auto registration = library ? reinterpret_cast<Registration>(dlsym(library, entry_.entryPoint)) : nullptr;
        if (!registration)
            std::fprintf(stderr, "The component %s could not be loaded: %s\n", entry_.name,
                         library ? "it has no entry point" : dlerror());
        return registration;
    }

    TwPluginRegistrarRef registrar_;
    const DeferredPluginEntry& entry_;
    std::string channel_;
};

}  // namespace

void deferRegistration(TwPluginRegistrarRef registrar, const DeferredPluginEntry& entry) {
    if (!registrar) return;
    new DeferredPlugin(registrar, entry);  // owned by the engine's lifetime object
}
