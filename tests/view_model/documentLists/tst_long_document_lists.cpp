// The Personal tab's list at 50,000 stored documents, against a real database file and the real
// keyring: the rows, their order, the filters and the selection are those that the plain query
// and the plain rules give.
#include "document_seed.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/all_cells.h"
#include "ui_items/filter/list_filter.h"
#include "ui_items/lists/list_rules.h"
#include "view_model/maritimeDocuments/maritime_documents_imp.h"

#include <QtTest>

#include <functional>

using namespace tw;
using namespace tw::documents;
using test::runTask;

namespace {

constexpr int kCount = 50000;
const QString kUser = QStringLiteral("10231");

// Types that differ only by case, and accented ones, so that the type rules' lowering counts.
QString typeOf(int i) {
    switch (i % 7) {
    case 0: return QStringLiteral("Cédula marítima");
    case 1: return QStringLiteral("cédula Marítima");
    default: return QStringLiteral("Certificado tipo %1").arg(i % 53);
    }
}

void seedMany() {
    test::clearDocuments();
    Batch batch;
    for (int i = 1; i <= kCount; ++i) {
        // Every fifth document is another party's, which the Personal tab never shows.
        const bool own = i % 5 != 0;
        batch.insert(QStringLiteral("tb_documentDetails"),
                     {{QStringLiteral("docClassifs"), QStringLiteral("[TITULAR]")},
                      {QStringLiteral("docDataEmissao"),
                       QStringLiteral("2024-%1-10 10:00:00").arg(1 + i % 12, 2, 10, QLatin1Char('0'))},
                      {QStringLiteral("docDataFinalValidade"), QStringLiteral("2030-01-01 00:00:00")},
                      {QStringLiteral("docDataInicioValidade"), QStringLiteral("2024-01-01 00:00:00")},
                      {QStringLiteral("docDataUltimaAtual"), QStringLiteral("2024-03-02 10:15:00")},
                      {QStringLiteral("docEstado"), i % 3 ? QStringLiteral("VALIDO") : QStringLiteral("INVALIDO")},
                      {QStringLiteral("docFile"), QStringLiteral("doc%1.pdf").arg(i)},
                      {QStringLiteral("docFlagPartilhavel"), i % 4 != 0},
                      {QStringLiteral("docFlagRecPartilha"), 0},
                      {QStringLiteral("docFlagUtilizadorTitular"), own ? 1 : 0},
                      // Seeded out of order, so that the list's order is the table's, not the ids'.
                      {QStringLiteral("docIdDownload"), qint64((i * 7919) % (kCount + 1))},
                      {QStringLiteral("docMimeType"), QStringLiteral("application/pdf")},
                      {QStringLiteral("docNum"), QStringLiteral("N-%1").arg(i)},
                      {QStringLiteral("docNumRastreio"), QStringLiteral("R-%1").arg(i)},
                      {QStringLiteral("docTipo"), typeOf(i)},
                      {QStringLiteral("docTrackingUrl"), QStringLiteral("https://quaynet.example/t/%1").arg(i)},
                      {QStringLiteral("docUpdateState"), i % 3 ? 3 : 1},
                      {QStringLiteral("docFlagPartilhada"), i % 2 == 0},
                      {QStringLiteral("docEmissor"), QStringLiteral("DGRM")},
                      {QStringLiteral("idUserEntity"), kUser}});
        const auto holder = [&](const QString& name, const QString& user) {
            batch.insert(QStringLiteral("tb_docTitulares"),
                         {{QStringLiteral("titNifNipc"), QStringLiteral("234590815")},
                          {QStringLiteral("titNome"), name},
                          {QStringLiteral("titTipo"), QStringLiteral("PESS")},
                          {QStringLiteral("docIdDownload"), qint64((i * 7919) % (kCount + 1))},
                          {QStringLiteral("idUserEntity"), user}});
        };
        // Another user's copy of the holder, written first, never joins.
        if (i % 10 == 3) holder(QStringLiteral("Outro Utilizador"), QStringLiteral("20000"));
        holder(i % 11 ? QStringLiteral("Joana Ferreira") : QStringLiteral("Rui Tipo"), kUser);
        // A document of two holders is listed once for each, in the holders' order.
        if (i % 1000 == 1) holder(QStringLiteral("Segundo Titular"), kUser);
    }
    runTask(test::seedDatabase()->commit(batch));
}

// The rows as the plain query and the plain record reading give them, in the order of the
// documents' rows and then of their holders' rows.
Documents plainLoad() {
    const Rows rows = runTask(test::seedDatabase()->rawQuery(
        QStringLiteral("SELECT d.*, t.titNifNipc AS titNifNipc, t.titNome AS titNome, t.titTipo AS titTipo "
                       "FROM tb_documentDetails d INNER JOIN tb_docTitulares t "
                       "ON d.docIdDownload = t.docIdDownload AND t.idUserEntity = d.idUserEntity WHERE "
                       "d.docClassifs = '[TITULAR]' AND d.docFlagUtilizadorTitular = 1 AND d.idUserEntity = ? "
                       "ORDER BY d.id, t.id"),
        {kUser}));
    auto documents = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    for (const QVariantMap& row : rows)
        if (auto document = documentFromRow(row, false))
            documents->push_back(std::make_shared<GeneralDocumentsObject>(std::move(*document)));
    return documents;
}

QStringList numbers(const Documents& rows) {
    QStringList out;
    out.reserve(qsizetype(rows->size()));
    for (const auto& row : *rows) out << row->docNum;
    return out;
}

// The records' fields that any screen shows, one text per record.
QStringList described(const Documents& rows) {
    QStringList out;
    out.reserve(qsizetype(rows->size()));
    for (const auto& r : *rows)
        out << QStringList{r->docNum,
                           r->docTipo,
                           r->docEstado,
                           r->docFile,
                           r->docTrackingUrl,
                           r->docDataEmissao,
                           r->docDataFinalValidade,
                           r->docDataInicioValidade,
                           r->docDataUltimaAtual,
                           r->docEmissor,
                           r->titNifNipc,
                           r->titNome,
                           r->titTipo,
                           QString::number(r->docIdDownload),
                           QString::number(r->docFlagPartilhavel),
                           QString::number(r->docFlagUtilizadorTitular),
                           QString::number(r->docUpdateState),
                           QString::number(r->docFlagPartilhada)}
                   .join(QLatin1Char('|'));
    return out;
}

// The rows of the ticked types by the plain rule: for each type in turn, the rows of that type
// in list order, types compared lowered.
Documents plainRowsOfTypes(const Documents& full, const QStringList& types) {
    auto rows = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    for (const QString& type : types)
        for (const auto& row : *full)
            if (row->docTipo.toLower() == type.toLower()) rows->push_back(row);
    return rows;
}

using Step = std::function<void(state::Store&, MaritimeDocumentsImp&)>;
using Expected = std::function<Documents(const Documents& full)>;

Documents keep(const Documents& full, const std::function<bool(const GeneralDocumentsObject&)>& wanted) {
    auto rows = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
    for (const auto& row : *full)
        if (wanted(*row)) rows->push_back(row);
    return rows;
}

}  // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Expected)

