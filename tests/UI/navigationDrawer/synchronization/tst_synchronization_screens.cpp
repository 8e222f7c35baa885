// The synchronisation hub and its lists, used as a screen-reader user does, against the stand-in
// backend over HTTPS, the keyring and a real database file: the tiles' counts and badges, the
// lists they open with their titles and input block, the way back, and the rows of the lists with
// their filter sheet.
#include "../../../view_model/documentLists/document_seed.h"
#include "UI/bottomNavigation/nav_bar.h"
#include "UI/navigationDrawer/synchronization/bottom_nav_synchronization_screen.h"
#include "UI/navigationDrawer/synchronization/synchronization.h"
#include "UI/navigationDrawer/synchronization/synchronization_filter_sheet.h"
#include "UI/navigationDrawer/synchronization/synchronization_item_phone.h"
#include "UI/navigationDrawer/synchronization/synchronization_lists.h"
#include "UI/root/screen_registry.h"
#include "model/general_documents_object.h"
#include "pdf/pdf_plugin.h"
#include "permissions/permissions_plugin.h"
#include "secure_storage/secure_storage_plugin.h"
#include "standin_session.h"
#include "state/all_cells.h"
#include "style/general_style.h"
#include "toolkit/app_host.h"
#include "toolkit/navigator.h"
#include "toolkit/popup.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/basics/my_button.h"
#include "utils/document_files.h"
#include "view_model/synchronization/synchronization_view_model.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace tw;
using namespace tw::sync_hub;
using test::runTask;

namespace {

QAccessibleInterface* findNamed(QAccessibleInterface* root, const QString& name,
                                QAccessible::Role role = QAccessible::NoRole) {
    if (!root || root->state().invisible) return nullptr;
    if (root->text(QAccessible::Name) == name && (role == QAccessible::NoRole || root->role() == role)) return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* found = findNamed(root->child(i), name, role)) return found;
    return nullptr;
}

QAccessibleInterface* findIn(QWidget* widget, const QString& name, QAccessible::Role role = QAccessible::NoRole) {
    return findNamed(QAccessible::queryAccessibleInterface(widget), name, role);
}

bool press(QWidget* root, const QString& name, QAccessible::Role role = QAccessible::Button) {
    auto* target = findIn(root, name, role);
    if (!target || !target->actionInterface() ||
        !target->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// The names a screen reader hears for the rows of a list. A view tells a running screen reader
// that its rows were replaced, and the reader reads them again; headless there is none to tell,
// so the rows are read afresh here.
QStringList rowNames(kit::DocumentListView* view) {
    QStringList names;
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(QAccessible::queryAccessibleInterface(view)));
    auto* list = QAccessible::queryAccessibleInterface(view);
    for (int i = 0; i < list->childCount(); ++i)
        if (list->child(i)->role() == QAccessible::ListItem) names << list->child(i)->text(QAccessible::Name);
    return names;
}

// A stored document whose validity ended on the given day.
void seedExpired(qint64 id, const QString& type, const QString& holder, const QString& end) {
    test::SeedDocument d{id, QStringLiteral("[TITULAR]"), 1, type, QStringLiteral("234590815"), holder};
    QVariantMap row = test::documentRow(d);
    row[QStringLiteral("docDataFinalValidade")] = end;
    Batch batch;
    batch.insert(QStringLiteral("tb_documentDetails"), test::asRow(row));
    batch.insert(QStringLiteral("tb_docTitulares"), test::asRow({{QStringLiteral("titNifNipc"), d.holderNif},
                                                                 {QStringLiteral("titNome"), holder},
                                                                 {QStringLiteral("titTipo"), QStringLiteral("PESS")},
                                                                 {QStringLiteral("docIdDownload"), id},
                                                                 {QStringLiteral("idUserEntity"), d.user}}));
    runTask(test::seedDatabase()->commit(batch));
}

bool pdfStored(qint64 id) {
    QFile file(document_files::pdfPath(id));
    return file.open(QIODevice::ReadOnly) && document_files::looksLikePdf(file.readAll());
}

bool hasColour(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour) return true;
    return false;
}

}  // namespace

