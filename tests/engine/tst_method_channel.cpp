#include "task_runner.h"
#include "tidewatch_engine.h"
#include "tw/method_channel.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent>
#include <QtTest>

#include <atomic>

using tw::MethodCall;
using tw::MethodChannel;
using tw::MethodResult;

class TestMethodChannel : public QObject {
    Q_OBJECT

    TwEngineRef engine_ = nullptr;

    QCoro::Task<QVariant> call(const MethodChannel& channel, QString method, QVariant arguments = {}) {
        co_return co_await channel.invokeMethod(method, arguments);
    }

private Q_SLOTS:
    void init() {
        const char16_t* path = u"data\\app.so";
        TwEngineProperties properties{nullptr, nullptr, path, 0, nullptr};
        engine_ = TwEngineCreate(&properties);
        QVERIFY(engine_);
    }
    void cleanup() { TwEngineDestroy(engine_); }

    void answersWithTheHandlersValue() {
        MethodChannel server(TwEngineGetMessenger(engine_), QStringLiteral("test/echo"));
        server.setMethodCallHandler([](const MethodCall& call, std::shared_ptr<MethodResult> result) {
            result->success(QVariantMap{{QStringLiteral("method"), call.method},
                                        {QStringLiteral("value"), call.argument(QStringLiteral("value"))}});
        });
        MethodChannel client(TwEngineGetMessenger(engine_), QStringLiteral("test/echo"));
        const QVariantMap answer =
            tw::test::runTask(call(client, QStringLiteral("echo"), QVariantMap{{QStringLiteral("value"), 7}})).toMap();
        QCOMPARE(answer.value(QStringLiteral("method")).toString(), QStringLiteral("echo"));
        QCOMPARE(answer.value(QStringLiteral("value")).toInt(), 7);
    }

    void errorsArriveAsPlatformExceptions() {
        MethodChannel server(TwEngineGetMessenger(engine_), QStringLiteral("test/fail"));
        server.setMethodCallHandler([](const MethodCall&, std::shared_ptr<MethodResult> result) {
            result->error(QStringLiteral("locked"), QStringLiteral("The keyring is locked"));
        });
        try {
            tw::test::runTask(call(server, QStringLiteral("read")));
            QFAIL("no exception");
        } catch (const tw::PlatformException& error) {
            QCOMPARE(error.code(), QStringLiteral("locked"));
            QCOMPARE(error.message(), QStringLiteral("The keyring is locked"));
        }
    }

    void unservedChannelsAndDroppedResultsAreMissing() {
        MethodChannel nobody(TwEngineGetMessenger(engine_), QStringLiteral("test/nobody"));
        QVERIFY_THROWS_EXCEPTION(tw::MissingPluginException, tw::test::runTask(call(nobody, QStringLiteral("x"))));

        MethodChannel forgetful(TwEngineGetMessenger(engine_), QStringLiteral("test/forgetful"));
        forgetful.setMethodCallHandler([](const MethodCall&, std::shared_ptr<MethodResult>) {});
        QVERIFY_THROWS_EXCEPTION(tw::MissingPluginException, tw::test::runTask(call(forgetful, QStringLiteral("x"))));
    }

    void answersFromAnotherThreadComeBackOnThisOne() {
        MethodChannel server(TwEngineGetMessenger(engine_), QStringLiteral("test/worker"));
        std::atomic<QThread*> answeredOn = nullptr;
        server.setMethodCallHandler([&answeredOn](const MethodCall& call, std::shared_ptr<MethodResult> result) {
            (void)QtConcurrent::run([result, &answeredOn, n = call.arguments.toInt()] {
                answeredOn = QThread::currentThread();
                result->success(n * 2);
            });
        });
        // A synchronous continuation runs on whichever thread completes the call's future.
        QFuture<QThread*> completedOn =
            server.invokeMethod(QStringLiteral("double"), 21).then(QtFuture::Launch::Sync, [](const QVariant& value) {
                return value.toInt() == 42 ? QThread::currentThread() : nullptr;
            });
        QTRY_VERIFY(completedOn.isFinished());
        QVERIFY(answeredOn.load() && answeredOn.load() != QThread::currentThread());
        QCOMPARE(completedOn.result(), QThread::currentThread());
    }

    void secondAnswerIsIgnored() {
        MethodChannel server(TwEngineGetMessenger(engine_), QStringLiteral("test/twice"));
        server.setMethodCallHandler([](const MethodCall&, std::shared_ptr<MethodResult> result) {
            result->success(1);
            result->success(2);
            result->error(QStringLiteral("late"));
        });
        QCOMPARE(tw::test::runTask(call(server, QStringLiteral("x"))).toInt(), 1);
    }

    void handlersAreCalledOnALaterTurnNeverInsideTheSend() {
        bool inside = false;
        bool called = false;
        MethodChannel server(TwEngineGetMessenger(engine_), QStringLiteral("test/order"));
        server.setMethodCallHandler([&](const MethodCall&, std::shared_ptr<MethodResult> result) {
            called = true;
            QVERIFY(!inside);
            result->success();
        });
        inside = true;
        QFuture<QVariant> pending = server.invokeMethod(QStringLiteral("x"));
        inside = false;
        QVERIFY(!called);
        QTRY_VERIFY(pending.isFinished());
        QVERIFY(called);
    }

    void registrarIsRefusedBeforeTheEngineRuns() {
        QCOMPARE(TwEngineGetPluginRegistrar(engine_, "AnyPlugin"), nullptr);
    }
};

QTEST_MAIN(TestMethodChannel)
#include "tst_method_channel.moc"
