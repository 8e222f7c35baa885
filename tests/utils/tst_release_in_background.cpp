#include "utils/release_in_background.h"

#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

// Notes the thread that destroys it.
struct Watched {
    explicit Watched(std::shared_ptr<std::atomic<QThread*>> freedOn) : freedOn_(std::move(freedOn)) {}
    ~Watched() { freedOn_->store(QThread::currentThread()); }
    std::shared_ptr<std::atomic<QThread*>> freedOn_;
};

}  // namespace

class TestReleaseInBackground : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The last holder let go in the background frees off this thread; a value someone else
    // still holds stays until that holder lets go.
    void freesOffThisThreadOnlyWhenLastHeld_data() {
        QTest::addColumn<bool>("heldElsewhere");
        QTest::newRow("last holder") << false;
        QTest::newRow("held by another") << true;
    }
    void freesOffThisThreadOnlyWhenLastHeld() {
        QFETCH(bool, heldElsewhere);
        auto freedOn = std::make_shared<std::atomic<QThread*>>(nullptr);
        auto value = std::make_shared<Watched>(freedOn);
        std::shared_ptr<Watched> other = heldElsewhere ? value : nullptr;
        tw::releaseInBackground(std::move(value));
        QVERIFY(QThreadPool::globalInstance()->waitForDone(5000));
        if (heldElsewhere) {
            QCOMPARE(freedOn->load(), nullptr);
            QCOMPARE(other.use_count(), 1);
            other.reset();
            QCOMPARE(freedOn->load(), QThread::currentThread());
        } else {
            QVERIFY(freedOn->load() != nullptr);
            QVERIFY(freedOn->load() != QThread::currentThread());
        }
    }
};

QTEST_GUILESS_MAIN(TestReleaseInBackground)
#include "tst_release_in_background.moc"