class TestSynchronizationScreens : public QObject {
    Q_OBJECT
    test::StandinSession session_;
    QObject caller_;
    QString idUserEntity_;
    std::unique_ptr<ui::AppHost> host_;
    std::unique_ptr<state::Store> store_;
    QPointer<BottomNavSynchronizationScreen> screen_;
    // Every value the input block took, in order.
    QList<bool> blocks_;

    ui::Navigator* pages() const { return screen_->pages(); }
    Synchronization_Item_Phone* tileNamed(const QString& name) const {
        auto* found = findIn(screen_->hub(), name, QAccessible::Button);
        return found ? qobject_cast<Synchronization_Item_Phone*>(found->object()) : nullptr;
    }
    SynchronizationList* openList(const QString& tile) {
        if (!press(screen_->hub(), tile)) return nullptr;
        if (!QTest::qWaitFor([&] { return pages()->depth() == 2; }, 5000)) return nullptr;
        auto* list = qobject_cast<SynchronizationList*>(pages()->top());
        if (!list || !QTest::qWaitFor([&] { return !list->isLoading(); }, 20000)) return nullptr;
        return list;
    }

private Q_SLOTS:
    void initTestCase() {
        const QString failed =
            session_.start({TwSecureStoragePluginRegisterWithRegistrar, TwPdfPluginRegisterWithRegistrar,
                            TwPermissionsPluginRegisterWithRegistrar},
                           std::chrono::seconds(20));
        QVERIFY2(failed.isEmpty(), qPrintable(failed));

        // The demo user registers this installation.
        const auto account = test::registerDemoUser(session_.server(), &caller_);
        QVERIFY(account);
        idUserEntity_ = QString::number(account->userData.idUserEntity);
    }
    void init() {
        QVERIFY(session_.server().clearFaults());
        QVERIFY(session_.server().resetState(true));
        test::clearDocuments();
        QVERIFY(session_.server().clearRequestLog());
        store_ = std::make_unique<state::Store>();
        blocks_.clear();
        store_->watch(cells::isAbsorbingSync, &caller_, [this] { blocks_ << store_->read(cells::isAbsorbingSync); });
        host_ = std::make_unique<ui::AppHost>();
        host_->resize(400, 760);
        host_->show();
        // As the side menu leaves them when it opens the hub over the shell.
        host_->navigator()->push(new QWidget, ui::Transition::None);
        store_->set(cells::oldNavbarTitle, QStringLiteral("Pessoal"));
        store_->set(cells::navbarTitle, QStringLiteral("Gestão de documentos"));
        store_->set(cells::appLayer, 1);
        screen_ = qobject_cast<BottomNavSynchronizationScreen*>(
            screens::build(QLatin1String(screens::kSynchronization), *store_));
        QVERIFY(screen_);
        host_->navigator()->push(screen_, ui::Transition::None);
    }
    void cleanup() {
        host_.reset();
        store_.reset();
    }
    void cleanupTestCase() { session_.stop(); }

