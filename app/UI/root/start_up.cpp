#include "UI/root/start_up.h"

#include "UI/root/my_app.h"
#include "utils/console.h"
#include "utils/detached.h"
#include "utils/platform_channels.h"

#include "toolkit/restartable_root.h"

#include <QCoro/QCoroFuture>
#include <QLabel>
#include <QLayout>

namespace tw {

namespace {

QVariantMap sizeArguments(const QSize& size) {
    return {{QStringLiteral("width"), size.width()}, {QStringLiteral("height"), size.height()}};
}

// One call to the window-management component.
QFuture<QVariant> callWindow(const char* method, const QVariantMap& arguments = {}) {
    return platform::channel(channels::kWindowManager).invokeMethod(QString::fromLatin1(method), arguments);
}

QVariantMap flag(bool value) { return {{QStringLiteral("value"), value}}; }

// Sizes, centres and locks the main window; runs alongside the first frames of the interface.
QCoro::Task<> setUpWindow(QSize size) {
    const QVariantMap sized = sizeArguments(size);
    const QVariantMap title{{QStringLiteral("title"), QStringLiteral("Keelbook")}};
    co_await callWindow("setSize", sized);
    co_await callWindow("center");
    co_await callWindow("setMinimumSize", sized);
    co_await callWindow("setMaximumSize", sized);
    co_await callWindow("setAlwaysOnTop", flag(true));
    co_await callWindow("setTitle", title);
    // Once the window is ready to be shown.
    co_await callWindow("center");
    co_await callWindow("setMinimumSize", sized);
    co_await callWindow("setMaximumSize", sized);
    co_await callWindow("setMaximizable", flag(false));
    co_await callWindow("show");
    co_await callWindow("focus");
}

QCoro::Task<> showWindow() { co_await callWindow("show"); }

QFuture<QVariant> windowSize() {
    return platform::channel(channels::kWindowSize).invokeMethod(QStringLiteral("getWindowSize"));
}

std::optional<int> wholeNumber(const QVariant& value) {
    bool ok = false;
    const int number = value.toInt(&ok);
    const bool numeric = value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                         value.typeId() == QMetaType::UInt || value.typeId() == QMetaType::ULongLong ||
                         (value.typeId() == QMetaType::Double && value.toDouble() == double(number));
    if (!ok || !numeric) return std::nullopt;
    return number;
}

}  // namespace

std::optional<QSize> windowSizeFrom(const QVariant& answer) {
    const QVariantMap map = answer.toMap();
    const auto width = wholeNumber(map.value(QStringLiteral("width")));
    const auto height = wholeNumber(map.value(QStringLiteral("height")));
    if (!width || !height) return std::nullopt;
    return QSize(*width, *height);
}

QCoro::Task<> startInterface(QPointer<QWidget> view) {
    auto reading = windowSize();
    const std::optional<QSize> size = windowSizeFrom(co_await reading);
    if (!size) {
        console::printLine(QString::fromLatin1("The window size could not be read; the application stops."));
        // The window waits for the set-up below to show it; stopped, it shows empty so it can be closed.
        detached(showWindow());
        co_return;
    }
    console::printLine(QString::fromLatin1("Size: [") + QString::number(size->width()) + QString::fromLatin1(", ") +
                       QString::number(size->height()) + QString::fromLatin1("]"));
    detached(setUpWindow(*size + QSize(50, 50)));
    if (!view) co_return;
    auto* root = new ui::RestartableRoot([] { return new MyApp; }, view);
    root->setObjectName(QString::fromLatin1("AppRoot"));
    view->layout()->addWidget(root);
}

void stopStartUp(QWidget* view, const QString& reason) {
    console::printLine(reason + QString::fromLatin1("; the application stops."));
    if (view && view->layout()) {
        auto* text = new QLabel(reason, view);
        text->setObjectName(QString::fromLatin1("startUpStopped"));
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        view->layout()->addWidget(text);
    }
    detached(showWindow());
}

}  // namespace tw
