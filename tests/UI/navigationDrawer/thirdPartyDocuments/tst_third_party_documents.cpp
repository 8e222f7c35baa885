// The documents of other parties used through the accessibility interface, against the real
// database file, the keyring and the permissions component; the scanner reads the pictures of a
// test camera.
#include "../../../view_model/documentLists/document_seed.h"
#include "../../../view_model/thirdPartyDocuments/access_request_seed.h"
#include "UI/navigationDrawer/navigation_drawer.h"
#include "UI/navigationDrawer/thirdPartyDocuments/third_party_documents.h"
#include "accessible_finder.h"
#include "attached_engine.h"
#include "l10n/app_localizations.h"
#include "permissions/permissions_plugin.h"
#include "qr/qr_code.h"
#include "qr/qr_code_image.h"
#include "secure_storage/secure_storage_plugin.h"
#include "state/global_cells.h"
#include "state/third_party_documents_cells.h"
#include "toolkit/app_host.h"
#include "toolkit/navigator.h"
#include "toolkit/popup.h"
#include "ui_items/dispatch/my_dialog.h"

#include "model/access_requests_object.h"

#include <QAccessible>
#include <QCameraDevice>
#include <QLabel>
#include <QLineEdit>
#include <QMediaDevices>
#include <QPainter>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVideoSink>
#include <QtTest>

using namespace tw;
using test::findIn;
using test::press;
using thirdparty::QrCode;
using thirdparty::ThidPartyDocuments;

namespace {

// True only when the accessible search finds the text and the widget behind it is the root itself
// or would be visible whenever the root is shown. isVisibleTo ignores whether the window is
// actually on screen, so a row inside a collapsed section counts as hidden while an unshown root
// still counts as showing.
bool shows(QWidget* widget, const QString& text) {
    auto* found = findIn(widget, text);
    auto* shown = found ? qobject_cast<QWidget*>(found->object()) : nullptr;
    return shown && (shown == widget || shown->isVisibleTo(widget));
}

// Looks the field up by its accessible name and the EditableText role. It clears earlier text with
// select-all plus Delete, then types key by key so the line edit emits the same edit signals as
// for a user. Returns false when no QLineEdit sits behind the match, so callers can wrap it in
// QVERIFY.
bool type(QWidget* root, const QString& field, const QString& text) {
    auto* target = findIn(root, field, QAccessible::EditableText);
    auto* edit = target ? qobject_cast<QLineEdit*>(target->object()) : nullptr;
    if (!edit) return false;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
    return true;
}

// Returns the label text of the first child named "SnackBar" under the host, or an empty string
// when none exists. If several bars are alive, the order of findChildren decides which one is
// read.
QString snackText(ui::AppHost& host) {
    for (QWidget* bar : host.findChildren<QWidget*>(QStringLiteral("SnackBar")))
        if (auto* label = bar->findChild<QLabel*>()) return label->text();
    return QString();
}

// A camera picture: the code of text, drawn by ZXing, on a white ground.
QImage codePicture(const QString& text) {
    // The picture is 320 by 240, and the code is centred by integer halving. If qrCodeImage
    // returns exactly 200 pixels, it lands at x = (320-200)/2 = 60 and y = (240-200)/2 = 20.
    QImage picture(320, 240, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    const QImage code = documents::qrCodeImage(text, 200);
    QPainter(&picture).drawImage((picture.width() - code.width()) / 2, (picture.height() - code.height()) / 2, code);
    return picture;
}

// Builds a frame of the requested pixel format by writing the picture's rows straight into mapped
// plane 0. If mapping fails it returns a default, invalid frame, which the tests catch with
// isValid before using it.
QVideoFrame frameOf(const QImage& picture, QVideoFrameFormat::PixelFormat format) {
    QVideoFrame frame(QVideoFrameFormat(picture.size(), format));
    if (!frame.map(QVideoFrame::WriteOnly)) return {};
    // When the pixel format has no QImage equivalent, the picture is converted to 8-bit grey
    // instead, so plane 0 receives one luma byte per pixel.
    const QImage::Format imageFormat = QVideoFrameFormat::imageFormatFromPixelFormat(format);
    const QImage rows =
        picture.convertToFormat(imageFormat == QImage::Format_Invalid ? QImage::Format_Grayscale8 : imageFormat);
    // In the grey fallback a row is the picture width in bytes, 320 here. Otherwise it is the
    // converted image's stride, for example 1280 for a 32-bit row of 320 pixels. The destination
    // offset uses the frame's own bytesPerLine, because the frame may pad its rows differently
    // from the QImage.
    const int rowBytes = imageFormat == QImage::Format_Invalid ? picture.width() : int(rows.bytesPerLine());
    for (int y = 0; y < picture.height(); ++y)
        memcpy(frame.bits(0) + y * frame.bytesPerLine(0), rows.constScanLine(y), size_t(rowBytes));
    // NV12 keeps interleaved chroma in plane 1. Filling it with 128, the neutral chroma value,
    // makes the frame decode as the plain grey picture written to plane 0.
    if (format == QVideoFrameFormat::Format_NV12) memset(frame.bits(1), 128, size_t(frame.mappedBytes(1)));
    frame.unmap();
    return frame;
}

// Fake camera source. When the scanner asks for a camera, the lambda stores the video sink it was
// handed, so the test can push frames into it. It then answers present to say whether a camera
// exists. The lambda captures this, so the TestCamera must outlive every screen that holds one of
// its sources.
struct TestCamera {
    // QPointer turns null if the scanner destroys its sink, so a stale sink is never dereferenced
    // silently.
    QPointer<QVideoSink> sink;
    bool present = true;
    thirdparty::CameraSource source() {
        return [this](QVideoSink* given, QObject*, std::function<void()>) {
            sink = given;
            return present;
        };
    }
};

const QString kNumber = QStringLiteral("PT 0001 ab-CD 99 x.");  // 19 characters, blanks and letters

}  // namespace

// Each test slot runs between init and cleanup with a fresh store, host window and camera. The
// plugin engine is restarted in init with nothing refused, and a test may restart it itself to
// change the refused permissions.
class TestThirdPartyDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AttachedEngine> engine_;
    // Holds the cells the screens read and write: titles, app layer, request list, permission
    // counter and expansion flag.
    std::unique_ptr<state::Store> store_;
    // Window whose navigator stacks the pages and which owns the snack bars and popups the tests
    // inspect.
    std::unique_ptr<ui::AppHost> host_;
    TestCamera camera_;

