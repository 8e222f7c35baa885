// Between the web view component's registrant, which the program loads at start, and its
// implementation on the web engine, a library of its own that the registrant loads when the
// first page opens: the engine maps about 100 MB of code, which the first frame must not wait for.
#pragma once

#include "tidewatch_engine.h"
#include "tw/method_channel.h"

#include <QObject>

namespace tw::plugins {

// Serves the web view channel's calls once the engine is loaded. A child of the channel's host.
class WebViewBackend : public QObject {
public:
    using QObject::QObject;
    virtual void handle(const MethodCall& call, MethodResult& result) = 0;
};

}  // namespace tw::plugins

// The implementation library's one entry point: a backend that sends its events through the messenger.
using TwWebViewBackendFactory = tw::plugins::WebViewBackend* (*)(TwMessengerRef messenger, QObject* parent);
#define TW_WEBVIEW_BACKEND_ENTRY "TwWebViewBackendCreate"
