#include "headless_engine.h"
#include "secure_storage/secure_storage_plugin.h"
#include "stdout_capture.h"
#include "task_runner.h"
#include "utils/app_error.h"
#include "utils/keyring_refused.h"
#include "utils/platform_channels.h"
#include "utils/preferences.h"
#include "utils/secure_storage.h"

#include <QCoro/QCoroFuture>
#include <QtTest>

using tw::SecureStorage;
using tw::test::runTask;

namespace {
std::optional<QString> stored(const QString& key) { return runTask(SecureStorage().getValueByKey(key)); }
void store(const QString& key, std::optional<QString> value) {
    runTask(SecureStorage().addValue(key, std::move(value)));
}

// A call straight to the component, past the application's own rules.
QVariant callStore(const QString& method, const QVariantMap& arguments = {}) {
    auto calling = [](QString method, QVariantMap arguments) -> QCoro::Task<QVariant> {
        QFuture<QVariant> answer = tw::platform::channel(tw::channels::kSecureStorage).invokeMethod(method, arguments);
        co_return co_await answer;
    };
    return runTask(calling(method, arguments));
}

// Every entry the component holds for the application, chunks and counters included.
QVariantMap allEntries() { return callStore(QStringLiteral("readAll")).toMap(); }

void writeRaw(const QString& key, const QString& value) {
    callStore(QStringLiteral("write"), {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
}

void removeRaw(const QString& key) { callStore(QStringLiteral("delete"), {{QStringLiteral("key"), key}}); }

QString text(qsizetype length) {
    QString value;
    for (qsizetype i = 0; i < length; ++i) value += QChar(char16_t(u'a' + i % 26));
    return value;
}

QString filled(qsizetype length, char16_t letter) { return QString(length, QChar(letter)); }

// Two values to store together: the first, and a second of the given length in one letter (nothing
// for a negative length).
QList<SecureStorage::KeyValue> together(const QString& first, qsizetype secondLength, char16_t letter) {
    return {{QStringLiteral("first"), first},
            {QStringLiteral("second"), secondLength < 0 ? std::nullopt : std::optional(filled(secondLength, letter))}};
}

// Stands between the application and the secure store and refuses some of its calls: every change
// (write or deletion) from a given one on, as a program killed in the middle of a write; or one
// given call alone, reads counted, as a keyring whose unlock prompt is dismissed once. A refused
// call is answered as a locked keyring answers, and does not reach the store. Or the given call
// reaches the store and its answer is lost, as a call that times out once the keyring has made it.
// It counts the reads and the changes asked for, and keeps each call's method and key in order.
class RefusingStore {
public:
    enum class Refuses { ChangesFrom, OnlyCall, OnlyAnswerOfCall };

    RefusingStore(TwMessengerRef store, Refuses refuses, int index)
        : store_(store, QString(tw::channels::kSecureStorage)),
          front_(engine_.messenger(), QString(tw::channels::kSecureStorage)),
          refuses_(refuses),
          index_(index) {
        front_.setMethodCallHandler([this](const tw::MethodCall& call, std::shared_ptr<tw::MethodResult> result) {
            const bool change = call.method != u"read" && call.method != u"readAll";
            const bool picked =
                refuses_ == Refuses::ChangesFrom ? change && changes_ >= index_ : calls_.size() == index_;
            calls_.append((call.method + u' ' + call.argument(QStringLiteral("key")).toString()).trimmed());
            ++(change ? changes_ : reads_);
            if (picked) ++refused_;
            if (picked && refuses_ != Refuses::OnlyAnswerOfCall) {
                result->error(QStringLiteral("locked"), QStringLiteral("The keyring stays locked"));
                return;
            }
            ++pending_;
            store_.invokeMethod(call.method, call.arguments)
                .then(&receiver_, [this, result, lost = picked](QFuture<QVariant> answer) {
                    --pending_;
                    if (lost)
                        return result->error(QStringLiteral("unavailable"), QStringLiteral("Timeout was reached"));
                    try {
                        result->success(answer.result());
                    } catch (const tw::PlatformException& error) {
                        result->error(error.code(), error.message());
                    }
                });
        });
    }
    TwMessengerRef messenger() const { return engine_.messenger(); }
    bool settled() const { return pending_ == 0; }
    bool refused() const { return refused_ > 0; }
    int reads() const { return reads_; }
    int changes() const { return changes_; }
    // Each call asked for: its method, then its key if it names one.
    const QStringList& calls() const { return calls_; }

private:
    tw::test::HeadlessEngine engine_;
    tw::MethodChannel store_;
    tw::MethodChannel front_;
    QObject receiver_;
    Refuses refuses_;
    int index_;
    QStringList calls_;
    int reads_ = 0;
    int changes_ = 0;
    int refused_ = 0;
    int pending_ = 0;
};

const QRegularExpression kUuidPattern(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-9234-0123456789ab$"));
}  // namespace

Q_DECLARE_METATYPE(RefusingStore::Refuses)

class TestSecureStorage : public QObject {
    Q_OBJECT

    std::unique_ptr<tw::test::HeadlessEngine> engine_;

private Q_SLOTS:
    void initTestCase() {
        engine_ = std::make_unique<tw::test::HeadlessEngine>(
            std::initializer_list<tw::test::HeadlessEngine::Registration>{TwSecureStoragePluginRegisterWithRegistrar});
        tw::platform::attach(engine_->messenger());
    }
    void init() { runTask(SecureStorage().deleteAllValues()); }
    void cleanupTestCase() {
        tw::platform::attach(nullptr);
        engine_.reset();
    }

    void chunkBoundary_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<int>("chunks");
        QTest::newRow("2560 plain") << qsizetype(2560) << 0;
        QTest::newRow("2561 in six") << qsizetype(2561) << 6;
        QTest::newRow("3072 in six") << qsizetype(3072) << 6;
    }
    void chunkBoundary() {
        QFETCH(qsizetype, length);
        QFETCH(int, chunks);
        const QString value = text(length);
        store(QStringLiteral("authorizToken"), value);
        QCOMPARE(stored(QStringLiteral("authorizToken")), value);
        const QVariantMap entries = allEntries();
        if (chunks == 0) {
            QCOMPARE(entries.value(QStringLiteral("authorizToken")).toString(), value);
            QVERIFY(!entries.contains(QStringLiteral("$authorizToken_chunk_size")));
            return;
        }
        QVERIFY(!entries.contains(QStringLiteral("authorizToken")));
        QCOMPARE(entries.value(QStringLiteral("$authorizToken_chunk_size")).toString(), QString::number(chunks));
        for (int i = 1; i <= chunks; ++i) {
            const QString chunk = entries.value(QStringLiteral("authorizToken_%1").arg(i)).toString();
            QCOMPARE(chunk, value.mid((i - 1) * 512, 512));
        }
        QVERIFY(!entries.contains(QStringLiteral("authorizToken_%1").arg(chunks + 1)));
    }

    void chunkedValueKeepsLineBreaks() {
        QString value = text(3000);
        value[511] = u'\n';
        value[512] = u'\r';
        value[2999] = u'\n';
        store(QStringLiteral("key"), value);
        QCOMPARE(stored(QStringLiteral("key")), value);
    }

    void shorterValuesLeaveNoStaleChunks() {
        store(QStringLiteral("key"), text(4000));  // eight chunks
        store(QStringLiteral("key"), text(2600));  // six chunks
        QCOMPARE(stored(QStringLiteral("key")), text(2600));
        QVERIFY(allEntries().contains(QStringLiteral("key_6")));
        QVERIFY(!allEntries().contains(QStringLiteral("key_7")));
        QVERIFY(!allEntries().contains(QStringLiteral("key_8")));

        store(QStringLiteral("key"), text(10));
        QCOMPARE(stored(QStringLiteral("key")), text(10));
        const QVariantMap entries = allEntries();
        QCOMPARE(entries.keys(), QStringList{QStringLiteral("key")});
    }

    void writeCutShortLeavesOldOrNewValue_data() {
        QTest::addColumn<qsizetype>("before");
        QTest::addColumn<qsizetype>("after");  // -1: nothing
        QTest::newRow("plain to chunked") << qsizetype(10) << qsizetype(3000);
        QTest::newRow("chunked to longer chunked") << qsizetype(3000) << qsizetype(4500);
        QTest::newRow("chunked to shorter chunked") << qsizetype(4500) << qsizetype(3000);
        QTest::newRow("chunked to plain") << qsizetype(3000) << qsizetype(10);
        QTest::newRow("chunked to nothing") << qsizetype(3000) << qsizetype(-1);
    }
    void writeCutShortLeavesOldOrNewValue() {
        QFETCH(qsizetype, before);
        QFETCH(qsizetype, after);
        const QString old = filled(before, u'o');
        const std::optional<QString> fresh = after < 0 ? std::nullopt : std::optional(filled(after, u'n'));
        for (int changes = 0;; ++changes) {
            runTask(SecureStorage().deleteAllValues());
            store(QStringLiteral("key"), old);
            bool cutShort = false;
            {
                RefusingStore killed(engine_->messenger(), RefusingStore::Refuses::ChangesFrom, changes);
                tw::platform::attach(killed.messenger());
                try {
                    store(QStringLiteral("key"), fresh);
                } catch (const tw::KeyringRefused&) {
                }
                QTRY_VERIFY(killed.settled());
                cutShort = killed.refused();
                tw::platform::attach(engine_->messenger());
            }
            std::optional<QString> now;
            try {
                now = stored(QStringLiteral("key"));
            } catch (const tw::AppException& error) {
                QFAIL(qPrintable(
                    QStringLiteral("after %1 changes the value cannot be read: %2").arg(changes).arg(error.message())));
            }
            QVERIFY2(now == old || now == fresh,
                     qPrintable(QStringLiteral("after %1 changes: a mixture of %2 characters")
                                    .arg(changes)
                                    .arg(now ? now->size() : -1)));
            if (!cutShort) {
                QCOMPARE(now, fresh);
                QCOMPARE(allEntries().keys().filter(QStringLiteral("key")).size(),
                         after > SecureStorage::kChunkThreshold ? int(after + 511) / 512 + 1
                         : after < 0                            ? 0
                                                                : 1);
                break;
            }
        }
    }

    // Values stored together: when one cannot be stored, those stored before it get their old
    // values back (a key that was missing goes again), and the failure reaches the caller.
    void valuesStoredTogetherAreAllOrNone() {
        store(QStringLiteral("plain"), QStringLiteral("old"));
        store(QStringLiteral("chunked"), text(3000));
        const QList<SecureStorage::KeyValue> values{{QStringLiteral("plain"), QStringLiteral("new")},
                                                    {QStringLiteral("added"), QStringLiteral("x")},
                                                    {QStringLiteral("chunked"), filled(4000, u'n')},
                                                    {QStringLiteral("removed"), std::nullopt}};
        store(QStringLiteral("removed"), QStringLiteral("here"));
        const QVariantMap before = allEntries();
        QVERIFY_THROWS_EXCEPTION(
            tw::AppException,
            runTask(SecureStorage().addValues(
                values + QList<SecureStorage::KeyValue>{
                             {QStringLiteral("tooLong"), filled(SecureStorage::kMostValueLength + 1, u'l')}})));
        QCOMPARE(allEntries(), before);

        runTask(SecureStorage().addValues(values));
        QCOMPARE(stored(QStringLiteral("plain")), QStringLiteral("new"));
        QCOMPARE(stored(QStringLiteral("added")), QStringLiteral("x"));
        QCOMPARE(stored(QStringLiteral("chunked")), filled(4000, u'n'));
        QCOMPARE(stored(QStringLiteral("removed")), std::nullopt);
    }

    // Values stored together while the keyring refuses one call of theirs, or loses its answer
    // once it has made the change: afterwards every entry is as a clean store of the old values or
    // of the new ones leaves it, and the caller is told of the failure exactly when they are not
    // new. The second value goes from each shape to each (nothing, plain, six chunks, nine chunks),
    // so that a refused value may have written more chunks than its old one had, and may read as
    // new before its last calls are answered. Beside them, a first value whose old chunks miss one.
    void valuesStoredTogetherAreAllOrNoneWhicheverCallIsRefused_data() {
        QTest::addColumn<RefusingStore::Refuses>("refuses");
        QTest::addColumn<int>("call");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("firstNew");
        QTest::addColumn<qsizetype>("secondNew");
        QTest::addColumn<QVariantMap>("oldEntries");
        QTest::addColumn<QVariantMap>("freshEntries");
        struct Shape {
            const char* name;
            qsizetype length;
        };
        const Shape nothing{"nothing", -1}, plain{"plain", 3}, sixChunks{"6 chunks", 3000},
            nineChunks{"9 chunks", 4500};
        const Shape shapes[] = {nothing, plain, sixChunks, nineChunks};
        struct Case {
            QByteArray name;
            QString firstOld;
            bool firstMissesAChunk;
            QString firstNew;
            Shape secondOld;
            Shape secondNew;
            // Every call refused, and every change's answer lost; otherwise the second value's own
            // changes refused alone: the calls before them, and a lost answer, meet every shape alike.
            bool everyCall;
        };
        QList<Case> cases;
        for (const Shape& before : shapes)
            for (const Shape& after : shapes)
                cases.append({QByteArray(before.name) + " to " + after.name, QStringLiteral("old"), false,
                              QStringLiteral("new"), before, after,
                              before.length == nineChunks.length && after.length == sixChunks.length});
        cases.append({"first of 6 chunks missing one to 9 chunks, second plain to plain",
                      filled(sixChunks.length, u'o'), true, filled(nineChunks.length, u'n'), plain, plain, true});
        for (const Case& test : cases) {
            const QList<SecureStorage::KeyValue> fresh = together(test.firstNew, test.secondNew.length, u'n');
            runTask(SecureStorage().deleteAllValues());
            runTask(SecureStorage().addValues(fresh));
            const QVariantMap freshEntries = allEntries();
            runTask(SecureStorage().deleteAllValues());
            runTask(SecureStorage().addValues(together(test.firstOld, test.secondOld.length, u'o')));
            if (test.firstMissesAChunk) removeRaw(QStringLiteral("first_3"));
            const QVariantMap oldEntries = allEntries();
            // The calls of the values stored with none refused, so that each can be refused in turn.
            QStringList calls;
            {
                RefusingStore listing(engine_->messenger(), RefusingStore::Refuses::OnlyCall, -1);
                tw::platform::attach(listing.messenger());
                runTask(SecureStorage().addValues(fresh));
                QTRY_VERIFY(listing.settled());
                tw::platform::attach(engine_->messenger());
                calls = listing.calls();
            }
            const auto addRow = [&](RefusingStore::Refuses refuses, const char* how, int call, bool refused) {
                QTest::addRow("%s, %s %d: %s", test.name.constData(), how, call,
                              refused ? qPrintable(calls[call]) : "nothing refused")
                    << refuses << call << refused << test.firstNew << test.secondNew.length << oldEntries
                    << freshEntries;
            };
            for (int call = 0; call < calls.size(); ++call) {
                if (!test.everyCall && !calls[call].contains(u"second")) continue;
                addRow(RefusingStore::Refuses::OnlyCall, "refused", call, true);
                // A read changes nothing, whatever its answer.
                if (test.everyCall && !calls[call].startsWith(u"readAll"))
                    addRow(RefusingStore::Refuses::OnlyAnswerOfCall, "answer lost", call, true);
            }
            addRow(RefusingStore::Refuses::OnlyCall, "none", int(calls.size()), false);
        }
    }
    void valuesStoredTogetherAreAllOrNoneWhicheverCallIsRefused() {
        QFETCH(RefusingStore::Refuses, refuses);
        QFETCH(int, call);
        QFETCH(bool, refused);
        QFETCH(QString, firstNew);
        QFETCH(qsizetype, secondNew);
        QFETCH(QVariantMap, oldEntries);
        QFETCH(QVariantMap, freshEntries);
        for (auto entry = oldEntries.cbegin(); entry != oldEntries.cend(); ++entry)
            writeRaw(entry.key(), entry.value().toString());

        bool failed = false;
        {
            RefusingStore keyring(engine_->messenger(), refuses, call);
            tw::platform::attach(keyring.messenger());
            try {
                runTask(SecureStorage().addValues(together(firstNew, secondNew, u'n')));
            } catch (const tw::KeyringRefused&) {
                failed = true;
            }
            QTRY_VERIFY(keyring.settled());
            tw::platform::attach(engine_->messenger());
            QCOMPARE(keyring.refused(), refused);
        }
        QCOMPARE(failed, refused);
        const QVariantMap entries = allEntries();
        const QVariantMap& expected = failed ? oldEntries : freshEntries;
        QCOMPARE(entries.keys(), expected.keys());
        QCOMPARE(entries, expected);
    }

    // A keyring that refuses the first change (locked, and holding none of the values, so that its
    // reads need no unlocking) is asked nothing more: each further call could prompt once more.
    void aRefusedFirstChangeIsNotAskedAgain() {
        const QList<SecureStorage::KeyValue> values{{QStringLiteral("plain"), QStringLiteral("new")},
                                                    {QStringLiteral("chunked"), filled(3000, u'n')}};
        RefusingStore locked(engine_->messenger(), RefusingStore::Refuses::ChangesFrom, 0);
        tw::platform::attach(locked.messenger());
        bool refused = false;
        QStringList said;
        {
            tw::test::StdoutCapture console;
            try {
                runTask(SecureStorage().addValues(values));
            } catch (const tw::KeyringRefused&) {
                refused = true;
            }
            said = console.lines();
        }
        QTRY_VERIFY(locked.settled());
        tw::platform::attach(engine_->messenger());
        QVERIFY(refused);
        QCOMPARE(locked.changes(), 1);
        QCOMPARE(locked.reads(), 2);
        QCOMPARE(said, QStringList());
        QVERIFY(allEntries().isEmpty());
    }

    // The store's refusal reaches the caller as one failure that steps tell apart.
    void aRefusalOfTheStoreIsKeyringRefused() {
        store(QStringLiteral("key"), QStringLiteral("old"));
        RefusingStore refusing(engine_->messenger(), RefusingStore::Refuses::ChangesFrom, 0);
        tw::platform::attach(refusing.messenger());
        QVERIFY_THROWS_EXCEPTION(tw::KeyringRefused, store(QStringLiteral("key"), QStringLiteral("new")));
        QTRY_VERIFY(refusing.settled());
        tw::platform::attach(engine_->messenger());
        QCOMPARE(stored(QStringLiteral("key")), QStringLiteral("old"));
    }

    void nothingRemovesTheKey() {
        store(QStringLiteral("plain"), QStringLiteral("v"));
        store(QStringLiteral("chunked"), text(5000));
        store(QStringLiteral("plain"), std::nullopt);
        store(QStringLiteral("chunked"), std::nullopt);
        QCOMPARE(stored(QStringLiteral("plain")), std::nullopt);
        QCOMPARE(stored(QStringLiteral("chunked")), std::nullopt);
        QVERIFY(allEntries().isEmpty());
    }

    void corruptCounterFailsTheRead() {
        store(QStringLiteral("key"), text(3000));
        writeRaw(QStringLiteral("$key_chunk_size"), QStringLiteral("six"));
        QVERIFY_THROWS_EXCEPTION(tw::AppException, stored(QStringLiteral("key")));
        store(QStringLiteral("key"), QStringLiteral("fresh"));  // a new value replaces the broken one
        QCOMPARE(stored(QStringLiteral("key")), QStringLiteral("fresh"));
    }

    // A counter naming more chunks than a value may hold would have a read ask for each of them.
    void aCounterBeyondWhatAValueHoldsIsRefused_data() {
        QTest::addColumn<QString>("counter");
        QTest::newRow("one chunk too many") << QString::number(SecureStorage::kMostChunks + 1);
        QTest::newRow("a trillion") << QStringLiteral("1000000000000");
        QTest::newRow("the largest number") << QString::number(std::numeric_limits<qint64>::max());
    }
    void aCounterBeyondWhatAValueHoldsIsRefused() {
        QFETCH(QString, counter);
        store(QStringLiteral("key"), text(3000));
        writeRaw(QStringLiteral("$key_chunk_size"), counter);
        try {
            stored(QStringLiteral("key"));
            QFAIL("the read was not refused");
        } catch (const tw::AppException& refusal) {
            QVERIFY2(QString::fromUtf8(refusal.what()).contains(QStringLiteral("names more than")), refusal.what());
        }
        // A new value replaces it, and the stale chunks of a value may hold go.
        store(QStringLiteral("key"), QStringLiteral("fresh"));
        QCOMPARE(stored(QStringLiteral("key")), QStringLiteral("fresh"));
        QCOMPARE(allEntries().keys(), QStringList{QStringLiteral("key")});
    }

    void theLongestValueIsStoredAndALongerOneRefused_data() {
        QTest::addColumn<qsizetype>("length");
        QTest::addColumn<bool>("kept");
        QTest::newRow("64 KB") << SecureStorage::kMostValueLength << true;
        QTest::newRow("64 KB and one") << SecureStorage::kMostValueLength + 1 << false;
    }
    void theLongestValueIsStoredAndALongerOneRefused() {
        QFETCH(qsizetype, length);
        QFETCH(bool, kept);
        store(QStringLiteral("key"), QStringLiteral("before"));
        const QString value = text(length);
        if (kept) {
            store(QStringLiteral("key"), value);
            QCOMPARE(stored(QStringLiteral("key")), value);
            return;
        }
        QVERIFY_THROWS_EXCEPTION(tw::AppException, store(QStringLiteral("key"), value));
        QCOMPARE(stored(QStringLiteral("key")), QStringLiteral("before"));
        QCOMPARE(allEntries().size(), 1);
    }

    void freshStoreLoginDetails() {
        tw::test::StdoutCapture console;
        const tw::LoginDetails details = runTask(SecureStorage().getLoginDetails());
        QVERIFY(details.systemUUID);
        QCOMPARE(console.lines(), QStringList{QStringLiteral("UUID: -> ") + *details.systemUUID});
        QVERIFY2(kUuidPattern.match(*details.systemUUID).hasMatch(), qPrintable(*details.systemUUID));
        QCOMPARE(stored(QStringLiteral("uuid")), details.systemUUID);
        QVERIFY(!details.username && !details.isRegister && !details.isRecPin);
        QVERIFY(!details.callerInfo && !details.authorizToken);
    }

    void registeredUserLoginDetails() {
        store(QStringLiteral("uuid"), QStringLiteral("u-1"));
        store(QStringLiteral("username"), QStringLiteral("demo"));
        store(QStringLiteral("idUser"), QStringLiteral("demo.user"));
        store(QStringLiteral("idUserEntity"), QStringLiteral("1001"));
        store(QStringLiteral("isRegister"), QStringLiteral("false"));
        tw::LoginDetails details = runTask(SecureStorage().getLoginDetails());
        QCOMPARE(details.isRegister, QStringLiteral("false"));
        QVERIFY(details.callerInfo);
        QCOMPARE(details.callerInfo->idUserEntity, QStringLiteral("1001"));
        QCOMPARE(details.callerInfo->userName, QStringLiteral("demo.user"));
        QCOMPARE(details.callerInfo->language, QStringLiteral("pt"));
        QCOMPARE(details.callerInfo->systemUUID, QStringLiteral("u-1"));
        QVERIFY(!details.authorizToken);  // no token stored yet

        store(QStringLiteral("authorizToken"), text(2561));
        details = runTask(SecureStorage().getLoginDetails());
        QCOMPARE(details.authorizToken, text(2561));

        store(QStringLiteral("idUser"), std::nullopt);
        QVERIFY_THROWS_EXCEPTION(tw::AppException, runTask(SecureStorage().getLoginDetails()));
    }

    // Every call to the backend reads the login details: one round trip to the store, however
    // many keys and chunks they take.
    void theLoginDetailsTakeOneReadOfTheStore() {
        store(QStringLiteral("uuid"), QStringLiteral("u-1"));
        store(QStringLiteral("idUser"), QStringLiteral("demo.user"));
        store(QStringLiteral("idUserEntity"), QStringLiteral("1001"));
        store(QStringLiteral("authorizToken"), text(3000));
        RefusingStore counting(engine_->messenger(), RefusingStore::Refuses::ChangesFrom, 0);
        tw::platform::attach(counting.messenger());
        const tw::LoginDetails details = runTask(SecureStorage().getLoginDetails());
        tw::platform::attach(engine_->messenger());
        QCOMPARE(details.authorizToken, text(3000));
        QCOMPARE(details.callerInfo->userName, QStringLiteral("demo.user"));
        QCOMPARE(counting.reads(), 1);
        QVERIFY(!counting.refused());
    }

    // Reads that start side by side share one read of the store; a read asked for after a change
    // reads again, and sees the change.
    void readsSideBySideShareOneReadUntilAChange() {
        store(QStringLiteral("uuid"), QStringLiteral("u-1"));
        store(QStringLiteral("idUser"), QStringLiteral("demo.user"));
        store(QStringLiteral("idUserEntity"), QStringLiteral("1001"));
        RefusingStore counting(engine_->messenger(), RefusingStore::Refuses::ChangesFrom, 1000);
        tw::platform::attach(counting.messenger());
        {
            auto first = SecureStorage().getLoginDetails();
            auto second = SecureStorage().getLoginDetails();
            auto third = SecureStorage().getLoginDetails();
            QCOMPARE(runTask(std::move(first)).callerInfo->userName, QStringLiteral("demo.user"));
            QCOMPARE(runTask(std::move(second)).callerInfo->userName, QStringLiteral("demo.user"));
            QCOMPARE(runTask(std::move(third)).callerInfo->userName, QStringLiteral("demo.user"));
            QCOMPARE(counting.reads(), 1);
        }
        {
            auto before = SecureStorage().getValueByKey(QStringLiteral("idUser"));
            auto wiping = SecureStorage().deleteAllValues();
            auto after = SecureStorage().getValueByKey(QStringLiteral("idUser"));
            QCOMPARE(runTask(std::move(before)), QStringLiteral("demo.user"));
            runTask(std::move(wiping));
            QCOMPARE(runTask(std::move(after)), std::nullopt);
            QCOMPARE(counting.reads(), 3);
        }
        QTRY_VERIFY(counting.settled());
        tw::platform::attach(engine_->messenger());
    }

    void uuidIsVersionOneOfTheInstallation() {
        const QDateTime moment(QDate(2026, 1, 2), QTime(3, 4, 5, 678));
        const QString uuid = SecureStorage::makeInstallationUuid(moment);
        QVERIFY2(kUuidPattern.match(uuid).hasMatch(), qPrintable(uuid));
        QCOMPARE(SecureStorage::makeInstallationUuid(moment.addMSecs(300)), uuid);  // same second
        QVERIFY(SecureStorage::makeInstallationUuid(moment.addSecs(1)) != uuid);
        // 2026-01-02T03:04:05 as UTC: 1767323045000 ms; plus 5678 and the Gregorian offset.
        const quint64 ticks = 1767323045000ULL * 10000 + 5678 + 0x01B21DD213814000ULL;
        QCOMPARE(uuid.left(8), QStringLiteral("%1").arg(ticks & 0xFFFFFFFF, 8, 16, QLatin1Char('0')));
        QCOMPARE(uuid.mid(15, 3), QStringLiteral("%1").arg((ticks >> 48) & 0xFFF, 3, 16, QLatin1Char('0')));

        store(QStringLiteral("uuid"), QStringLiteral("old"));
        runTask(SecureStorage().generateUUIDOnRegister());
        QVERIFY(kUuidPattern.match(*stored(QStringLiteral("uuid"))).hasMatch());
    }

    void firstRunWipesOnce() {
        tw::preferences::setFirstRun(true);
        store(QStringLiteral("hasAccount"), QStringLiteral("true"));
        store(QStringLiteral("big"), text(4000));
        runTask(SecureStorage().isFirstRun());
        QVERIFY(allEntries().isEmpty());
        QVERIFY(!tw::preferences::isFirstRun());

        store(QStringLiteral("hasAccount"), QStringLiteral("true"));
        runTask(SecureStorage().isFirstRun());
        QCOMPARE(stored(QStringLiteral("hasAccount")), QStringLiteral("true"));
    }
};

QTEST_GUILESS_MAIN(TestSecureStorage)
#include "tst_app_secure_storage.moc"
