// The share sheet's recent recipients (at most ten per user) against the real database file, and
// the share and revoke runs against the stand-in backend over HTTPS: how each refusal or failure
// of a call becomes a result line, and that nothing but a made share changes the local tables.
#include "model/shared_documents_results_object.h"
#include "secure_storage/secure_storage_plugin.h"
#include "sharing_fixture.h"
#include "state/all_cells.h"
#include "style/general_style.h"
#include "view_model/sharing/share_documents_modal_model.h"
#include "view_model/sharing/share_run.h"

#include <QtTest>

using namespace tw;
using namespace tw::sharing;
using test::runTask;

namespace {

void seedRecent(const QStringList& nifs, const QString& user = QStringLiteral("10231")) {
    Batch batch;
    for (const QString& nif : nifs)
        batch.insert(QStringLiteral("tb_recentUsers"),
                     test::asRow({{QStringLiteral("recentUserName"), QStringLiteral("Nome ") + nif},
                                  {QStringLiteral("recentUserNif"), nif}, {QStringLiteral("idUserEntity"), user}}));
    runTask(test::seedDatabase()->commit(batch));
}

QStringList recentNifs() {
    QStringList nifs;
    const auto persons = runTask(ShareDocumentsModalModelImp().getRecentUsersBD());
    for (const auto& person : *persons) nifs << person->name + u'/' + person->nif;
    return nifs;
}

QStringList tenNifs() {
    QStringList nifs;
    for (int i = 0; i < 10; ++i) nifs << QStringLiteral("10000000%1").arg(i);
    return nifs;
}

auto documentNamed(qint64 id, const QString& num, int shared) {
    auto document = std::make_shared<GeneralDocumentsObject>();
    document->docIdDownload = id;
    document->docNum = num;
    document->docFlagPartilhada = shared;
    return document;
}

}  // namespace

class TestSharingModels : public QObject {
    Q_OBJECT
    test::StandinSession session_;
    QObject screen_;

    // The one result line of a run of one document and one recipient.
    static std::shared_ptr<NifSharedWithObject> onlyLine(state::Store& store) {
        const auto& results = store.read(cells::listOfSharedDocumentsResults);
        if (results->size() != 1 || results->front()->nifResults.size() != 1) return nullptr;
        return results->front()->nifResults.first();
    }

private Q_SLOTS:
    void initTestCase() {
        const QString failed =
            session_.start({TwSecureStoragePluginRegisterWithRegistrar}, std::chrono::milliseconds(3000));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(test::registerDemoUserWithPin(session_.server(), &screen_));
    }
    void init() {
        QVERIFY(session_.server().clearFaults());
        QVERIFY(session_.server().resetState(true));
        test::seedOwnDocuments();
    }
    void cleanupTestCase() {
        session_.stop();
    }

