// The share sheet's recent recipients (at most ten per user) against the real database file, and
// the share and revoke runs against the stand-in backend over HTTPS: how each refusal or failure
// of a call becomes a result line, and that nothing but a made share changes the local tables.
#include "data_ref/create_documents_share_ref.h"
#include "model/shared_documents_results_object.h"
#include "secure_storage/secure_storage_plugin.h"
#include "sharing_fixture.h"
#include "state/all_cells.h"
#include "style/general_style.h"
#include "utils/validators.h"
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
                                  {QStringLiteral("recentUserNif"), nif},
                                  {QStringLiteral("idUserEntity"), user}}));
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

// Every result line of a run, as "docNum nif text", and the lines' colours.
QStringList resultLines(state::Store& store, QList<QColor>* colours) {
    QStringList lines;
    for (const auto& record : *store.read(cells::listOfSharedDocumentsResults))
        for (const auto& line : record->nifResults) {
            lines << record->docNum + u' ' + line->nif + u' ' + line->resultText;
            colours->append(QColor::fromRgba(line->resultColor));
        }
    return lines;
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
        const QString failed = session_.start({TwSecureStoragePluginRegisterWithRegistrar}, std::chrono::seconds(20));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        QVERIFY(test::registerDemoUserWithPin(session_.server(), &screen_));
    }
    void init() {
        QVERIFY(session_.server().clearFaults());
        QVERIFY(session_.server().resetState(true));
        test::seedOwnDocuments();
    }
    void cleanupTestCase() { session_.stop(); }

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
            for (const QString& nif : nifs)
                lines << (nif.contains(u'/') ? nif : QStringLiteral("Nome ") + nif + u'/' + nif);
            return lines;
        };
        QTest::newRow("new, below ten") << ten.mid(0, 3) << "123456789"
                                        << named(ten.mid(0, 3) << QStringLiteral("Novo/123456789"));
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
    // needed doing. Nothing local changes, but for a revocation of a share the backend does not
    // know: that share is gone locally too, and the shared flag with the document's last share.
    void aFailedCallIsAFailureLine_data() {
        QTest::addColumn<bool>("revoke");
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("localShareGoes");
        QTest::addColumn<bool>("alsoSharedWithAna");
        const QColor red = style::warningRed, yellow = style::warningYellow;
        const QString shareFailed = QStringLiteral("Tentativa de partilha falhada");
        const QString revokeFailed = QStringLiteral("Tentativa de cancelamento de partilha falhada");
        QTest::newRow("share refused without text")
            << false << QJsonObject{{"status", 409}, {"omitStatusMessage", true}} << shareFailed << red << false
            << false;
        QTest::newRow("share, connection dropped")
            << false << QJsonObject{{"drop", true}} << shareFailed << red << false << false;
        // The refusal comes after the client gave up waiting, so the stand-in makes no share later.
        QTest::newRow("share, no answer in time")
            << false << QJsonObject{{"delay", 15000}, {"status", 500}} << shareFailed << red << false << false;
        QTest::newRow("share refused, other text") << false << QJsonObject{{"status", 500}, {"statusmessage", "err.x"}}
                                                   << shareFailed << red << false << false;
        QTest::newRow("share already made")
            << false << QJsonObject{{"status", 409}, {"statusmessage", "err.document_share_duplicated"}}
            << QStringLiteral("Já partilhou o documento com este utilizador") << yellow << false << false;
        QTest::newRow("revoke refused without text")
            << true << QJsonObject{{"status", 409}, {"omitStatusMessage", true}} << revokeFailed << red << false
            << false;
        QTest::newRow("revoke, connection dropped")
            << true << QJsonObject{{"drop", true}} << revokeFailed << red << false << false;
        QTest::newRow("revoke, not found in a longer text")
            << true << QJsonObject{{"status", 404}, {"statusmessage", "erro: err.document_share_not_found (700101)"}}
            << QStringLiteral("O documento não foi partilhado com este utilizador") << yellow << true << false;
        QTest::newRow("revoke, not found, another share stays")
            << true << QJsonObject{{"status", 404}, {"statusmessage", "err.document_share_not_found"}}
            << QStringLiteral("O documento não foi partilhado com este utilizador") << yellow << true << true;
        QTest::newRow("revoke of own share refused")
            << true << QJsonObject{{"status", 409}, {"statusmessage", "err.cannot_reject_shared_by_self"}}
            << QStringLiteral("Não é possível cancelar a partilha de um documento consigo mesmo") << yellow << false
            << false;
    }
    void aFailedCallIsAFailureLine() {
        QFETCH(bool, revoke);
        QFETCH(QJsonObject, fault);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(bool, localShareGoes);
        QFETCH(bool, alsoSharedWithAna);
        const QStringList sharesBefore = test::activeSharesByDemo(session_.server());
        if (revoke) test::storeLocalShare(test::kFirstDocument, test::kRuiNif, QStringLiteral("Rui Manuel Almeida"));
        if (alsoSharedWithAna)
            test::storeLocalShare(test::kFirstDocument, test::kAnaNif, QStringLiteral("Ana Catarina Sousa"));
        const QStringList localBefore = test::localShares();
        QStringList localAfter = localBefore;
        if (localShareGoes)
            localAfter.removeAll(
                QStringLiteral("docIdDownload=700101;sharedWithNif=198765436;sharedWithNome=Rui Manuel Almeida"));
        QCOMPARE(localAfter.size(), localBefore.size() - (localShareGoes ? 1 : 0));
        const int flagAfter = revoke && !(localShareGoes && !alsoSharedWithAna) ? 1 : 0;
        QVERIFY(session_.server().setFault(
            revoke ? QStringLiteral("revokeDocumentShare") : QStringLiteral("createDocumentShare"), fault));
        const test::TimeOutBeforeDelayedAnswer timeOut(fault);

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
        QCOMPARE(document->docFlagPartilhada, flagAfter);
        QCOMPARE(test::sharedFlag(test::kFirstDocument), flagAfter);
        QCOMPARE(test::localShares(), localAfter);
        QCOMPARE(test::localRows(QStringLiteral("SELECT * FROM tb_recentUsers")), QStringList());
        // A dropped connection may come after the backend acted: the line says the attempt failed.
        if (!QByteArray(QTest::currentDataTag()).contains("dropped"))
            QCOMPARE(test::activeSharesByDemo(session_.server()), sharesBefore);
    }

    // The share is made although its recipient's name cannot be read back: the typed NIF joins the
    // recent recipients, under the name already known for it, if any.
    void aShareWhoseMetadataCannotBeReadKeepsItsRecipient_data() {
        QTest::addColumn<QJsonObject>("fault");
        QTest::addColumn<bool>("knownBefore");
        QTest::addColumn<QString>("recentAfter");
        const QString nameless = QStringLiteral("idUserEntity=10231;recentUserName=;recentUserNif=198765436");
        QTest::newRow("metadata refused")
            << QJsonObject{{"status", 500}, {"statusmessage", "err.x"}} << false << nameless;
        QTest::newRow("metadata unreadable") << QJsonObject{{"body", "malformed"}} << false << nameless;
        QTest::newRow("metadata refused, recipient known")
            << QJsonObject{{"status", 500}} << true
            << QStringLiteral("idUserEntity=10231;recentUserName=Nome 198765436;recentUserNif=198765436");
    }
    void aShareWhoseMetadataCannotBeReadKeepsItsRecipient() {
        QFETCH(QJsonObject, fault);
        QFETCH(bool, knownBefore);
        QFETCH(QString, recentAfter);
        if (knownBefore) seedRecent({test::kRuiNif});
        QVERIFY(session_.server().setFault(QStringLiteral("listDocsMetadata"), fault));
        state::Store store;
        auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        auto document = documentNamed(test::kFirstDocument, test::kFirstNum, 0);
        documents->push_back(document);
        store.set(cells::listOfDocumentsToBeShared, documents);
        store.read(cells::listOfNifsToShareWith)->push_back(test::kRuiNif);
        QCOMPARE(runTask(shareDocuments({&screen_, {}}, store)), 1);
        const auto line = onlyLine(store);
        QVERIFY(line);
        QCOMPARE(line->resultText, QStringLiteral("Partilha bem sucedida"));
        QVERIFY(test::activeSharesByDemo(session_.server()).contains(QStringLiteral("700101 ") + test::kRuiNif));
        QCOMPARE(
            test::localRows(QStringLiteral("SELECT recentUserName, recentUserNif, idUserEntity FROM tb_recentUsers")),
            QStringList{recentAfter});
        QCOMPARE(test::sharedFlag(test::kFirstDocument), 1);
    }

    // The connection goes while the first call is on its way: that call is made and shown, the
    // pairs after it are not sent, and each of them shows the red no-connection line.
    void aLostConnectionNamesThePairsNotSent_data() {
        QTest::addColumn<bool>("revoke");
        QTest::newRow("share") << false;
        QTest::newRow("revoke") << true;
    }
    void aLostConnectionNamesThePairsNotSent() {
        QFETCH(bool, revoke);
        const QString endpoint = revoke ? QStringLiteral("revokeDocumentShare") : QStringLiteral("createDocumentShare");
        const QString names[] = {QStringLiteral("Rui Manuel Almeida"), QStringLiteral("Ana Catarina Sousa")};
        const QString nifs[] = {test::kRuiNif, test::kAnaNif};
        state::Store store;
        auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        for (const auto& [id, num] :
             {std::pair{test::kFirstDocument, test::kFirstNum}, std::pair{test::kSecondDocument, test::kSecondNum}}) {
            documents->push_back(documentNamed(id, num, revoke ? 1 : 0));
            for (int i = 0; i < 2 && revoke; ++i) {
                DocumentsShareInfoObject share{QString::number(id), nifs[i], QStringLiteral("2026-12-01 10:00:00"),
                                               QStringLiteral("2029-01-01 00:00:00"), false};
                runTask(putCreateDocumentShare(&screen_, share));
                test::storeLocalShare(id, nifs[i], names[i]);
                auto person = std::make_shared<PersonObject>();
                person->nif = nifs[i];
                person->docIdDownload = id;
                store.read(cells::listItemsCheckedCancelSeveralDocumentsShareModal)->push_back(person);
            }
        }
        if (revoke) {
            ShareDocumentsModalModelImp().setShareRevokeStateArray(store, 1, 0);
            store.set(cells::listOfDocumentsToBeRevoked, documents);
        } else {
            store.set(cells::listOfDocumentsToBeShared, documents);
            for (const QString& nif : nifs) store.read(cells::listOfNifsToShareWith)->push_back(nif);
        }
        const QStringList sharesBefore = test::activeSharesByDemo(session_.server());
        const QStringList localBefore = test::localShares();
        QVERIFY(session_.server().clearRequestLog());
        QVERIFY(session_.server().setFault(endpoint, {{"delay", 1000}, {"times", 1}}));
        QTimer watch;
        watch.setInterval(10);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (session_.server().requestLog(endpoint).isEmpty()) return;
            Validators::setProbeHost(QStringLiteral("no-such-host.invalid"));
            watch.stop();
        });
        const auto reconnect = qScopeGuard([] { Validators::setProbeHost(QString()); });
        watch.start();
        int noInternet = 0;
        const RunContext run{&screen_, [&noInternet] { ++noInternet; }};
        const int result = runTask(revoke ? revokeDocumentShares(run, store) : shareDocuments(run, store));
        QCOMPARE(result, 0);
        QCOMPARE(noInternet, 1);
        QCOMPARE(session_.server().requestLog(endpoint).size(), 1);

        const QString made =
            revoke ? QStringLiteral("Cancelamento de partilha bem sucedido") : QStringLiteral("Partilha bem sucedida");
        const QString notSent = QStringLiteral("Sem ligação à internet");
        QList<QColor> colours;
        QCOMPARE(resultLines(store, &colours), (QStringList{test::kFirstNum + u' ' + test::kRuiNif + u' ' + made,
                                                            test::kFirstNum + u' ' + test::kAnaNif + u' ' + notSent,
                                                            test::kSecondNum + u' ' + test::kRuiNif + u' ' + notSent,
                                                            test::kSecondNum + u' ' + test::kAnaNif + u' ' + notSent}));
        QCOMPARE(colours,
                 (QList<QColor>{style::warningGreen, style::warningRed, style::warningRed, style::warningRed}));

        // Exactly the one call made shows in the backend and the local tables.
        const QString first = QStringLiteral("700101 ") + test::kRuiNif;
        QStringList sharesAfter = sharesBefore;
        QStringList localAfter = localBefore;
        if (revoke) {
            sharesAfter.removeAll(first);
            localAfter.removeAll(
                QStringLiteral("docIdDownload=700101;sharedWithNif=198765436;sharedWithNome=Rui Manuel Almeida"));
        } else {
            sharesAfter << first;
            sharesAfter.sort();
        }
        QCOMPARE(test::activeSharesByDemo(session_.server()), sharesAfter);
        QCOMPARE(test::localShares(), localAfter);
        QCOMPARE(test::sharedFlag(test::kFirstDocument), 1);
        QCOMPARE(test::sharedFlag(test::kSecondDocument), revoke ? 1 : 0);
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
