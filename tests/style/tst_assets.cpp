// The splash's logo, scaled once and then read back from the user's cache folder while the asset
// stays the same.
#include "owner_only_modes.h"
#include "style/assets.h"
#include "utils/user_files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

const QString kLogo = QStringLiteral("images/logo.png");
const QSize kSize(400, 150);

QImage scaledAsTheSplashDid(const QString& file) {
    return QPixmap(file)
        .scaled(kSize, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation)
        .copy(QRect(QPoint(), kSize))
        .toImage()
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage shown(const QPixmap& pixmap) { return pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied); }

QString keptFile() {
    const QDir kept(tw::user_files::cacheFolder() + QStringLiteral("/images"));
    const QStringList files = kept.entryList(QDir::Files);
    return files.size() == 1 ? kept.filePath(files.front()) : QString();
}

}  // namespace

class TestAssets : public QObject {
    Q_OBJECT
    QTemporaryDir assets_;

private Q_SLOTS:
    void initTestCase() {
        // The usual umask, under which files are made readable by everyone unless given a mode.
        umask(022);
        QVERIFY(assets_.isValid());
        QVERIFY(QDir(assets_.path()).mkpath(QStringLiteral("images")));
        const QString source =
            qEnvironmentVariable("TIDEWATCH_SOURCE_DIR") + QStringLiteral("/assets/images/logo_app_v2_2x.png");
        QVERIFY(QFile::copy(source, assets_.filePath(kLogo)));
        tw::style::setAssetsRoot(assets_.path());
    }

    void theLogoIsScaledOnceThenReadFromTheKeptCopy() {
        const QImage expected = scaledAsTheSplashDid(assets_.filePath(kLogo));
        QCOMPARE(shown(tw::style::coveringAssetImage(kLogo, kSize)), expected);
        const QString kept = keptFile();
        QVERIFY(!kept.isEmpty());
        QCOMPARE(tw::test::notOwnerOnly(tw::user_files::cacheFolder()), QStringList());

        // The next start reads the kept pixels: marked ones show as they are.
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const qint64 header = file.readLine().size();
        QVERIFY(file.seek(header));
        QVERIFY(file.write(QByteArray(4, '\x7f')) == 4);
        file.close();
        QImage marked = expected;
        marked.setPixel(0, 0, qRgba(0x7f, 0x7f, 0x7f, 0x7f));
        QCOMPARE(shown(tw::style::coveringAssetImage(kLogo, kSize)), marked);

        // Another version of the asset, or another size, is scaled anew.
        QFile::remove(assets_.filePath(kLogo));
        QVERIFY(QFile::copy(
            qEnvironmentVariable("TIDEWATCH_SOURCE_DIR") + QStringLiteral("/assets/images/logo_app_v2_small_2x.png"),
            assets_.filePath(kLogo)));
        QCOMPARE(shown(tw::style::coveringAssetImage(kLogo, kSize)), scaledAsTheSplashDid(assets_.filePath(kLogo)));
        QCOMPARE(shown(tw::style::coveringAssetImage(kLogo, QSize(200, 75))).size(), QSize(200, 75));
    }

    void aMissingAssetGivesNothing() {
        QVERIFY(tw::style::coveringAssetImage(QStringLiteral("images/none.png"), kSize).isNull());
    }
};

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
