// The background loaders when a restart of the interface root (a change of language, the
// expired-authorisation sheet) replaces their store while they wait on the database or the
// keyring: they write nothing, neither into the store that went nor into the one that came.
#include "document_seed.h"
#include "replaced_store.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/all_cells.h"
#include "view_model/crewDocuments/crew_documents_imp.h"
#include "view_model/crewDocumentsDetails/crew_documents_details_imp.h"
#include "view_model/documentLists/document_sharing.h"
#include "view_model/documentLists/document_update.h"
#include "view_model/documentLists/subject_list_imp.h"
#include "view_model/maritimeDocuments/maritime_documents_imp.h"
#include "view_model/ongoingOrderDocuments/ongoing_order_documents_imp.h"
#include "view_model/otherDocuments/other_documents_imp.h"
#include "view_model/shipDocumentsDetails/ship_documents_details_imp.h"
#include "view_model/thirdPartyDocuments/third_party_documents_model.h"

#include <QtTest>

using namespace tw;
using test::runTask;

namespace {

using Loader = QCoro::Task<> (*)(state::Store&);
using Probe = bool (*)(const state::Store&);

std::shared_ptr<GeneralDocumentsObject> storedDocument() {
    auto document = std::make_shared<GeneralDocumentsObject>();
    document->docIdDownload = 1;
    return document;
}

}  // namespace

Q_DECLARE_METATYPE(Loader)
Q_DECLARE_METATYPE(Probe)

class TestLoadersAfterRestart : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AttachedEngine> engine_;

private Q_SLOTS:
    void initTestCase() {
        engine_ = test::signedInDatabase();
        QVERIFY(engine_);
        test::clearDocuments();
        test::seed({{1, QStringLiteral("[NAVIO]"), 1, QStringLiteral("Licença"), QStringLiteral("234590815"),
                     QStringLiteral("Titular"), QStringLiteral("PT-1")},
                    {2, QStringLiteral("[OUTRO]"), 0, QStringLiteral("Cédula"), QStringLiteral("111111111")},
                    {3, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Carta"), QStringLiteral("234590815")}});
    }
    void cleanupTestCase() { engine_.reset(); }

    void aLoaderWritesNothingOnceItsStoreIsReplaced_data() {
        using namespace documents;
        QTest::addColumn<Loader>("loader");
        QTest::addColumn<Probe>("wrote");
        QTest::newRow("ships") << Loader([](state::Store& s) -> QCoro::Task<> {
            auto loading = SubjectListImp(Subjects::Ships).load(s);
            co_await loading;
        }) << Probe([](const state::Store& s) { return s.hasValue(cells::listShipDocuments); });
        QTest::newRow("holders") << Loader([](state::Store& s) -> QCoro::Task<> {
            auto loading = SubjectListImp(Subjects::Holders).load(s);
            co_await loading;
        }) << Probe([](const state::Store& s) { return s.hasValue(cells::listOtherDocuments); });
        QTest::newRow("own documents") << Loader([](state::Store& s) -> QCoro::Task<> {
            auto loading = MaritimeDocumentsImp().getMaritimeDocumentsBD(s);
            co_await loading;
        }) << Probe([](const state::Store& s) { return s.hasValue(*MaritimeDocumentsImp().binding().full); });
        QTest::newRow("a ship's documents") << Loader([](state::Store& s) -> QCoro::Task<> {
            auto loading = ShipDocumentsDetailsImp().getShipDocumentsDetailsBD(s);
            co_await loading;
        }) << Probe([](const state::Store& s) { return s.hasValue(*ShipDocumentsDetailsImp().binding().full); });
        QTest::newRow("crews") << Loader([](state::Store& s) -> QCoro::Task<> {
            auto loading = crew::CrewDocumentsImp().getCrewsBD(s);
            co_await loading;
        }) << Probe([](const state::Store& s) { return s.hasValue(cells::listCrewDocuments); });
        QTest::newRow("seafarers") << Loader([](state::Store& s) -> QCoro::Task<> {
            auto loading = crew::CrewDocumentsImp().getMaritimesBD(s);
            co_await loading;
        }) << Probe([](const state::Store& s) { return s.hasValue(cells::listMaritimeCrewDocumentsAddCrewModal); });
        QTest::newRow("members of the edited crew") << Loader([](state::Store& s) -> QCoro::Task<> {
            auto loading = crew::CrewDocumentsImp().getCrewmatesToEditBD(s, 1);
            co_await loading;
        }) << Probe([](const state::Store& s) {
            return s.hasValue(cells::listSavedCrewmatesCrewDocumentsAddCrewModal);
        });
        QTest::newRow("members of a crew") << Loader([](state::Store& s) -> QCoro::Task<> {
            auto loading = crew::CrewDocumentsDetailsImp().getCrewmatesBD(s);
            co_await loading;
        }) << Probe([](const state::Store& s) { return s.hasValue(cells::listCrewDocumentsDetails); });
        QTest::newRow("requests") << Loader([](state::Store& s) -> QCoro::Task<> {
            auto loading = requests::OnGoingOrderDocumentsImp().getOnGoingOrdersBD(s);
            co_await loading;
        }) << Probe([](const state::Store& s) { return s.hasValue(cells::listOngoingOrderInquiry); });
        QTest::newRow("access requests") << Loader([](state::Store& s) -> QCoro::Task<> {
            auto loading = thirdparty::ThirdPartyDocumentsModelImp().getAccessRequestsBD(s);
            co_await loading;
        }) << Probe([](const state::Store& s) { return s.hasValue(cells::listAccessRequestsThirdPartyDocuments); });
        QTest::newRow("share sheet") << Loader([](state::Store& s) -> QCoro::Task<> {
            auto preparing = prepareShare(s, storedDocument());
            co_await preparing;
        }) << Probe([](const state::Store& s) { return s.hasValue(cells::listExpansionPanelsDocumentsShareModal); });
        QTest::newRow("cancel-share sheet") << Loader([](state::Store& s) -> QCoro::Task<> {
            auto preparing = prepareCancelShare(s, storedDocument());
            co_await preparing;
        }) << Probe([](const state::Store& s) { return s.hasValue(cells::listDocumentsCancelShareModal); });
        QTest::newRow("lists after an update") << Loader([](state::Store& s) -> QCoro::Task<> {
            auto reloading = reloadDocumentLists(s);
            co_await reloading;
        }) << Probe([](const state::Store& s) { return s.hasValue(cells::refreshFlagOtherDocumentsDetails); });
    }

    void aLoaderWritesNothingOnceItsStoreIsReplaced() {
        QFETCH(Loader, loader);
        QFETCH(Probe, wrote);

        // While its store lives, the loader writes to it.
        state::Store lasting;
        runTask(loader(lasting));
        QVERIFY(wrote(lasting));

        test::ReplacedStore root;
        QCoro::Task<> loading = loader(root.current());
        QVERIFY(!loading.isReady());
        root.replace();
        runTask(std::move(loading));
        QVERIFY(!wrote(root.current()));
    }
};

QTEST_GUILESS_MAIN(TestLoadersAfterRestart)
#include "tst_loaders_after_restart.moc"