    // The permissions component reads the refused permissions when it registers.
    void startEngine(const QByteArray& denied) {
        // The old engine is dropped before the variable changes, so only the fresh registration
        // sees the new refused list.
        engine_.reset();
        qputenv("TIDEWATCH_DENIED_PERMISSIONS", denied);
        engine_ =
            test::attachEngine({TwSecureStoragePluginRegisterWithRegistrar, TwPermissionsPluginRegisterWithRegistrar});
    }

    ui::Navigator* navigator() const { return host_->navigator(); }

    // As the side menu opens it.
    ThidPartyDocuments* openScreen() {
        // The old title is what leaving the screen must put back, and layer 1 is what leaving
        // resets to 0; both are checked after maybePop.
        store_->set(cells::oldNavbarTitle, QStringLiteral("Documentos"));
        store_->set(cells::navbarTitle, QStringLiteral("Acesso documentos"));
        store_->set(cells::appLayer, 1);
        auto* screen = new ThidPartyDocuments(*store_, camera_.source());
        navigator()->push(screen, ui::Transition::None);
        // Gives up after 10 seconds of loading and returns null, so each caller's QVERIFY(screen)
        // fails instead of hanging.
        if (!QTest::qWaitFor([&] { return !screen->isLoading(); }, 10000)) return nullptr;
        return screen;
    }

    bool pressQrCode(ThidPartyDocuments* screen, bool& granted) {
        // The spy exists before the press, so a cameraChecked emitted synchronously inside the
        // press is still recorded. The first argument of the first emission becomes granted.
        QSignalSpy checked(screen, &ThidPartyDocuments::cameraChecked);
        if (!press(screen, QStringLiteral("QR CODE")) || !checked.wait(10000)) return false;
        granted = checked.front().front().toBool();
        return true;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(loadSqliteLibrary());
        // Portuguese locale so the rendered strings match the literals the tests compare against.
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
    }
    void init() {
        // Signs in as 10231, which becomes idUserEntity of saved requests and decides which seeded
        // requests are listed. Clearing the stored requests makes the row counts start from zero.
        startEngine(QByteArray());
        test::signIn(QStringLiteral("10231"));
        test::clearAccessRequests();
        store_ = std::make_unique<state::Store>();
        host_ = std::make_unique<ui::AppHost>();
        host_->resize(400, 760);
        host_->show();
        // Leaves a page under the screen so popping it has somewhere to return to.
        navigator()->push(new QWidget, ui::Transition::None);  // the shell under the side menu
        // A fresh camera forgets the previous test's sink and restores present to true.
        camera_ = TestCamera();
    }
    void cleanup() {
        // The host goes first because the pages it holds were built on the store.
        host_.reset();
        store_.reset();
    }
    void cleanupTestCase() { engine_.reset(); }

