// The crews and their members in a real database file: what is stored, what a reload and a new
// process read back, and what a failed write leaves.
#include "document_seed.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/all_cells.h"
#include "utils/app_error.h"
#include "utils/platform_channels.h"
#include "view_model/crewDocuments/crew_documents_imp.h"
#include "view_model/crewDocumentsDetails/crew_documents_details_imp.h"

#include <QProcess>
#include <QtTest>

#include <cstdio>

using namespace tw;
using namespace tw::crew;
using test::runTask;

namespace {

const QString kUser = QStringLiteral("10231");

CrewDetailsModel crewOf(const QString& name, const QString& ship, const QString& user = kUser) {
    return {0, name, ship, user};
}

QList<CrewMemberDetailsModel> membersOf(const QStringList& names, const QString& user = kUser) {
    QList<CrewMemberDetailsModel> members;
    for (const QString& name : names) members.append({name, QStringLiteral("NIF-") + name, 0, user});
    return members;
}

QStringList crewNames(const Crews& crews) {
    QStringList names;
    for (const auto& crew : *crews) names << crew->nomeTripulacao + QLatin1Char('/') + crew->nomeNavio;
    return names;
}

QStringList memberNames(state::Store& store, qint64 crewId) {
    store.set(cells::chosenCrewId, int(crewId));
    QStringList names;
    for (const auto& member : *runTask(CrewDocumentsDetailsImp().getCrewmatesBD(store))) names << member->name;
    return names;
}

qint64 idOf(const Crews& crews, const QString& name) {
    for (const auto& crew : *crews)
        if (crew->nomeTripulacao == name) return crew->id;
    return -1;
}

qint64 count(const QString& table) {
    auto db = test::seedDatabase();
    return runTask(db->rawQuery(QStringLiteral("SELECT count(*) AS n FROM ") + table))
        .value(0)
        .value(QStringLiteral("n"))
        .toLongLong();
}

void clearCrews() {
    Batch batch;
    batch.remove(QStringLiteral("tb_tripulacaoDetails"));
    batch.remove(QStringLiteral("tb_tripulanteDetails"));
    runTask(test::seedDatabase()->commit(batch));
}

}  // namespace

