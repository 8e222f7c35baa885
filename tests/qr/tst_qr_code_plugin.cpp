// The QR codes' component as the program has it: not there until its channel is first used, then
// loaded by the host and drawing the codes of the cards made before it came.
#include "UI/maritimeDocuments/qr_code_view.h"
#include "deferred_plugin.h"
#include "plugin_test_engine.h"
#include "task_runner.h"
#include "tw_qr_code_channel.h"
#include "ui_items/services/qr_component.h"
#include "utils/platform_channels.h"

#include <QtTest>

#include <dlfcn.h>

namespace {

const DeferredPluginEntry kQrCodeEntry{"QrCodePlugin", TW_QR_CODE_PLUGIN_FILE, "TwQrCodePluginRegisterWithRegistrar",
                                       tw::channels::kQrCode};

void deferQrCode(TwPluginRegistrarRef registrar) { deferRegistration(registrar, kQrCodeEntry); }

bool loaded(const char* library) {
    void* handle = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

int darkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255 && qGray(image.pixel(x, y)) < 64) ++dark;
    return dark;
}

}  // namespace

class TestQrCodePlugin : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theComponentLoadsOnFirstUseAndDrawsTheWaitingCode() {
        tw::test::PluginEngine engine({deferQrCode});
        tw::platform::attach(engine.messenger());
        QVERIFY(!loaded(TW_QR_CODE_PLUGIN_FILE));
        QVERIFY(!loaded("libQt6Multimedia.so.6"));
        QVERIFY(!tw::kit::qrComponent().scanner);

        const QString link = QStringLiteral("https://quaynet.example/track/21");
        tw::documents::QrCodeView view(link, 150);
        QTRY_VERIFY_WITH_TIMEOUT(!view.image().isNull(), 10000);
        QVERIFY(loaded(TW_QR_CODE_PLUGIN_FILE));
        QCOMPARE(view.image().size(), QSize(150, 150));
        QVERIFY(darkPixels(view.image()) > 1000);
        QVERIFY(tw::test::runTask(tw::kit::loadQrComponent()));
        QVERIFY(tw::kit::qrComponent().scanner);
        tw::platform::attach(nullptr);
    }
};

QTEST_MAIN(TestQrCodePlugin)
#include "tst_qr_code_plugin.moc"