class TestLongDocumentLists : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AttachedEngine> engine_;
    Documents plain_;

private Q_SLOTS:
    void initTestCase() {
        engine_ = test::signedInDatabase({TwSecureStoragePluginRegisterWithRegistrar}, kUser);
        QVERIFY(engine_);
        seedMany();
        plain_ = plainLoad();
        QCOMPARE(int(plain_->size()), kCount - kCount / 5 + kCount / 1000);
    }
    void cleanupTestCase() { engine_.reset(); }

    void theLoadGivesThePlainRowsInTheirOrder() {
        state::Store store;
        const Documents loaded = runTask(MaritimeDocumentsImp().getMaritimeDocumentsBD(store));
        QCOMPARE(described(loaded), described(plain_));
        QCOMPARE(numbers(store.read(cells::listMaritimeDocuments)), numbers(plain_));
        QCOMPARE(numbers(store.read(cells::tempListMaritimeDocuments)), numbers(plain_));
        // The types in first-seen order, exactly as written.
        QStringList types;
        for (const auto& row : *plain_)
            if (!types.contains(row->docTipo)) types << row->docTipo;
        const auto all = store.read(cells::listDocumentTypesFilterMaritimeDocuments);
        QCOMPARE(QStringList(all->begin(), all->end()), types);
        const auto shown = store.read(cells::tempListDocumentTypesFilterMaritimeDocuments);
        QCOMPARE(QStringList(shown->begin(), shown->end()), types);
    }

    void equalTextsAreStoredOnce() {
        state::Store store;
        const Documents loaded = runTask(MaritimeDocumentsImp().getMaritimeDocumentsBD(store));
        QVERIFY(loaded->size() > 8);
        // Two rows of one type share that text, their holder's NIF and their dates: one copy each;
        // their numbers are their own.
        const auto& a = *loaded->at(0);
        for (size_t i = 1; i < loaded->size(); ++i) {
            const auto& b = *loaded->at(i);
            if (b.docTipo != a.docTipo) continue;
            QCOMPARE(b.docTipo.constData(), a.docTipo.constData());
            QCOMPARE(b.titNifNipc.constData(), a.titNifNipc.constData());
            QCOMPARE(b.docDataFinalValidade.constData(), a.docDataFinalValidade.constData());
            QVERIFY(b.docNum.constData() != a.docNum.constData());
            return;
        }
        QFAIL("no two rows of one type");
    }

    void rulesGiveThePlainRows_data() {
        QTest::addColumn<Step>("step");
        QTest::addColumn<Expected>("expected");
        QTest::newRow("one type") << Step([](state::Store& store, MaritimeDocumentsImp& model) {
            auto types = state::newList<QString>();
            types->push_back(QStringLiteral("Certificado tipo 17"));
            model.setTempList(store, kit::rowsOfTypes(store.read(cells::listMaritimeDocuments), types));
        }) << Expected([](const Documents& full) {
            return plainRowsOfTypes(full, {QStringLiteral("Certificado tipo 17")});
        });
        QTest::newRow("types differing by case, each with its group") << Step([](state::Store& store,
                                                                                 MaritimeDocumentsImp& model) {
            auto types = state::newList<QString>();
            for (const char* type : {"CÉDULA MARÍTIMA", "Certificado tipo 3", "cédula marítima"})
                types->push_back(QString::fromUtf8(type));
            model.setTempList(store, kit::rowsOfTypes(store.read(cells::listMaritimeDocuments), types));
        }) << Expected([](const Documents& full) {
            return plainRowsOfTypes(full, {QStringLiteral("CÉDULA MARÍTIMA"), QStringLiteral("Certificado tipo 3"),
                                           QStringLiteral("cédula marítima")});
        });
        QTest::newRow("a type no row has") << Step([](state::Store& store, MaritimeDocumentsImp& model) {
            auto types = state::newList<QString>();
            types->push_back(QStringLiteral("Licença"));
            model.setTempList(store, kit::rowsOfTypes(store.read(cells::listMaritimeDocuments), types));
        }) << Expected([](const Documents&) { return state::newList<std::shared_ptr<GeneralDocumentsObject>>(); });
        QTest::newRow("valid only") << Step([](state::Store& store, MaritimeDocumentsImp& model) {
            model.setDocumentState(store, kit::choice::kValid);
            kit::applyListFilter(store, 3);
        }) << Expected([](const Documents& full) {
            return keep(full, [](const GeneralDocumentsObject& d) { return d.docEstado == QLatin1String("VALIDO"); });
        });
        QTest::newRow("invalid and not shared") << Step([](state::Store& store, MaritimeDocumentsImp& model) {
            model.setDocumentState(store, kit::choice::kInvalid);
            model.setMyDocumentsState(store, kit::choice::kNotShared);
            kit::applyListFilter(store, 3);
        }) << Expected([](const Documents& full) {
            return keep(full, [](const GeneralDocumentsObject& d) {
                return d.docEstado != QLatin1String("VALIDO") && d.docFlagPartilhada == 0;
            });
        });
        QTest::newRow("holder's name searched") << Step([](state::Store& store, MaritimeDocumentsImp& model) {
            model.setSearchFieldInput(store, QStringLiteral("rui"));
            kit::applyListFilter(store, 3);
        }) << Expected([](const Documents& full) {
            return keep(full, [](const GeneralDocumentsObject& d) { return d.titNome == QLatin1String("Rui Tipo"); });
        });
        QTest::newRow("issued from October") << Step([](state::Store& store, MaritimeDocumentsImp& model) {
            model.setFilterDate(store, QDateTime(QDate(2024, 10, 1), QTime(0, 0)));
            kit::applyListFilter(store, 3);
        }) << Expected([](const Documents& full) {
            return keep(full,
                        [](const GeneralDocumentsObject& d) { return d.docDataEmissao >= QLatin1String("2024-10"); });
        });
    }
    void rulesGiveThePlainRows() {
        QFETCH(Step, step);
        QFETCH(Expected, expected);
        state::Store store;
        MaritimeDocumentsImp model;
        runTask(model.getMaritimeDocumentsBD(store));
        step(store, model);
        QCOMPARE(numbers(store.read(cells::tempListMaritimeDocuments)), numbers(expected(plain_)));
    }

    void selectionFollowsTheShownRows_data() {
        QTest::addColumn<Step>("narrow");
        QTest::addColumn<Expected>("shown");
        QTest::newRow("all rows") << Step([](state::Store&, MaritimeDocumentsImp&) {})
                                  << Expected([](const Documents& full) { return full; });
        QTest::newRow("one type") << Step([](state::Store& store, MaritimeDocumentsImp& model) {
            auto types = state::newList<QString>();
            types->push_back(QStringLiteral("cédula marítima"));
            model.setTempList(store, kit::rowsOfTypes(store.read(cells::listMaritimeDocuments), types));
        }) << Expected([](const Documents& full) {
            return plainRowsOfTypes(full, {QStringLiteral("cédula marítima")});
        });
    }
    void selectionFollowsTheShownRows() {
        QFETCH(Step, narrow);
        QFETCH(Expected, shown);
        state::Store store;
        MaritimeDocumentsImp model;
        runTask(model.getMaritimeDocumentsBD(store));
        narrow(store, model);
        const auto list = model.binding();
        const auto ticked = store.read(cells::listItemsCheckedMaritimeDocuments);
        // One row ticked first keeps its place; select-all adds the others in shown order once.
        kit::toggleRowTicked(store, list, 2);
        QCOMPARE(int(ticked->size()), 1);
        QVERIFY(!kit::isListCheckedEmpty(ticked, store.read(cells::tempListMaritimeDocuments)));
        kit::selectOrUnselectAll(store, list);
        const Documents expected = shown(plain_);
        QStringList order = numbers(expected);
        order.move(2, 0);
        QCOMPARE(numbers(ticked), order);
        QVERIFY(store.read(cells::isBottNavHidden));
        // Every shown row ticked: the link unselects them all, and the tab bar comes back.
        kit::selectOrUnselectAll(store, list);
        QVERIFY(ticked->empty());
        QVERIFY(kit::isListCheckedEmpty(ticked, store.read(cells::tempListMaritimeDocuments)));
        QVERIFY(!store.read(cells::isBottNavHidden));
    }
};

QTEST_GUILESS_MAIN(TestLongDocumentLists)
#include "tst_long_document_lists.moc"
