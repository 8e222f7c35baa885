// A start refused says why in a window as well as on the console, as the program does through
// claimTheCopy(): a start from the desktop's menu has no console. The window names the live process
// that holds the lock and does not answer, or the data folder that cannot be made.
#include "lock_holder.h"
#include "single_copy_window.h"
#include "utils/user_files.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using tw::SingleCopy;

class TestRefusedStart : public QObject {
    Q_OBJECT

    enum Obstacle { None, LiveHolder, DataFolderIsAFile, UnwritableLock, ReadOnlyDataFolder };

private Q_SLOTS:
    void init() {
        QFile::setPermissions(tw::user_files::dataFolder(), tw::user_files::kFolderPermissions);
        QFile::remove(tw::user_files::dataFolder());
        QDir(tw::user_files::dataFolder()).removeRecursively();
    }

    void aRefusedStartSaysWhyInAWindow_data() {
        QTest::addColumn<int>("obstacle");
        QTest::newRow("a live holder that does not answer") << int(LiveHolder);
        QTest::newRow("the data folder cannot be made") << int(DataFolderIsAFile);
        // Left by a run as another user, say: no live process holds either lock, and none can be
        // taken over or made beside it until the user mends the file or the folder.
        QTest::newRow("a lock the user may not write, its process gone") << int(UnwritableLock);
        QTest::newRow("a data folder the user may not write, holding a lock") << int(ReadOnlyDataFolder);
        QTest::newRow("nothing in the way") << int(None);
    }
    void aRefusedStartSaysWhyInAWindow() {
        QFETCH(int, obstacle);
        QProcess holder;
        QString expected;
        if (obstacle == LiveHolder) {
            QVERIFY(tw::user_files::makeFolder(tw::user_files::dataFolder()));
            holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--hold")});
            QVERIFY(holder.waitForReadyRead(30000));
            expected = QStringLiteral("processo %1 no computador %2")
                           .arg(QString::number(holder.processId()), QSysInfo::machineHostName());
        } else if (obstacle == DataFolderIsAFile) {
            QFile file(tw::user_files::dataFolder());
            QVERIFY(file.open(QIODevice::WriteOnly));
            expected = tw::user_files::dataFolder();
        } else if (obstacle == UnwritableLock || obstacle == ReadOnlyDataFolder) {
            QVERIFY(tw::user_files::makeFolder(tw::user_files::dataFolder()));
            QProcess gone;
            gone.start(QStringLiteral("true"), {});
            QVERIFY(gone.waitForFinished(10000));
            QFile lock(SingleCopy::lockPath());
            QVERIFY(lock.open(QIODevice::WriteOnly));
            QVERIFY(lock.write(QByteArray::number(gone.processId()) + "\ntidewatch\n" +
                               QSysInfo::machineHostName().toUtf8() + '\n') > 0);
            lock.close();
            if (obstacle == UnwritableLock) QVERIFY(QFile::setPermissions(SingleCopy::lockPath(), QFile::ReadOwner));
            else QVERIFY(QFile::setPermissions(tw::user_files::dataFolder(), QFile::ReadOwner | QFile::ExeOwner));
            expected = QStringLiteral(
                           "não foi possível criar o ficheiro de bloqueio %1 (permissão negada).\n\n"
                           "Verifique se pode escrever na pasta %2")
                           .arg(SingleCopy::lockPath(), tw::user_files::dataFolder());
        }

        // The box waits for the user; the test reads it, and closes it as the user would.
        QStringList shown;
        QTimer user;
        user.callOnTimeout([&shown] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible()) return;
            shown << box->text();
            box->button(QMessageBox::Ok)->click();
        });
        user.start(50);
        const SingleCopy::Claim claim = claimTheCopy({});
        user.stop();

        if (obstacle == None) {
            QVERIFY(claim.lock);
            QVERIFY(claim.lock->isLocked());
            QCOMPARE(shown, QStringList());
            return;
        }
        QCOMPARE(claim.exitCode, 1);
        QVERIFY(!claim.lock);
        QCOMPARE(shown, QStringList{claim.refusal});
        QVERIFY2(claim.refusal.contains(expected), qPrintable(claim.refusal));
        if (obstacle == LiveHolder) {
            holder.closeWriteChannel();
            QVERIFY(holder.waitForFinished(10000));
            QCOMPARE(holder.exitCode(), 0);
        }
    }
};

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--hold") == 0) return tw::test::holdTheLockUntilInputEnds(argc, argv);
    QApplication app(argc, argv);
    TestRefusedStart test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_refused_start.moc"