    void tilesShowTheirCountsInBadges_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("badge");
        QTest::newRow("none") << "IMPORTAR DOCUMENTOS" << 0 << "";
        QTest::newRow("one") << "ATUALIZAR DOCUMENTOS" << 1 << "1";
        QTest::newRow("999") << "PARTILHA DE DOCUMENTOS" << 999 << "999";
        QTest::newRow("1000") << "DOCUMENTOS INVÁLIDOS" << 1000 << "999+";
        QTest::newRow("many") << "IMPORTAR DOCUMENTOS" << 123456 << "999+";
    }
    void tilesShowTheirCountsInBadges() {
        QFETCH(QString, tile);
        QFETCH(int, count);
        QFETCH(QString, badge);
        const state::Cell<int>* counts[] = {&cells::numberOfDocumentsImportedSync, &cells::numberOfDocumentsUpdateSync,
                                            &cells::numberOfDocumentsSharedSync, &cells::numberOfDocumentsInvalidSync};
        const QStringList tiles{"IMPORTAR DOCUMENTOS", "ATUALIZAR DOCUMENTOS", "PARTILHA DE DOCUMENTOS",
                                "DOCUMENTOS INVÁLIDOS"};
        store_->set(*counts[tiles.indexOf(tile)], count);
        auto* shown = findIn(screen_->hub(), tile, QAccessible::Button);
        QVERIFY(shown);
        QCOMPARE(shown->text(QAccessible::Description), badge);
        // The other tiles keep their count of 0: no badge.
        for (const QString& other : tiles)
            if (other != tile)
                QCOMPARE(findIn(screen_->hub(), other, QAccessible::Button)->text(QAccessible::Description), QString());
        // The badge is drawn only with a count: a red circle.
        const QImage drawn = tileNamed(tile)->grab().toImage();
        QCOMPARE(hasColour(drawn, style::warningRed), !badge.isEmpty());
    }

    void badgeOf1000IsDrawnAs999Plus() {
        auto* tile = tileNamed(QStringLiteral("IMPORTAR DOCUMENTOS"));
        store_->set(cells::numberOfDocumentsImportedSync, 999);
        const QImage at999 = tile->grab().toImage();
        store_->set(cells::numberOfDocumentsImportedSync, 1000);
        const QImage at1000 = tile->grab().toImage();
        store_->set(cells::numberOfDocumentsImportedSync, 5000);
        QCOMPARE(tile->grab().toImage(), at1000);
        QVERIFY(at1000 != at999);
    }

    void theHubAsksTheBackendNothingWhenItOpens() {
        QTest::qWait(300);
        for (const test::StandinLogEntry& entry : session_.server().requestLog()) QCOMPARE(entry.endpoint, QString());
        QCOMPARE(pages()->depth(), 1);
    }

    void lastSyncLinesShowOnlyAfterAPass() {
        auto* hub = screen_->hub();
        QCOMPARE(hub->lastSyncLabel()->text(), QString());
        QCOMPARE(hub->lastSyncValue()->text(), QString());
        store_->set(cells::formattedDate, QStringLiteral("03/05/2024"));
        store_->set(cells::formattedTime, QStringLiteral("14:05"));
        QCOMPARE(hub->lastSyncLabel()->text(), QStringLiteral("ULTIMA SINCRONIZAÇÃO"));
        QCOMPARE(hub->lastSyncValue()->text(), QStringLiteral("03/05/2024 | 14:05"));
        QVERIFY(findIn(hub, QStringLiteral("SINCRONIZAR"), QAccessible::Button));
    }

    void synchronizeRunsThePassAndTheHubShowsWhatItFound() {
        test::signIn(idUserEntity_);
        auto* hub = screen_->hub();
        QVERIFY(press(hub, QStringLiteral("SINCRONIZAR")));
        QTRY_VERIFY_WITH_TIMEOUT(!store_->read(cells::formattedDate).isEmpty(), 90000);
        QTRY_VERIFY_WITH_TIMEOUT(!store_->read(cells::isAbsorbingSync), 30000);
        QCOMPARE(hub->lastSyncValue()->text(),
                 store_->read(cells::formattedDate) + QStringLiteral(" | ") + store_->read(cells::formattedTime));
        const int offered = store_->read(cells::numberOfDocumentsImportedSync);
        QVERIFY(offered > 0);
        QCOMPARE(
            findIn(hub, QStringLiteral("IMPORTAR DOCUMENTOS"), QAccessible::Button)->text(QAccessible::Description),
            badgeText(offered));
        QVERIFY(hub->isEnabled());
    }

    void tilesOpenTheirListsUnderTheirTitles_data() {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("blocks");
        QTest::newRow("import") << "IMPORTAR DOCUMENTOS"
                                << "Importar"
                                << "DocumentsToImport" << true;
        QTest::newRow("update") << "ATUALIZAR DOCUMENTOS"
                                << "Atualizar"
                                << "DocumentsToUpdate" << true;
        QTest::newRow("shared") << "PARTILHA DE DOCUMENTOS"
                                << "Partilha"
                                << "DocumentsShared" << true;
        QTest::newRow("invalid") << "DOCUMENTOS INVÁLIDOS"
                                 << "Inválidos"
                                 << "DocumentsInvalid" << false;
    }
    void tilesOpenTheirListsUnderTheirTitles() {
        QFETCH(QString, tile);
        QFETCH(QString, title);
        QFETCH(QString, screen);
        QFETCH(bool, blocks);
        auto* list = openList(tile);
        QVERIFY(list);
        QCOMPARE(list->objectName(), screen);
        QCOMPARE(store_->read(cells::navbarTitle), title);
        QCOMPARE(screen_->navBar()->titleLabel()->text(), title);
        QCOMPARE(store_->read(cells::appLayer), 2);
        // Input waits for the list's first load, once, when the tile asks it to.
        QTRY_VERIFY(!store_->read(cells::isAbsorbingSync));
        QCOMPARE(blocks_, blocks ? (QList<bool>{true, false}) : QList<bool>());
        QCOMPARE(store_->read(cells::hamburgerRoute).isEmpty(), false);

        // Back from the list: the hub again, under its own title.
        QVERIFY(host_->handleBack());
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Gestão de documentos"));
        QCOMPARE(store_->read(cells::appLayer), 1);
        QTRY_COMPARE(pages()->depth(), 1);
        QCOMPARE(host_->navigator()->top(), screen_.data());
        // Back from the hub: the title the side menu found.
        QVERIFY(host_->handleBack());
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Pessoal"));
        QCOMPARE(store_->read(cells::appLayer), 0);
        QTRY_VERIFY(!screen_);
    }

    void aSecondTapBeforeTheListShowsOpensNothingMore() {
        auto* tile = tileNamed(QStringLiteral("DOCUMENTOS INVÁLIDOS"));
        tile->press();
        tile->press();
        QCOMPARE(pages()->depth(), 2);
        QCOMPARE(store_->read(cells::appLayer), 2);
        auto* list = qobject_cast<SynchronizationList*>(pages()->top());
        QVERIFY(list);
        QTRY_VERIFY(!list->isLoading());
    }

    void inputIsIgnoredWhileASynchronisationRuns() {
        BottomNavSynchronizationModelImp().modifyAbsorbing(*store_);
        QVERIFY(!screen_->isEnabled());
        QVERIFY(!press(screen_->hub(), QStringLiteral("DOCUMENTOS INVÁLIDOS")));
        tileNamed(QStringLiteral("DOCUMENTOS INVÁLIDOS"))->press();
        QCOMPARE(pages()->depth(), 1);
        // Nor does the way back leave.
        QVERIFY(host_->handleBack());
        QCOMPARE(host_->navigator()->top(), screen_.data());
        QCOMPARE(store_->read(cells::appLayer), 1);
        BottomNavSynchronizationModelImp().modifyAbsorbing(*store_);
        QVERIFY(screen_->isEnabled());
    }

    void leavingTheHubEmptiesTheListsAndTheirTicks() {
        auto offered = state::newList<std::shared_ptr<DocumentImportModel>>();
        offered->push_back(std::make_shared<DocumentImportModel>());
        store_->set(cells::listDocumentsImport, offered);
        store_->set(cells::tempListDocumentsImport, offered);
        store_->read(cells::listItemsCheckedDocumentsImport)->push_back(offered->front());
        auto expired = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        expired->push_back(std::make_shared<GeneralDocumentsObject>());
        store_->set(cells::listDocumentsInvalid, expired);
        store_->read(cells::listItemsCheckedDocumentsInvalid)->push_back(expired->front());
        const bool importFlag = store_->read(cells::refreshFlagDocumentsImport);
        const bool updateFlag = store_->read(cells::refreshFlagDocumentsUpdate);

        QVERIFY(host_->handleBack());
        QVERIFY(store_->read(cells::listDocumentsImport)->empty());
        QVERIFY(store_->read(cells::tempListDocumentsImport)->empty());
        QVERIFY(store_->read(cells::listItemsCheckedDocumentsImport)->empty());
        QVERIFY(store_->read(cells::listDocumentsInvalid)->empty());
        QVERIFY(store_->read(cells::listItemsCheckedDocumentsInvalid)->empty());
        // Only the lists that had ticks were told.
        QCOMPARE(store_->read(cells::refreshFlagDocumentsImport), !importFlag);
        QCOMPARE(store_->read(cells::refreshFlagDocumentsUpdate), updateFlag);
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Pessoal"));
    }

    void expiredListShowsStoredRowsAndItsFilterNarrowsThem() {
        test::signIn(idUserEntity_);
        seedExpired(810001, QStringLiteral("Cédula Marítima"), QStringLiteral("Ana Sousa"),
                    QStringLiteral("2020-01-10 00:00:00"));
        seedExpired(810002, QStringLiteral("Licença de Pesca"), QStringLiteral("Bruno Costa"),
                    QStringLiteral("2023-06-01 00:00:00"));
        seedExpired(810003, QStringLiteral("Certificado Médico"), QStringLiteral("Carla Dias"),
                    QStringLiteral("2024-02-01"));
        seedExpired(810004, QStringLiteral("Ainda válido"), QStringLiteral("Dora Reis"),
                    QStringLiteral("2090-01-01 00:00:00"));
        auto* list = openList(QStringLiteral("DOCUMENTOS INVÁLIDOS"));
        QVERIFY(list);
        QTRY_COMPARE(rowNames(list->listView()),
                     (QStringList{"Cédula Marítima", "Licença de Pesca", "Certificado Médico"}));
        QTRY_COMPARE(store_->read(cells::numberOfDocumentsInvalidSync), 3);
        QVERIFY(findIn(list, QStringLiteral("Documentos expirados")));
        QVERIFY(findIn(list, QStringLiteral("Selecionar todos"), QAccessible::Link));

        // The bar's filter opens the sheet of this list.
        QVERIFY(press(list->bar(), QStringLiteral("filter")));
        SynchronizationFilterSheet* sheet = nullptr;
        QTRY_VERIFY((sheet = host_->findChild<SynchronizationFilterSheet*>()));
        QVERIFY(findIn(sheet, QStringLiteral("Expira após")));
        QTest::keyClicks(sheet->ownershipField(), QStringLiteral("bru"));
        QCOMPARE(store_->read(cells::searchFieldInputDocumentsInvalid), QStringLiteral("bru"));
        QVERIFY(press(sheet, QStringLiteral("APLICAR")));
        QTRY_COMPARE(rowNames(list->listView()), QStringList{"Licença de Pesca"});
        QTRY_VERIFY(!host_->findChild<SynchronizationFilterSheet*>());

        // Reopened, the sheet shows the text; a date no row reaches shows the no-match text.
        QVERIFY(press(list->bar(), QStringLiteral("filter")));
        QTRY_VERIFY((sheet = host_->findChild<SynchronizationFilterSheet*>()));
        QCOMPARE(sheet->ownershipField()->text(), QStringLiteral("bru"));
        sheet->firstDateField()->pick(QDate(2023, 6, 2));
        QCOMPARE(sheet->firstDateField()->placeholderText(), QStringLiteral("02/06/2023"));
        QVERIFY(press(sheet, QStringLiteral("APLICAR")));
        QTRY_COMPARE(list->message()->text(),
                     QStringLiteral("Não foram encontrados registos para este critério de pesquisa"));
        QVERIFY(!list->listView()->isVisible());

        // Clean shows every row again and empties the criteria.
        QVERIFY(press(list->bar(), QStringLiteral("filter")));
        QTRY_VERIFY((sheet = host_->findChild<SynchronizationFilterSheet*>()));
        QVERIFY(press(sheet, QStringLiteral("LIMPAR")));
        QTRY_COMPARE(rowNames(list->listView()).size(), 3);
        QCOMPARE(store_->read(cells::searchFieldInputDocumentsInvalid), QString());
        QCOMPARE(store_->read(cells::pickedDateOfExpirationFilterModalDocumentsInvalid), std::nullopt);
    }

    void importListShowsTheBackendsRows() {
        test::signIn(idUserEntity_);
        auto* list = openList(QStringLiteral("IMPORTAR DOCUMENTOS"));
        QVERIFY(list);
        QTRY_VERIFY(!store_->read(cells::listDocumentsImport)->empty());
        const auto offered = store_->read(cells::listDocumentsImport);
        QTRY_COMPARE(list->listView()->model()->rowCount(), int(offered->size()));
        QCOMPARE(rowNames(list->listView()).size(), int(offered->size()));
        QCOMPARE(rowNames(list->listView()).front(), offered->front()->docNomeTitular);
        QVERIFY(store_->read(cells::numberOfDocumentsImportedSync) >= int(offered->size()));
        QVERIFY(findIn(list, QStringLiteral("Tipos de documentos")));
        QVERIFY(findIn(list, QStringLiteral("Documentos")));
        // Select all, then unselect all, through the heading's link.
        QVERIFY(press(list, QStringLiteral("Selecionar todos"), QAccessible::Link));
        QTRY_COMPARE(store_->read(cells::listItemsCheckedDocumentsImport)->size(), offered->size());
        QTRY_VERIFY(findIn(list, QStringLiteral("Desselecionar todos"), QAccessible::Link));
        QVERIFY(press(list, QStringLiteral("Desselecionar todos"), QAccessible::Link));
        QTRY_VERIFY(store_->read(cells::listItemsCheckedDocumentsImport)->empty());
    }

    // A screen reader ticks an offered document through its row's own action; the bar at the foot
    // follows the ticks.
    void aRowOfTheImportListIsTickedThroughItsAction() {
        test::signIn(idUserEntity_);
        auto* list = openList(QStringLiteral("IMPORTAR DOCUMENTOS"));
        QVERIFY(list);
        QTRY_VERIFY(list->listView()->model()->rowCount() > 0);
        QAccessibleInterface* first = QAccessible::queryAccessibleInterface(list->listView())->child(0);
        QVERIFY(first);
        QCOMPARE(first->role(), QAccessible::ListItem);
        QVERIFY(first->state().checkable && !first->state().checked);
        QVERIFY(first->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        first->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(store_->read(cells::listItemsCheckedDocumentsImport)->size(), size_t(1));
        QCOMPARE(store_->read(cells::listItemsCheckedDocumentsImport)->front(),
                 store_->read(cells::tempListDocumentsImport)->front());
        QVERIFY(first->state().checked);
        QTRY_VERIFY(list->footBar() && list->footBar()->isVisible());
        first->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_VERIFY(store_->read(cells::listItemsCheckedDocumentsImport)->empty());
        QVERIFY(!first->state().checked);
    }

    void theTypeChecklistNarrowsTheListToTheTickedTypes() {
        test::signIn(idUserEntity_);
        auto* list = openList(QStringLiteral("IMPORTAR DOCUMENTOS"));
        QVERIFY(list);
        QTRY_VERIFY(!store_->read(cells::listDocumentsImport)->empty());
        const auto offered = store_->read(cells::listDocumentsImport);
        const QString type = QStringLiteral("Licença de Pesca");
        const auto ofType =
            std::count_if(offered->begin(), offered->end(), [&](const auto& row) { return row->docTipo == type; });
        QVERIFY(ofType > 0 && size_t(ofType) < offered->size());

        // The bar's title opens the checklist from the keyboard.
        list->bar()->title()->setFocus();
        QTest::keyClick(list->bar()->title(), Qt::Key_Return);
        QAccessibleInterface* box = nullptr;
        QTRY_VERIFY((box = findIn(host_.get(), type, QAccessible::CheckBox)));
        box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_VERIFY(press(host_.get(), QStringLiteral("APLICAR")));
        QTRY_COMPARE(list->listView()->model()->rowCount(), int(ofType));
        for (const auto& row : *store_->read(cells::tempListDocumentsImport)) QCOMPARE(row->docTipo, type);
        QCOMPARE(store_->read(cells::listDocumentsImport)->size(), offered->size());
    }

    void importingEveryOfferedDocumentStoresItsRowsAndFiles() {
        test::signIn(idUserEntity_);
        auto* list = openList(QStringLiteral("IMPORTAR DOCUMENTOS"));
        QVERIFY(list);
        QTRY_VERIFY(!store_->read(cells::listDocumentsImport)->empty());
        QStringList offered;
        for (const auto& row : *store_->read(cells::listDocumentsImport)) offered << row->docNum;
        QVERIFY(press(list, QStringLiteral("Selecionar todos"), QAccessible::Link));
        QTRY_COMPARE(int(store_->read(cells::listItemsCheckedDocumentsImport)->size()), offered.size());

        // The bar at the foot imports the ticked documents.
        QVERIFY(list->footBar());
        QTRY_VERIFY(list->footBar()->isVisible());
        QTRY_VERIFY(press(list->footBar(), QStringLiteral("IMPORTAR TODOS")) ||
                    press(list->footBar(), QStringLiteral("Importar todos")));
        // It closes the list when it has ended: the hub again, under its title, input released.
        QTRY_COMPARE_WITH_TIMEOUT(pages()->depth(), 1, 90000);
        QTRY_VERIFY(!store_->read(cells::isAbsorbingSync));
        QCOMPARE(store_->read(cells::navbarTitle), QStringLiteral("Gestão de documentos"));
        QCOMPARE(store_->read(cells::appLayer), 1);

        const Rows stored = runTask(test::seedDatabase()->rawQuery(
            QStringLiteral(
                "SELECT docNum, docIdDownload FROM tb_documentDetails WHERE idUserEntity = ? ORDER BY docNum"),
            {idUserEntity_}));
        QStringList storedNumbers;
        for (const QVariantMap& row : stored) {
            storedNumbers << row.value(QStringLiteral("docNum")).toString();
            const qint64 id = row.value(QStringLiteral("docIdDownload")).toLongLong();
            // The files are written after the rows, unwaited.
            QTRY_VERIFY2(pdfStored(id), qPrintable(document_files::pdfPath(id)));
        }
        offered.sort();
        QCOMPARE(storedNumbers, offered);
        const Rows holders = runTask(test::seedDatabase()->rawQuery(
            QStringLiteral("SELECT DISTINCT docIdDownload FROM tb_docTitulares WHERE idUserEntity = ?"),
            {idUserEntity_}));
        QCOMPARE(holders.size(), stored.size());

        // Opened again, the list offers nothing more.
        auto* again = openList(QStringLiteral("IMPORTAR DOCUMENTOS"));
        QVERIFY(again);
        QTRY_COMPARE(again->message()->text(), QStringLiteral("Sem documentos para importar"));
    }

    void aRefusedListShowsItCannotLoadAndReleasesInput() {
        test::signIn(idUserEntity_);
        QVERIFY(session_.server().setFault(QStringLiteral("listDocsToImport"),
                                           QJsonObject{{QStringLiteral("status"), 500}}));
        auto* list = openList(QStringLiteral("PARTILHA DE DOCUMENTOS"));
        QVERIFY(list);
        QTRY_COMPARE(list->message()->text(), QStringLiteral("Impossível carregar"));
        QTRY_COMPARE(blocks_, (QList<bool>{true, false}));
        QVERIFY(!findIn(list, QStringLiteral("Tipos de documentos")));
        // The way back works.
        QVERIFY(host_->handleBack());
        QTRY_COMPARE(pages()->depth(), 1);
    }
};

QTEST_MAIN(TestSynchronizationScreens)
#include "tst_synchronization_screens.moc"
