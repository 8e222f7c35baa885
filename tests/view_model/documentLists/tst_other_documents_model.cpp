// The holders of the Others tab against a real database file and the real keyring.
#include "document_seed.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/all_cells.h"
#include "view_model/documentLists/subject_list_imp.h"
#include "view_model/otherDocuments/other_documents_imp.h"

#include <QtTest>

using namespace tw;
using namespace tw::documents;
using test::runTask;

namespace {

QStringList nifs(const Documents& rows) {
    QStringList out;
    for (const auto& row : *rows) out << row->titNifNipc;
    return out;
}

void addHolder(qint64 document, const QString& nif, const QString& name, const QString& type,
               const QString& user = QStringLiteral("10231")) {
    Batch batch;
    batch.insert(QStringLiteral("tb_docTitulares"), test::asRow({{QStringLiteral("titNifNipc"), nif},
                                                                 {QStringLiteral("titNome"), name},
                                                                 {QStringLiteral("titTipo"), type},
                                                                 {QStringLiteral("docIdDownload"), document},
                                                                 {QStringLiteral("idUserEntity"), user}}));
    runTask(test::seedDatabase()->commit(batch));
}

}  // namespace

class TestOtherDocumentsModel : public test::SignedInDatabaseTest {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        test::signIn();
        test::clearDocuments();
        test::seed({
            {1, QStringLiteral("[OUTRO]"), 0, QStringLiteral("Carta"), QStringLiteral("198765436"),
             QStringLiteral("Rui Almeida")},
            {2, QStringLiteral("[OUTRO]"), 0, QStringLiteral("Cédula"), QStringLiteral("198765436"),
             QStringLiteral("Rui Almeida")},
            {3, QStringLiteral("[TITULAR]"), 0, QStringLiteral("Certificado"), QStringLiteral("234590815"),
             QStringLiteral("Ana Sousa")},
            // The user's own document and a ship's are not kept for others.
            {4, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Próprio"), QStringLiteral("111111111"),
             QStringLiteral("Eu")},
            {5, QStringLiteral("[NAVIO]"), 0, QStringLiteral("Licença"), QStringLiteral("222222222"),
             QStringLiteral("Navio"), QStringLiteral("PT-1")},
            // Another user's documents, one under an id of this user's.
            {6,
             QStringLiteral("[OUTRO]"),
             0,
             QStringLiteral("Alheio"),
             QStringLiteral("333333333"),
             QStringLiteral("Alheio"),
             {},
             QStringLiteral("999")},
            {1,
             QStringLiteral("[OUTRO]"),
             0,
             QStringLiteral("Alheio"),
             QStringLiteral("444444444"),
             QStringLiteral("Alheio"),
             {},
             QStringLiteral("999")},
        });
        // A document of several holders lists each of them.
        addHolder(3, QStringLiteral("500100200"), QStringLiteral("Docapesca"), QStringLiteral("ENTID"));
        addHolder(1, QStringLiteral("555555555"), QStringLiteral("Alheio"), QStringLiteral("ENTID"),
                  QStringLiteral("999"));
    }

    void loadsOneRowPerHolderOfTheDocumentsKeptForOthers() {
        state::Store store;
        const Documents holders = runTask(SubjectListImp(Subjects::Holders).load(store));
        QCOMPARE(nifs(holders), (QStringList{"198765436", "234590815", "500100200"}));
        QCOMPARE(store.read(cells::listOtherDocuments), holders);
        QCOMPARE(store.read(cells::tempListOtherDocuments), holders);
        QCOMPARE(holders->at(0)->titNome, QStringLiteral("Rui Almeida"));
        QCOMPARE(holders->at(2)->titTipo, QStringLiteral("ENTID"));
        for (const auto& holder : *holders) QVERIFY(holder->docMatriculaNavio.isEmpty());
    }

    void withoutAUserNoHolderIsListed() {
        state::Store store;
        test::signOut();
        const Documents holders = runTask(SubjectListImp(Subjects::Holders).load(store));
        QVERIFY(holders->empty());
        QVERIFY(store.read(cells::listOtherDocuments)->empty());
    }

    void theChosenHolderIsStoredForItsDocuments() {
        state::Store store;
        OtherDocumentsImp model;
        SubjectListImp subjects(Subjects::Holders);
        const Documents holders = runTask(subjects.load(store));
        subjects.choose(store, *holders->at(2));
        QCOMPARE(store.read(cells::holderNif), QStringLiteral("500100200"));
        QCOMPARE(store.read(cells::holderType), QStringLiteral("ENTID"));
        const Documents documents = runTask(model.getHolderDocumentsBD(store));
        QCOMPARE(documents->size(), size_t(1));
        QCOMPARE(documents->front()->docTipo, QStringLiteral("Certificado"));
        // The holder level's lists are not the documents level's.
        auto shown = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        subjects.setTempList(store, shown);
        QCOMPARE(store.read(cells::tempListOtherDocuments), shown);
        QCOMPARE(store.read(cells::tempListOtherDocumentsDetails), documents);
        subjects.setList(store, shown);
        QCOMPARE(store.read(cells::listOtherDocuments), shown);
    }
};

QTEST_GUILESS_MAIN(TestOtherDocumentsModel)
#include "tst_other_documents_model.moc"