    // Another user's rows never count towards the ten and are never given up.
    void recentRecipientsKeepAtMostTen_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("nif");
        QTest::addColumn<QStringList>("after");
        const QStringList ten = tenNifs();
        QStringList dropped = ten.mid(1);
        dropped << QStringLiteral("Novo/123456789");
        QStringList moved = ten;
        moved.removeAt(3);
        moved << QStringLiteral("Novo/") + ten.at(3);
        auto named = [](const QStringList& nifs) {
            QStringList lines;
            for (const QString& nif : nifs) lines << (nif.contains(u'/') ? nif : QStringLiteral("Nome ") + nif + u'/' + nif);
            return lines;
        };
        QTest::newRow("new, below ten") << ten.mid(0, 3) << "123456789" << named(ten.mid(0, 3) << QStringLiteral("Novo/123456789"));
        QTest::newRow("new, at ten: the oldest goes") << ten << "123456789" << named(dropped);
        QTest::newRow("known: becomes the newest") << ten << ten.at(3) << named(moved);
        QTest::newRow("no NIF: nothing recorded, nothing given up") << ten << "" << named(ten);
    }
    void recentRecipientsKeepAtMostTen() {
        QFETCH(QStringList, before);
        QFETCH(QString, nif);
        QFETCH(QStringList, after);
        seedRecent(before);
        seedRecent({QStringLiteral("999999990")}, QStringLiteral("999"));
        auto person = std::make_shared<PersonObject>();
        person->name = nif.isEmpty() ? QString() : QStringLiteral("Novo");
        person->nif = nif;
        runTask(ShareDocumentsModalModelImp().addToRecentUsersBD(person));
        QCOMPARE(recentNifs(), after);
        QCOMPARE(test::localRows(QStringLiteral("SELECT recentUserNif FROM tb_recentUsers WHERE idUserEntity = '999'")),
                 QStringList{QStringLiteral("recentUserNif=999999990")});
    }

    // A call that fails is a line of its own; only an answered refusal text can say that nothing
    // needed doing. Nothing local changes.
    void aFailedCallIsAFailureLine_data() {
        QTest::addColumn<bool>("revoke");
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        const QColor red = style::warningRed, yellow = style::warningYellow;
        const QString shareFailed = QStringLiteral("Tentativa de partilha falhada");
        const QString revokeFailed = QStringLiteral("Tentativa de cancelamento de partilha falhada");
        QTest::newRow("share refused without text") << false << QJsonObject{{"status", 409}, {"omitStatusMessage", true}} << shareFailed << red;
        QTest::newRow("share, connection dropped") << false << QJsonObject{{"drop", true}} << shareFailed << red;
        // The refusal comes after the client gave up waiting, so the stand-in makes no share later.
        QTest::newRow("share, no answer in time") << false << QJsonObject{{"delay", 5000}, {"status", 500}} << shareFailed << red;
        QTest::newRow("share refused, other text") << false << QJsonObject{{"status", 500}, {"statusmessage", "err.x"}} << shareFailed << red;
        QTest::newRow("share already made") << false << QJsonObject{{"status", 409}, {"statusmessage", "err.document_share_duplicated"}}
                                            << QStringLiteral("Já partilhou o documento com este utilizador") << yellow;
        QTest::newRow("revoke refused without text") << true << QJsonObject{{"status", 409}, {"omitStatusMessage", true}} << revokeFailed << red;
        QTest::newRow("revoke, connection dropped") << true << QJsonObject{{"drop", true}} << revokeFailed << red;
        QTest::newRow("revoke, not found in a longer text")
            << true << QJsonObject{{"status", 404}, {"statusmessage", "erro: err.document_share_not_found (700101)"}}
            << QStringLiteral("O documento não foi partilhado com este utilizador") << yellow;
    }
    void aFailedCallIsAFailureLine() {
        QFETCH(bool, revoke);
        QFETCH(QJsonObject, fault);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        const QStringList sharesBefore = test::activeSharesByDemo(session_.server());
        if (revoke) test::storeLocalShare(test::kFirstDocument, test::kRuiNif, QStringLiteral("Rui Manuel Almeida"));
        const QStringList localBefore = test::localShares();
        QVERIFY(session_.server().setFault(revoke ? QStringLiteral("revokeDocumentShare") : QStringLiteral("createDocumentShare"), fault));

        state::Store store;
        auto document = documentNamed(test::kFirstDocument, test::kFirstNum, revoke ? 1 : 0);
        auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        documents->push_back(document);
        int result = -1;
        if (revoke) {
            ShareDocumentsModalModelImp().setShareRevokeStateArray(store, 1, 1);
            store.set(cells::listOfDocumentsToBeRevoked, documents);
            auto person = std::make_shared<PersonObject>();
            person->nif = test::kRuiNif;
            person->docIdDownload = test::kFirstDocument;
            store.read(cells::listItemsCheckedCancelDocumentsShareModal)->push_back(person);
            result = runTask(revokeDocumentShares({&screen_, {}}, store));
        } else {
            store.set(cells::listOfDocumentsToBeShared, documents);
            store.read(cells::listOfNifsToShareWith)->push_back(test::kRuiNif);
            result = runTask(shareDocuments({&screen_, {}}, store));
        }
        QCOMPARE(result, 1);
        const auto line = onlyLine(store);
        QVERIFY(line);
        QCOMPARE(line->nif, test::kRuiNif);
        QCOMPARE(line->resultText, text);
        QCOMPARE(QColor::fromRgba(line->resultColor), colour);
        QCOMPARE(store.read(cells::listOfSharedDocumentsResults)->front()->docNum, test::kFirstNum);
        QCOMPARE(document->docFlagPartilhada, revoke ? 1 : 0);
        QCOMPARE(test::sharedFlag(test::kFirstDocument), revoke ? 1 : 0);
        QCOMPARE(test::localShares(), localBefore);
        QCOMPARE(test::localRows(QStringLiteral("SELECT * FROM tb_recentUsers")), QStringList());
        // A dropped connection may come after the backend acted: the line says the attempt failed.
        if (!QByteArray(QTest::currentDataTag()).contains("dropped")) QCOMPARE(test::activeSharesByDemo(session_.server()), sharesBefore);
    }

    // The share is made: a recent recipient that cannot be stored is printed, not a second line.
    void aShareMadeStaysOneLineWhenItsRecipientCannotBeKept() {
        runTask(test::seedDatabase()->execute(QStringLiteral("DROP TABLE tb_recentUsers")));
        const auto restore = qScopeGuard([] { runTask(test::seedDatabase()->execute(QString(PersonObject::create))); });
        state::Store store;
        auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        auto document = documentNamed(test::kFirstDocument, test::kFirstNum, 0);
        documents->push_back(document);
        store.set(cells::listOfDocumentsToBeShared, documents);
        store.read(cells::listOfNifsToShareWith)->push_back(test::kAnaNif);
        QCOMPARE(runTask(shareDocuments({&screen_, {}}, store)), 1);
        const auto line = onlyLine(store);
        QVERIFY(line);
        QCOMPARE(line->resultText, QStringLiteral("Partilha bem sucedida"));
        QCOMPARE(QColor::fromRgba(line->resultColor), style::warningGreen);
        QVERIFY(test::activeSharesByDemo(session_.server()).contains(QStringLiteral("700101 ") + test::kAnaNif));
        QCOMPARE(document->docFlagPartilhada, 1);
        QCOMPARE(test::sharedFlag(test::kFirstDocument), 1);
        QCOMPARE(test::localShares().size(), 1);
    }
};

QTEST_MAIN(TestSharingModels)
#include "tst_sharing_models.moc"
