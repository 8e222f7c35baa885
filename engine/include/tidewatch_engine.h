/* The UI engine's C interface, as the host program and the platform components use it. */
#ifndef TIDEWATCH_ENGINE_H_
#define TIDEWATCH_ENGINE_H_

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <uchar.h>

#ifdef __cplusplus
#include "native_window.h"
typedef nw::WindowHandle TwWindowHandle;
typedef nw::MonitorHandle TwMonitorHandle;
extern "C" {
#else
typedef struct Window* TwWindowHandle;
typedef struct Monitor* TwMonitorHandle;
#endif

#if defined(TW_ENGINE_BUILDING)
#define TW_ENGINE_EXPORT __attribute__((visibility("default")))
#else
#define TW_ENGINE_EXPORT
#endif
#define TW_PLUGIN_EXPORT __attribute__((visibility("default")))

typedef struct TwEngine* TwEngineRef;
typedef struct TwViewController* TwViewControllerRef;
typedef struct TwView* TwViewRef;
typedef struct TwMessenger* TwMessengerRef;
typedef struct TwPluginRegistrar* TwPluginRegistrarRef;
typedef struct TwMessageResponseHandle TwMessageResponseHandle;

typedef struct {
    /* Relative paths are resolved against the folder of the running program. */
    const char16_t* assets_path;
    const char16_t* icu_data_path;
    const char16_t* app_library_path; /* may be null for an engine run headless */
    int argument_count;
    const char** arguments; /* UTF-8 */
} TwEngineProperties;

/* Makes an engine that is not running yet; null when the properties are unusable. */
TW_ENGINE_EXPORT TwEngineRef TwEngineCreate(const TwEngineProperties* properties);
/* Runs an engine without a view (background work and tests): its registrars and channels work,
 * no application library is loaded. */
TW_ENGINE_EXPORT bool TwEngineRunHeadless(TwEngineRef engine);
/* Destroys an engine that no view controller owns. */
TW_ENGINE_EXPORT bool TwEngineDestroy(TwEngineRef engine);
TW_ENGINE_EXPORT void TwEngineReloadSystemFonts(TwEngineRef engine);
/* The registrar for a plugin; null (with a line on the standard error) before the engine runs. */
TW_ENGINE_EXPORT TwPluginRegistrarRef TwEngineGetPluginRegistrar(TwEngineRef engine, const char* plugin_name);
TW_ENGINE_EXPORT TwMessengerRef TwEngineGetMessenger(TwEngineRef engine);

/* Runs the engine in a view of the given size (physical pixels); the controller owns the engine
 * from then on, also when creation fails. Null, with a line on the standard error, on failure. */
TW_ENGINE_EXPORT TwViewControllerRef TwViewControllerCreate(int width, int height, TwEngineRef engine);
TW_ENGINE_EXPORT void TwViewControllerDestroy(TwViewControllerRef controller);
TW_ENGINE_EXPORT TwEngineRef TwViewControllerGetEngine(TwViewControllerRef controller);
TW_ENGINE_EXPORT TwViewRef TwViewControllerGetView(TwViewControllerRef controller);
/* Offers a top-level window message to the engine and its plugins; true when handled. */
TW_ENGINE_EXPORT bool TwViewControllerHandleTopLevelWindowProc(TwViewControllerRef controller, TwWindowHandle window,
                                                               unsigned message, uintptr_t wparam, intptr_t lparam,
                                                               intptr_t* result);
TW_ENGINE_EXPORT TwWindowHandle TwViewGetWindowHandle(TwViewRef view);

TW_ENGINE_EXPORT unsigned TwGetDpiForMonitor(TwMonitorHandle monitor);
/* Flushes and re-attaches the engine's output streams after the standard streams changed. */
TW_ENGINE_EXPORT void TwResyncOutputStreams(void);

/* Plugin registrar */
typedef bool (*TwWindowProcDelegate)(TwWindowHandle window, unsigned message, uintptr_t wparam, intptr_t lparam,
                                     void* user_data, intptr_t* result);
TW_ENGINE_EXPORT TwMessengerRef TwPluginRegistrarGetMessenger(TwPluginRegistrarRef registrar);
TW_ENGINE_EXPORT TwViewRef TwPluginRegistrarGetView(TwPluginRegistrarRef registrar);
/* A QObject that lives exactly as long as the engine (its view, when it has one, goes first):
 * components parent what they keep to it. */
TW_ENGINE_EXPORT void* TwPluginRegistrarGetEngineLifetime(TwPluginRegistrarRef registrar);
TW_ENGINE_EXPORT void TwPluginRegistrarRegisterTopLevelWindowProcDelegate(TwPluginRegistrarRef registrar,
                                                                          TwWindowProcDelegate delegate,
                                                                          void* user_data);
TW_ENGINE_EXPORT void TwPluginRegistrarUnregisterTopLevelWindowProcDelegate(TwPluginRegistrarRef registrar,
                                                                            TwWindowProcDelegate delegate);

/* Named message channels. Messages are delivered on the engine's thread, never re-entrantly. */
typedef struct {
    const char* channel;
    const uint8_t* message;
    size_t message_size;
    const TwMessageResponseHandle* response_handle; /* null for a message that wants no reply */
} TwMessengerMessage;
typedef void (*TwMessageCallback)(TwMessengerRef messenger, const TwMessengerMessage* message, void* user_data);
/* The reply; data is null when no handler is set for the channel. */
typedef void (*TwBinaryReply)(const uint8_t* data, size_t data_size, void* user_data);

TW_ENGINE_EXPORT bool TwMessengerSend(TwMessengerRef messenger, const char* channel, const uint8_t* message,
                                      size_t message_size);
TW_ENGINE_EXPORT bool TwMessengerSendWithReply(TwMessengerRef messenger, const char* channel, const uint8_t* message,
                                               size_t message_size, TwBinaryReply reply, void* user_data);
/* Answers a message exactly once; may be called from any thread. */
TW_ENGINE_EXPORT void TwMessengerSendResponse(TwMessengerRef messenger, const TwMessageResponseHandle* handle,
                                              const uint8_t* data, size_t data_size);
/* Sets (or, with a null callback, clears) the handler of a channel. */
TW_ENGINE_EXPORT void TwMessengerSetCallback(TwMessengerRef messenger, const char* channel, TwMessageCallback callback,
                                             void* user_data);
/* Hands a message, now, to its channel's current handler: a handler that has just replaced itself
   passes on the message it received, ahead of any message still queued. False (and the message
   answered empty) when the channel has no handler. */
TW_ENGINE_EXPORT bool TwMessengerDeliver(TwMessengerRef messenger, const TwMessengerMessage* message);

/* What the engine hands the application library's entry point, "TwAppMain". */
typedef struct {
    TwEngineRef engine;
    TwMessengerRef messenger;
    void* view_widget;       /* the QWidget the application fills */
    const char* assets_path; /* absolute, UTF-8 */
    int argument_count;
    const char* const* arguments;
} TwAppContext;
typedef void (*TwAppMainFunction)(const TwAppContext* context);

#ifdef __cplusplus
}
#endif

#endif /* TIDEWATCH_ENGINE_H_ */