    void theSideMenuOpensTheScreen() {
        // Selecting item 1 of the side menu must leave the screen on top of the navigator.
        NavigationDrawer::selectedItem(navigator()->top(), *store_, 1);
        QVERIFY(qobject_cast<ThidPartyDocuments*>(navigator()->top()));
    }

    // Lengths 0, 18, 20 and 19: only exactly 19 characters is accepted, and empty input gets its
    // own message.
    void theNumberIsValidatedAndAValidOneIsRecorded_data() {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << QString() << QStringLiteral("Insira o número do documento");
        QTest::newRow("18 characters") << kNumber.left(18) << QStringLiteral("Número do documento inválido");
        QTest::newRow("20 characters") << kNumber + QLatin1Char('1') << QStringLiteral("Número do documento inválido");
        QTest::newRow("19 characters") << kNumber << QString();
    }
    void theNumberIsValidatedAndAValidOneIsRecorded() {
        QFETCH(QString, number);
        QFETCH(QString, message);
        auto* screen = openScreen();
        QVERIFY(screen);
        QVERIFY(type(screen, QStringLiteral("Número do documento"), number));
        QSignalSpy saved(screen, &ThidPartyDocuments::requestSaved);
        QVERIFY(press(screen, QStringLiteral("key")));
        // A rejected number must show its message, emit no requestSaved and leave the database
        // empty.
        if (!message.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(shows(screen, message), 10000);
            QCOMPARE(saved.count(), 0);
            QVERIFY(test::storedAccessRequests().isEmpty());
            return;
        }
        QVERIFY(saved.wait(10000));
        QCOMPARE(saved.front().front().toBool(), true);
        QCOMPARE(snackText(*host_), QStringLiteral("Pedido de acesso a documento realizado com sucesso"));
        const Rows rows = test::storedAccessRequests();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("docNum")).toString(), number);
        QCOMPARE(rows[0].value(QStringLiteral("docTipo")).toString(),
                 QStringLiteral("Pedido de acesso a documento de terceiros"));
        QCOMPARE(rows[0].value(QStringLiteral("docEstado")).toLongLong(), 1);
        QCOMPARE(rows[0].value(QStringLiteral("idUserEntity")).toString(), QStringLiteral("10231"));
        // The request date is stored as today's date at midnight in yyyy-MM-dd form, while the
        // list shows it as dd-MM-yyyy.
        QCOMPARE(rows[0].value(QStringLiteral("docDataPedido")).toString(),
                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00.000"));
    }

    void twoSubmitsShowAtTheEndOfTheExpandedList() {
        // The first seed is the user's own request with state 0 and an unparsable date; the test
        // expects it listed as "Rejeitado" with "N/A". The second belongs to user 55555 and must
        // stay hidden.
        test::seedAccessRequest(0, QStringLiteral("não é uma data"), QStringLiteral("Rui Pinto"), QStringLiteral("OLD"),
                                QStringLiteral("10231"));
        test::seedAccessRequest(2, QStringLiteral("2026-01-02 00:00:00.000"), QStringLiteral("De outro utilizador"),
                                QStringLiteral("X"), QStringLiteral("55555"));
        auto* screen = openScreen();
        QVERIFY(screen);
        QVERIFY(!shows(screen, QStringLiteral("Rui Pinto")));  // collapsed
        QVERIFY(press(screen, QStringLiteral("Pedidos de acesso")));
        QTRY_VERIFY_WITH_TIMEOUT(shows(screen, QStringLiteral("Rui Pinto")), 10000);
        QVERIFY(shows(screen, QStringLiteral("Rejeitado")));
        QVERIFY(shows(screen, QStringLiteral("N/A")));
        QVERIFY(!shows(screen, QStringLiteral("De outro utilizador")));

        const QString second = QStringLiteral("SECOND-000000000002");
        for (const QString& number : {kNumber, second}) {
            QVERIFY(type(screen, QStringLiteral("Número do documento"), number));
            // A new spy per pass, so each wait sees only that submit's signal.
            QSignalSpy saved(screen, &ThidPartyDocuments::requestSaved);
            QVERIFY(press(screen, QStringLiteral("key")));
            QVERIFY(saved.wait(10000));
        }
        const auto& list = *store_->read(cells::listAccessRequestsThirdPartyDocuments);
        // The seeded own request plus the two new ones, appended in submit order at indexes 1 and
        // 2.
        QCOMPARE(list.size(), size_t(3));
        QCOMPARE(list[1]->docNum, kNumber);
        QCOMPARE(list[2]->docNum, second);
        QTRY_VERIFY_WITH_TIMEOUT(shows(screen, kNumber), 10000);
        QVERIFY(shows(screen, second));
        QVERIFY(shows(screen, QStringLiteral("Pendente")));
        QVERIFY(shows(screen, QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"))));

        QCoreApplication::processEvents();  // the pending relayout of the grown list
        // When TW_GRAB_DIR is set, a picture of the whole list content is saved there for
        // inspection.
        if (const QByteArray folder = qgetenv("TW_GRAB_DIR"); !folder.isEmpty())
            screen->findChild<QScrollArea*>()->widget()->grab().save(QString::fromLocal8Bit(folder) +
                                                                     QStringLiteral("/third_party_documents.png"));

        // Leaving collapses the section and puts back the title of the page underneath.
        QVERIFY(navigator()->maybePop());
        // Popping restores the earlier title, drops the layer to 0 and resets the section's
        // expanded flag.
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Documentos"));
        QCOMPARE(store_->read(cells::appLayer), 0);
        QVERIFY(!store_->read(cells::boolHelpExpandedTileRequestsThirdPartyDocuments));
    }

    void anEmptyListSaysSo() {
        auto* screen = openScreen();
        QVERIFY(screen);
        QVERIFY(press(screen, QStringLiteral("Pedidos de acesso")));
        QTRY_VERIFY_WITH_TIMEOUT(
            shows(screen, QStringLiteral("Não foram efetuados quaisquer pedidos de acesso a documentos")), 10000);
    }

    void theScannerAnswersACodeAndStoresNothing_data() {
        QTest::addColumn<int>("format");
        // Grey, planar NV12 and packed 32-bit cover all three writing paths of frameOf and the
        // decoder's input handling.
        QTest::newRow("grey") << int(QVideoFrameFormat::Format_Y8);
        QTest::newRow("NV12") << int(QVideoFrameFormat::Format_NV12);
        QTest::newRow("RGB") << int(QVideoFrameFormat::pixelFormatFromImageFormat(QImage::Format_ARGB32));
    }
    void theScannerAnswersACodeAndStoresNothing() {
        QFETCH(int, format);
        auto* screen = openScreen();
        QVERIFY(screen);
        bool granted = false;
        QVERIFY(pressQrCode(screen, granted));
        QVERIFY(granted);
        auto* scanner = qobject_cast<QrCode*>(navigator()->top());
        QVERIFY(scanner);
        // The scanner must have handed its own sink to the camera source, which is how frames
        // reach it.
        QCOMPARE(camera_.sink.data(), scanner->videoSink());
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Qr code"));
        QCOMPARE(store_->read(cells::appLayer), 2);
        QVERIFY(scanner->message().isEmpty());

        // Recorded so the test can check that exactly one page is popped after the scan.
        const int depth = navigator()->depth();
        QSignalSpy saved(screen, &ThidPartyDocuments::requestSaved);
        const QVideoFrame frame = frameOf(codePicture(QStringLiteral("https://quaynet.example/track/ABC-123")),
                                          QVideoFrameFormat::PixelFormat(format));
        QVERIFY(frame.isValid());
        camera_.sink->setVideoFrame(frame);
        // A second code seen at once gives no second notice nor a second pop.
        camera_.sink->setVideoFrame(
            frameOf(codePicture(QStringLiteral("another code")), QVideoFrameFormat::PixelFormat(format)));
        // The scanner closes itself after a decode; title and layer go back to the screen's
        // values.
        QTRY_COMPARE_WITH_TIMEOUT(navigator()->top(), screen, 10000);
        QCOMPARE(navigator()->depth(), depth - 1);
        QCOMPARE(snackText(*host_), QStringLiteral("Em Testes: Sucesso"));
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Acesso documentos"));
        QCOMPARE(store_->read(cells::appLayer), 1);
        // The code's content makes no request.
        QTest::qWait(200);
        QVERIFY(saved.isEmpty());
        QVERIFY(test::storedAccessRequests().isEmpty());
        QVERIFY(store_->read(cells::listAccessRequestsThirdPartyDocuments)->empty());
    }

    void aPictureWithoutACodeRecordsNothing() {
        QVideoFrame blank = frameOf(codePicture(QString()), QVideoFrameFormat::Format_Y8);
        QVERIFY(blank.isValid());
        // decodeQrFrame yields an empty optional when it finds no code, and returns the exact text
        // when one is drawn.
        QVERIFY(!thirdparty::decodeQrFrame(blank));
        QCOMPARE(
            thirdparty::decodeQrFrame(frameOf(codePicture(kNumber), QVideoFrameFormat::Format_Y8)).value_or(QString()),
            kNumber);
    }

    void withoutACameraTheScannerSaysSo() {
        camera_.present = false;
        // With present false, the source reports no camera, and the scanner sets its message
        // during construction.
        QrCode scanner(*store_, camera_.source());
        QCOMPARE(scanner.message(), QStringLiteral("Não foi encontrada nenhuma câmara neste computador"));
        QVERIFY(shows(&scanner, scanner.message()));
    }

    void theComputersCameraIsLookedForAndItsAbsenceShown() {
        // Runs only on a machine without cameras, so the real device source must report its
        // absence.
        if (!QMediaDevices::videoInputs().isEmpty()) QSKIP("this computer has a camera");
        QrCode scanner(*store_, thirdparty::deviceCamera());
        QCOMPARE(scanner.message(), QStringLiteral("Não foi encontrada nenhuma câmara neste computador"));
    }

    void refusedCameraShowsTwoNoticesThenTheDialog() {
        startEngine("camera");
        auto* screen = openScreen();
        QVERIFY(screen);
        const int depth = navigator()->depth();
        // The first two refusals show a snack and raise the counter to 1 and then 2, without a
        // popup.
        for (int refusal = 1; refusal <= 2; ++refusal) {
            bool granted = true;
            QVERIFY(pressQrCode(screen, granted));
            QVERIFY(!granted);
            QCOMPARE(snackText(*host_), QStringLiteral("--------------- isDenied"));
            QCOMPARE(store_->read(cells::cameraPermissionsCounterThirdPartyDocuments), refusal);
            QCOMPARE(host_->popupCount(), 0);
        }
        bool granted = true;
        QVERIFY(pressQrCode(screen, granted));
        QVERIFY(!granted);
        // The third refusal pushes no scanner and opens the dialog instead.
        QCOMPARE(navigator()->depth(), depth);
        auto* popup = host_->topPopup();
        QVERIFY(popup);
        auto* dialog = qobject_cast<kit::MyDialog*>(popup->content());
        QVERIFY(dialog);
        QCOMPARE(dialog->fields().dialogNumber, 6);
        QVERIFY(shows(dialog, QStringLiteral("Aviso técnico")));

        // A desktop with privacy settings opens them on the camera page.
        QTemporaryDir desktop;
        const QString record = desktop.filePath(QStringLiteral("opened"));
        QFile settings(desktop.filePath(QStringLiteral("gnome-control-center")));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\n").arg(record).toUtf8());
        settings.close();
        settings.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The original PATH is kept and restored once both settings cases are done.
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(desktop.path()));
        QVERIFY(press(dialog, QStringLiteral("DEFINIÇÕES")));
        const auto openedWith = [&record] {
            QFile opened(record);
            return opened.open(QIODevice::ReadOnly) ? opened.readAll().trimmed() : QByteArray();
        };
        QTRY_COMPARE_WITH_TIMEOUT(openedWith(), QByteArray("camera"), 10000);

        // Elsewhere the camera is the system's to grant, and the dialog says so.
        QTemporaryDir bare;
        // An empty directory on PATH leaves no settings program to find, so the snack explanation
        // appears instead.
        qputenv("PATH", QFile::encodeName(bare.path()));
        QVERIFY(press(dialog, QStringLiteral("DEFINIÇÕES")));
        QTRY_VERIFY_WITH_TIMEOUT(
            snackText(*host_).startsWith(QStringLiteral("O acesso à câmara é concedido pelo sistema operativo")),
            10000);
        qputenv("PATH", path);

        // Allowed again after those refusals: the count restarts and the scanner opens.
        kit::closeDialog(dialog);
        // Restarting the engine with nothing refused grants the camera, so the counter returns to
        // 0 and the scanner is pushed.
        startEngine(QByteArray());
        QVERIFY(pressQrCode(screen, granted));
        QVERIFY(granted);
        QCOMPARE(store_->read(cells::cameraPermissionsCounterThirdPartyDocuments), 0);
        QVERIFY(qobject_cast<QrCode*>(navigator()->top()));
        QVERIFY(navigator()->maybePop());
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Acesso documentos"));
        QCOMPARE(store_->read(cells::appLayer), 1);
    }
};

QTEST_MAIN(TestThirdPartyDocuments)
#include "tst_third_party_documents.moc"
