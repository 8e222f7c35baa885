#include "tidewatch_engine.h"
#include "utils/platform_channels.h"

#include <QLabel>
#include <QLayout>
#include <QWidget>

// The engine calls this once its view exists and the platform components are registered.
extern "C" TW_PLUGIN_EXPORT void TwAppMain(const TwAppContext* context) {
    tw::platform::attach(context->messenger);
    auto* view = static_cast<QWidget*>(context->view_widget);
    auto* root = new QWidget(view);
    root->setObjectName(QStringLiteral("AppRoot"));
    view->layout()->addWidget(root);
}

// The engine calls this before it unloads the library.
extern "C" TW_PLUGIN_EXPORT void TwAppShutdown() {}
