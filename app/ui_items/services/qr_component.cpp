#include "ui_items/services/qr_component.h"

#include "tw_qr_code_channel.h"
#include "utils/console.h"
#include "utils/platform_channels.h"

#include <QCoro/QCoroFuture>

#include <exception>

namespace tw::kit {

QrComponent& qrComponent() {
    static QrComponent component;
    return component;
}

QCoro::Task<bool> loadQrComponent() {
    if (qrComponent().scanner) co_return true;
    try {
        auto loading = platform::channel(channels::kQrCode).invokeMethod(QStringLiteral("load"));
        co_await loading;
    } catch (const std::exception& error) {
        console::printLine(QStringLiteral("The QR code component could not be loaded: ") +
                           QString::fromUtf8(error.what()));
    }
    co_return bool(qrComponent().scanner);
}

}  // namespace tw::kit