class TestCrewStorage : public test::SignedInDatabaseTest {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        test::signIn(kUser);
        clearCrews();
    }

    void aCrewCreatedWithThreeMembersShowsThemAfterReload() {
        state::Store store;
        runTask(CrewDocumentsImp().saveCrew(crewOf("Faina", "Santa Maria"), membersOf({"Ana", "Rui", "Eva"})));
        const Crews crews = runTask(CrewDocumentsImp().getCrewsBD(store));
        QCOMPARE(crewNames(crews), QStringList{"Faina/Santa Maria"});
        QCOMPARE(store.read(cells::listCrewDocuments), crews);
        QCOMPARE(store.read(cells::tempListCrewDocuments), crews);
        QCOMPARE(memberNames(store, crews->front()->id), (QStringList{"Ana", "Rui", "Eva"}));
    }

    // The members point at the id the crew row received, also when a deleted crew held the
    // largest id: the table's counter does not go back, so the largest id + 1 would be wrong.
    void membersTakeTheIdTheCrewRowReceived() {
        state::Store store;
        runTask(CrewDocumentsImp().saveCrew(crewOf("A", "Navio A"), membersOf({"Ana"})));
        runTask(CrewDocumentsImp().saveCrew(crewOf("B", "Navio B"), membersOf({"Bia"})));
        const qint64 b = idOf(runTask(CrewDocumentsImp().getCrewsBD(store)), QStringLiteral("B"));
        runTask(CrewDocumentsImp().deleteCrew(b));
        runTask(CrewDocumentsImp().saveCrew(crewOf("C", "Navio C"), membersOf({"Carla", "Caio"})));
        const Crews crews = runTask(CrewDocumentsImp().getCrewsBD(store));
        QCOMPARE(crewNames(crews), (QStringList{"A/Navio A", "C/Navio C"}));
        QCOMPARE(memberNames(store, idOf(crews, "A")), QStringList{"Ana"});
        QCOMPARE(memberNames(store, idOf(crews, "C")), (QStringList{"Carla", "Caio"}));
        QCOMPARE(memberNames(store, b), QStringList{});
    }

    void aFailedSaveLeavesNothingHalfWritten() {
        auto db = test::seedDatabase();
        runTask(db->execute(QStringLiteral(
            "CREATE TRIGGER refuseMember BEFORE INSERT ON tb_tripulanteDetails WHEN NEW.nomeTripulante = 'Recusado' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        const auto dropTrigger =
            qScopeGuard([db] { runTask(db->execute(QStringLiteral("DROP TRIGGER refuseMember"))); });
        QVERIFY_THROWS_EXCEPTION(AppException, runTask(CrewDocumentsImp().saveCrew(
                                                   crewOf("Faina", "Navio"), membersOf({"Ana", "Recusado", "Eva"}))));
        QCOMPARE(count(QStringLiteral("tb_tripulacaoDetails")), 0);
        QCOMPARE(count(QStringLiteral("tb_tripulanteDetails")), 0);
    }

    void crewsSurviveARestart() {
        runTask(CrewDocumentsImp().saveCrew(crewOf("Faina", "Santa Maria"), membersOf({"Ana", "Rui", "Eva"})));
        QProcess restarted;
        restarted.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--print-crews")});
        QVERIFY(restarted.waitForFinished(60000));
        QCOMPARE(restarted.exitCode(), 0);
        QCOMPARE(
            QString::fromUtf8(restarted.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).filter(u"crew: "),
            QStringList{"crew: Faina/Santa Maria: Ana, Rui, Eva"});
    }

    void onlyTheSignedInUsersCrewsAreShownAndDeleted() {
        state::Store store;
        runTask(CrewDocumentsImp().saveCrew(crewOf("Alheia", "Outro", "999"), membersOf({"Zé"}, "999")));
        runTask(CrewDocumentsImp().saveCrew(crewOf("Minha", "Meu"), membersOf({"Ana"})));
        const Crews crews = runTask(CrewDocumentsImp().getCrewsBD(store));
        QCOMPARE(crewNames(crews), QStringList{"Minha/Meu"});
        // The other user's crew id, deleted by this user, stays.
        auto db = test::seedDatabase();
        const qint64 foreign =
            runTask(db->rawQuery(QStringLiteral("SELECT id FROM tb_tripulacaoDetails WHERE idUserEntity = '999'")))
                .value(0)
                .value("id")
                .toLongLong();
        runTask(CrewDocumentsImp().deleteCrew(foreign));
        runTask(CrewDocumentsImp().deleteCrew(crews->front()->id));
        QCOMPARE(count(QStringLiteral("tb_tripulacaoDetails")), 1);
        QCOMPARE(count(QStringLiteral("tb_tripulanteDetails")), 1);
        QVERIFY(runTask(CrewDocumentsImp().getCrewsBD(store))->empty());
    }

    void anEditStoresThePendingMemberChanges() {
        state::Store store;
        runTask(CrewDocumentsImp().saveCrew(crewOf("Faina", "Navio"), membersOf({"Ana", "Rui"})));
        const qint64 id = runTask(CrewDocumentsImp().getCrewsBD(store))->front()->id;
        auto person = [](const QString& name) {
            return std::make_shared<PersonObject>(PersonObject{name, QStringLiteral("NIF-") + name, {}, 0});
        };
        store.read(cells::listToAddMaritimesCrewDocumentsAddCrewModal)->push_back(person(QStringLiteral("Eva")));
        store.read(cells::listToDeleteMaritimesCrewDocumentsAddCrewModal)->push_back(person(QStringLiteral("Ana")));
        runTask(CrewDocumentsImp().updateCrew({id, QStringLiteral("Faina 2"), QStringLiteral("Navio 2"), kUser}));
        runTask(CrewDocumentsImp().updateCrewMembers(store, id));
        QCOMPARE(crewNames(runTask(CrewDocumentsImp().getCrewsBD(store))), QStringList{"Faina 2/Navio 2"});
        QCOMPARE(memberNames(store, id), (QStringList{"Rui", "Eva"}));
    }
};

namespace {

// The second process of crewsSurviveARestart: opens the same file anew and prints what it reads.
int printCrews(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    test::HeadlessEngine engine({TwSecureStoragePluginRegisterWithRegistrar});
    platform::attach(engine.messenger());
    if (!loadSqliteLibrary()) return 1;
    state::Store store;
    for (const auto& crew : *runTask(CrewDocumentsImp().getCrewsBD(store))) {
        const QString line =
            QStringLiteral("crew: %1/%2: %3")
                .arg(crew->nomeTripulacao, crew->nomeNavio, memberNames(store, crew->id).join(QStringLiteral(", ")));
        std::printf("%s\n", line.toUtf8().constData());
    }
    platform::attach(nullptr);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && qstrcmp(argv[1], "--print-crews") == 0) return printCrews(argc, argv);
    QCoreApplication app(argc, argv);
    TestCrewStorage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crew_storage.moc"
