// The Crew tab, the crew sheet with its seafarer picker and the members of a crew, used through
// the accessibility interface against a real database file and the real keyring.
#include "UI/bottomNavigation/bottom_nav_screen.h"
#include "UI/bottomNavigation/tab_bar.h"
#include "UI/crewDocuments/crew_documents.h"
#include "UI/crewDocuments/crew_sheet.h"
#include "UI/crewDocuments/record_rows.h"
#include "accessible_finder.h"
#include "document_list_page.h"
#include "document_seed.h"
#include "l10n/app_localizations.h"
#include "open_on_host.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/all_cells.h"
#include "style/general_style.h"
#include "toolkit/app_host.h"
#include "toolkit/popup.h"
#include "ui_items/bars/app_bar_assistant.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/look.h"
#include "view_model/crewDocuments/crew_documents_imp.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QtTest>

using namespace tw;
using namespace tw::crew;
using test::runTask;

namespace {

// The signed-in user, saved as the owner of every crew in these tests;
// theNoticeTellsWhatWasSaved_data writes the same id literally into its trigger.
const QString kUser = QStringLiteral("10231");

// The first shown element of that name (and role, when given).
QAccessibleInterface* findNamed(QAccessibleInterface* root, const QString& name, QAccessible::Role role) {
    // Depth first, in child order. An invisible node is never returned, but its children are still
    // searched. NoRole matches any role.
    if (!root) return nullptr;
    if (root->text(QAccessible::Name) == name && !root->state().invisible &&
        (role == QAccessible::NoRole || root->role() == role))
        return root;
    for (int i = 0; i < root->childCount(); ++i)
        if (auto* found = findNamed(root->child(i), name, role)) return found;
    return nullptr;
}

QAccessibleInterface* findIn(QWidget* widget, const QString& name, QAccessible::Role role = QAccessible::NoRole) {
    return findNamed(QAccessible::queryAccessibleInterface(widget), name, role);
}

// Runs a control's action as a screen reader does: "Press" by default, or a named one.
bool act(QWidget* root, const QString& name, const QString& action = QAccessibleActionInterface::pressAction()) {
    // Returns false instead of failing, so the caller's QVERIFY names the missing control. It
    // fails if nothing is found, the element has no actions, or it does not offer that action,
    // such as "Editar" on a row.
    auto* target = findIn(root, name);
    if (!target || !target->actionInterface() || !target->actionInterface()->actionNames().contains(action))
        return false;
    target->actionInterface()->doAction(action);
    return true;
}

bool typeInto(QWidget* root, const QString& name, const QString& text) {
    // Only an editable text element backed by a QLineEdit qualifies. keyClicks appends to any text
    // already in the field.
    auto* target = findIn(root, name, QAccessible::EditableText);
    auto* field = target ? qobject_cast<QLineEdit*>(target->object()) : nullptr;
    if (!field) return false;
    QTest::keyClicks(field, text);
    return true;
}

bool toggle(QWidget* root, const QString& name) {
    auto* target = findIn(root, name, QAccessible::CheckBox);
    if (!target || !target->actionInterface()) return false;
    // The check box answers a press (a click), as a tap on it.
    target->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// Keeps a drawn screen for a look by eye when TW_GRAB_DIR names a folder.
void keepGrab(const QImage& image, const QString& name) {
    // With the variable unset or empty, nothing is saved.
    const QString folder = qEnvironmentVariable("TW_GRAB_DIR");
    if (!folder.isEmpty()) image.save(QDir(folder).filePath(name));
}

void clearCrews() {
    // Both crew tables are emptied in one committed batch, so each test starts with no crews and
    // no members.
    Batch batch;
    batch.remove(QStringLiteral("tb_tripulacaoDetails"));
    batch.remove(QStringLiteral("tb_tripulanteDetails"));
    runTask(test::seedDatabase()->commit(batch));
}

qint64 count(const QString& sql) {
    // Reads column "n" of the first row, so every query passed here aliases its count as n.
    return runTask(test::seedDatabase()->rawQuery(sql)).value(0).value(QStringLiteral("n")).toLongLong();
}

QStringList memberNamesOf(const QString& crewName) {
    // Ordered by member id, that is, by insertion order, so comparing with a QStringList also
    // checks the order; the crew name is bound as a parameter.
    const Rows rows = runTask(test::seedDatabase()->rawQuery(
        QStringLiteral(
            "SELECT nomeTripulante FROM tb_tripulanteDetails m JOIN tb_tripulacaoDetails c ON m.tripulacaoId = c.id "
            "WHERE c.nomeTripulacao = ? ORDER BY m.id"),
        {crewName}));
    QStringList names;
    for (const auto& row : rows) names << row.value(QStringLiteral("nomeTripulante")).toString();
    return names;
}

// The titles of a list's rows on show.
QStringList shownTitles(RecordListScreen* screen) {
    QStringList titles;
    // Only rows on show count. Their secondText is the ship name on the crews level and the
    // person's name on the members level.
    for (auto* row : screen->rows()->rows())
        if (row->isVisible()) titles << row->fields().secondText;
    return titles;
}

// What the list cells of a level hold: all records as loaded and those on show, by title, and the
// identity of the list on show of the other level.
struct LevelLists {
    // The full list cell of the level, by title.
    QStringList all;
    // The filtered list cell of the level, by title.
    QStringList shown;
    // Only the address is kept, to tell whether a search replaced the other level's list or left
    // it alone.
    const void* othersShown;
};

template <typename Record>
QStringList titlesOf(const state::RowList<Record>& records, QString Record::*title) {
    QStringList titles;
    for (const auto& record : *records) titles << (*record).*title;
    return titles;
}

LevelLists listsOf(CrewLevel level, state::Store& store) {
    // Crews are titled by ship, members by name. Each level pairs with the other level's filtered
    // cell.
    if (level == CrewLevel::Crews)
        return {titlesOf(store.read(cells::listCrewDocuments), &CrewDetailsModel::nomeNavio),
                titlesOf(store.read(cells::tempListCrewDocuments), &CrewDetailsModel::nomeNavio),
                store.read(cells::tempListCrewDocumentsDetails).get()};
    return {titlesOf(store.read(cells::listCrewDocumentsDetails), &PersonObject::name),
            titlesOf(store.read(cells::tempListCrewDocumentsDetails), &PersonObject::name),
            store.read(cells::tempListCrewDocuments).get()};
}

// The pixels of the image drawn in exactly this colour.
int pixelsOf(const QImage& image, const QColor& colour) {
    // Compares rgb() only, so alpha is ignored. Anti-aliased edges blend into other colours and do
    // not count, which is why callers test against thresholds rather than exact totals.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).rgb() == colour.rgb()) ++count;
    return count;
}

}  // namespace

class TestCrewScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AttachedEngine> engine_;

    // The tab, loaded, alone in the shown host.
    CrewDocuments* openTab(state::Store& store, ui::AppHost& host) {
        // A fixed size keeps the layout, and so the pixel counts of grabbed images, the same from
        // run to run.
        host.resize(400, 720);
        host.show();
        return test::openOnHost<CrewDocuments>(host, CrewLevel::Crews, store);
    }

    CrewSheet* sheetOf(ui::AppHost& host) {
        // Null while no popup is open; the sheet is looked up inside the top popup's content.
        auto* popup = host.topPopup();
        return popup ? popup->content()->findChild<CrewSheet*>() : nullptr;
    }

    // The link's sheet of a new crew, once the picker holds the three persons.
    void openNewCrewSheet(CrewDocuments* tab, ui::AppHost& host, state::Store& store) {
        // The picker cell fills asynchronously. It must reach the three seeded persons; the user's
        // own document is not among them.
        QVERIFY(act(tab, QStringLiteral("Criar tripulação")));
        QTRY_VERIFY(sheetOf(host));
        QTRY_COMPARE(store.read(cells::listMaritimeCrewDocumentsAddCrewModal)->size(), size_t(3));
    }

    // A level as the user reaches it: the crews as the tab opens, or the members of the crew on
    // the ship "Santa Maria", opened from its row; loaded, and faded in.
    CrewDocuments* openLevel(CrewLevel level, state::Store& store, ui::AppHost& host) {
        auto* tab = openTab(store, host);
        // On the crews level the tab is the page itself; the members level is reached by pressing
        // the row of ship "Santa Maria".
        if (!tab || level == CrewLevel::Crews) return tab;
        if (!act(tab, QStringLiteral("Santa Maria"))) return nullptr;
        CrewDocuments* members = nullptr;
        // Waits up to 10 s for the pushed page to be on the members level, loaded, and rid of its
        // fade effect, so that grabs show the final pixels.
        const bool opened = QTest::qWaitFor(
            [&] {
                members = qobject_cast<CrewDocuments*>(host.navigator()->top());
                return members && members->level() == CrewLevel::Crewmates && !members->isLoading() &&
                       !members->graphicsEffect();
            },
            10000);
        // Null on timeout, so the caller's QVERIFY(page) fails there.
        return opened ? members : nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        // One signed-in database engine serves the whole case and is released in cleanupTestCase.
        engine_ = test::signedInDatabase();
        QVERIFY(engine_);
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
    }
    void init() {
        // Signs in and empties documents and crews before seeding, so counts and lists in each
        // test come only from what it saves.
        test::signIn(kUser);
        test::clearDocuments();
        clearCrews();
        // Three persons whose documents are stored, and the user's own document, never a seafarer.
        test::seed({{21, QStringLiteral("[OUTRO]"), 0, QStringLiteral("Cédula"), QStringLiteral("111111111"),
                     QStringLiteral("ANA SILVA")},
                    {22, QStringLiteral("[OUTRO]"), 0, QStringLiteral("Cédula"), QStringLiteral("222222222"),
                     QStringLiteral("RUI COSTA")},
                    {23, QStringLiteral("[TITULAR]"), 0, QStringLiteral("Carta"), QStringLiteral("333333333"),
                     QStringLiteral("EVA NUNES")},
                    {24, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Carta"), QStringLiteral("234590815"),
                     QStringLiteral("EU PROPRIO")}});
    }
    // Data rows switch to English, so the Portuguese locale the other tests compare against is
    // restored after each one.
    void cleanup() { LanguageState::instance().setLocale(QLocale(QLocale::Portuguese)); }
    void cleanupTestCase() { engine_.reset(); }

    // The shell's Crew tab is this list, drawn in the window with the user's crews.
    void theShellsCrewTabListsTheCrews() {
        // A crew with no members is enough for one row, titled by its ship.
        runTask(CrewDocumentsImp().saveCrew({0, QStringLiteral("Faina"), QStringLiteral("Santa Maria"), kUser}, {}));
        state::Store store;
        ui::AppHost host;
        host.resize(360, 690);
        host.show();
        auto* shell = new BottomNavScreen(store);
        host.navigator()->push(shell, ui::Transition::None);
        // The fourth item of the tab bar is the one that shows the crew list.
        shell->tabBar()->item(3)->click();
        CrewDocuments* tab = nullptr;
        // The assignment inside QTRY_VERIFY runs again on every retry until the shell holds a
        // CrewDocuments.
        QTRY_VERIFY((tab = shell->findChild<CrewDocuments*>()) != nullptr);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->isLoading(), 10000);
        QTRY_VERIFY(findIn(tab, QStringLiteral("Santa Maria")));
        QVERIFY(findIn(tab, QStringLiteral("Navio/Tripulação")));
        keepGrab(host.grab().toImage(), QStringLiteral("crew_tab.png"));
    }

    // With no crews, the empty text and the create link show, and the search bar stays hidden.
    void withoutCrewsOnlyTheCreateLinkShows() {
        state::Store store;
        ui::AppHost host;
        auto* tab = openTab(store, host);
        QVERIFY(tab);
        QVERIFY(findIn(tab, QStringLiteral("Não há tripulações para mostrar")));
        QVERIFY(findIn(tab, QStringLiteral("Criar tripulação")));
        QVERIFY(!tab->bar()->isVisible());
    }

    // The whole road: the link opens the sheet, the picker ticks three persons, the save stores
    // the crew, the list shows it, and the crew opens on its three members.
    void aCrewCreatedInTheSheetOpensOnItsThreeMembers() {
        state::Store store;
        ui::AppHost host;
        auto* tab = openTab(store, host);
        QVERIFY(tab);
        openNewCrewSheet(tab, host, store);
        if (QTest::currentTestFailed()) return;
        // GUARDAR is absent after only the crew name is typed and appears once the ship name is
        // typed too.
        QVERIFY(typeInto(&host, QStringLiteral("Nome da tripulação"), QStringLiteral("Faina")));
        QVERIFY(!findIn(&host, QStringLiteral("GUARDAR")));
        QVERIFY(typeInto(&host, QStringLiteral("Nome do navio"), QStringLiteral("Santa Maria")));
        QTRY_VERIFY(findIn(&host, QStringLiteral("GUARDAR")));

        // "adicionar" opens the "Pessoas" picker. The user's own document is not offered there,
        // and names show in title case.
        QVERIFY(act(&host, QStringLiteral("adicionar")));
        QTRY_VERIFY(findIn(&host, QStringLiteral("Pessoas")));
        QVERIFY(!findIn(&host, QStringLiteral("Eu Proprio")));
        QVERIFY(act(&host, QStringLiteral("Selecionar todos")));
        QTRY_VERIFY(findIn(&host, QStringLiteral("Desselecionar todos")));
        QVERIFY(act(&host, QStringLiteral("ADICIONAR")));
        QTRY_VERIFY(!findIn(&host, QStringLiteral("Pessoas")));
        // ADICIONAR closes the picker and keeps the three ticked persons in the checked cell.
        QCOMPARE(store.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal)->size(), size_t(3));

        keepGrab(host.grab().toImage(), QStringLiteral("crew_sheet.png"));
        // A second press while the save runs saves nothing more.
        QVERIFY(act(&host, QStringLiteral("GUARDAR")));
        // Pressed twice: the count below expects one crew row.
        QVERIFY(act(&host, QStringLiteral("GUARDAR")));
        QTRY_VERIFY_WITH_TIMEOUT(!host.topPopup(), 10000);
        QTRY_VERIFY(findIn(&host, QStringLiteral("Tripulação guardada com sucesso")));
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM tb_tripulacaoDetails")), 1);
        // The three ticked persons are stored as members of "Faina".
        QCOMPARE(memberNamesOf(QStringLiteral("Faina")).size(), 3);
        QTRY_VERIFY(findIn(tab, QStringLiteral("Santa Maria")));
        // The sheet was reset for its next opening.
        QVERIFY(store.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal)->empty());
        QVERIFY(store.read(cells::crewNameController)->text().isEmpty());

        QVERIFY(act(tab, QStringLiteral("Santa Maria")));
        CrewDocuments* members = nullptr;
        QTRY_VERIFY((members = qobject_cast<CrewDocuments*>(host.navigator()->top())) != nullptr &&
                    members->level() == CrewLevel::Crewmates);
        QTRY_VERIFY_WITH_TIMEOUT(!members->isLoading(), 10000);
        for (const char* name : {"ANA SILVA", "RUI COSTA", "EVA NUNES"})
            QVERIFY2(findIn(members, QString::fromUtf8(name)), name);
        // Once the members' level is on top, the app layer cell reads 1.
        QCOMPARE(store.read(cells::appLayerCrewDocuments), 1);

        // What shows: the members' rows are drawn, their titles in the rows' title colour.
        const QImage drawn = members->rows()->grab().toImage();
        keepGrab(drawn, QStringLiteral("crew_members.png"));
        // Titles are found by darkness (lightness under 80) rather than by exact colour, since
        // anti-aliased text has no single colour; more than 100 such pixels must be drawn.
        int titlePixels = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                if (drawn.pixelColor(x, y).lightness() < 80) ++titlePixels;
        QVERIFY(titlePixels > 100);

        // A member opens that member's documents.
        QVERIFY(act(members, QStringLiteral("RUI COSTA")));
        documents::DocumentListScreen* documentsOfMember = nullptr;
        QTRY_VERIFY((documentsOfMember = test::documentList(host.navigator()->top(), kit::CrewMemberDocumentsList)) !=
                    nullptr);
        // Pressing RUI COSTA stores his seeded NIF, 222222222, as the chosen crewmate.
        QCOMPARE(store.read(cells::chosenCrewmateNif), QStringLiteral("222222222"));
        // Its load writes to this store: the test's store lives until it has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!documentsOfMember->isLoading(), 10000);
        // "Cédula" is the document type seeded for RUI COSTA.
        QVERIFY(findIn(documentsOfMember, QStringLiteral("Cédula")));
    }

    // Each level without a record says so in its own words, with no bar; only the crews offer to
    // create one.
    void eachLevelWithoutRecordsSaysSo_data() {
        // Level and language are stored as ints and cast back to CrewLevel and QLocale::Language
        // in the test.
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("crews") << int(CrewLevel::Crews) << int(QLocale::Portuguese) << "Não há tripulações para mostrar"
                               << QStringList{"Criar tripulação"};
        QTest::newRow("crews, English") << int(CrewLevel::Crews) << int(QLocale::English) << "No crew to show"
                                        << QStringList{"Create crew"};
        QTest::newRow("members") << int(CrewLevel::Crewmates) << int(QLocale::Portuguese)
                                 << "Esta tripulação não contém tripulantes" << QStringList();
        QTest::newRow("members, English")
            << int(CrewLevel::Crewmates) << int(QLocale::English) << "Crew has no crewmates" << QStringList();
    }
    void eachLevelWithoutRecordsSaysSo() {
        QFETCH(int, level);
        QFETCH(int, language);
        QFETCH(QString, text);
        QFETCH(QStringList, buttons);
        LanguageState::instance().setLocale(QLocale(QLocale::Language(language)));
        // The members' level opens on a crew with none.
        if (CrewLevel(level) == CrewLevel::Crewmates)
            runTask(
                CrewDocumentsImp().saveCrew({0, QStringLiteral("Faina"), QStringLiteral("Santa Maria"), kUser}, {}));
        state::Store store;
        ui::AppHost host;
        auto* page = openLevel(CrewLevel(level), store, host);
        QVERIFY(page);
        QCOMPARE(page->level(), CrewLevel(level));
        QVERIFY(findIn(page, text));
        QVERIFY(!page->bar()->isVisible());
        QStringList shown;
        // The accessible buttons of the page must be exactly the expected ones: the create link on
        // the crews level, none on the members level.
        test::collectButtons(QAccessible::queryAccessibleInterface(page), shown);
        QCOMPARE(shown, buttons);
        // What shows: the text, and the crews' link in its dark blue, drawn on the page.
        const QImage drawn = page->grab().toImage();
        // neutral5 (the text) must show. primaryDarkBlue (the link) must be absent when no button
        // is expected, as on the members rows, and present otherwise.
        QVERIFY(pixelsOf(drawn, style::neutral5) > 50);
        if (buttons.isEmpty()) QCOMPARE(pixelsOf(drawn, style::primaryDarkBlue), 0);
        else QVERIFY(pixelsOf(drawn, style::primaryDarkBlue) > 50);
    }

    // Each level's bar searches its own records, writes its own list on show and leaves the full
    // list and the other level's list alone; an empty field shows every record again.
    void eachLevelsSearchWritesItsOwnList_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QStringList>("barButtons");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        QTest::addColumn<QStringList>("all");
        // Crews are titled by ship and members by name, matching what shownTitles and listsOf
        // read.
        const QStringList crews{"Santa Maria", "Boa Esperança"};
        const QStringList members{"ANA SILVA", "RUI COSTA", "EVA NUNES"};
        // "esper" finds "Boa Esperança" whatever the case. "FAINA" finds the crew by its name but
        // shows its ship, "Santa Maria". "3333" finds EVA NUNES by her NIF, 333333333.
        QTest::newRow("crews") << int(CrewLevel::Crews) << int(QLocale::Portuguese) << "Navio/Tripulação"
                               << QStringList{"add"} << "esper" << QStringList{"Boa Esperança"} << crews;
        QTest::newRow("crews, English") << int(CrewLevel::Crews) << int(QLocale::English) << "Ship/Crew"
                                        << QStringList{"add"} << "FAINA" << QStringList{"Santa Maria"} << crews;
        QTest::newRow("members by name") << int(CrewLevel::Crewmates) << int(QLocale::Portuguese) << "Nome / NIF"
                                         << QStringList() << "costa" << QStringList{"RUI COSTA"} << members;
        QTest::newRow("members by NIF") << int(CrewLevel::Crewmates) << int(QLocale::Portuguese) << "Nome / NIF"
                                        << QStringList() << "3333" << QStringList{"EVA NUNES"} << members;
        QTest::newRow("members, English") << int(CrewLevel::Crewmates) << int(QLocale::English) << "Name / NIF"
                                          << QStringList() << "Silva" << QStringList{"ANA SILVA"} << members;
    }
    void eachLevelsSearchWritesItsOwnList() {
        QFETCH(int, level);
        QFETCH(int, language);
        QFETCH(QString, hint);
        QFETCH(QStringList, barButtons);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        QFETCH(QStringList, all);
        LanguageState::instance().setLocale(QLocale(QLocale::Language(language)));
        // Two crews: "Faina" with three members and "Pesca" with JOSE LIMA. The members level
        // opens on "Santa Maria", so JOSE LIMA is never among its rows.
        runTask(CrewDocumentsImp().saveCrew({0, QStringLiteral("Faina"), QStringLiteral("Santa Maria"), kUser},
                                            {{QStringLiteral("ANA SILVA"), QStringLiteral("111111111"), 0, kUser},
                                             {QStringLiteral("RUI COSTA"), QStringLiteral("222222222"), 0, kUser},
                                             {QStringLiteral("EVA NUNES"), QStringLiteral("333333333"), 0, kUser}}));
        runTask(CrewDocumentsImp().saveCrew({0, QStringLiteral("Pesca"), QStringLiteral("Boa Esperança"), kUser},
                                            {{QStringLiteral("JOSE LIMA"), QStringLiteral("444444444"), 0, kUser}}));
        state::Store store;
        ui::AppHost host;
        auto* page = openLevel(CrewLevel(level), store, host);
        QVERIFY(page);
        // With records present the bar shows, and its field's accessible name is the level's hint.
        QVERIFY(page->bar()->isVisible());
        QVERIFY(findIn(page->bar(), hint, QAccessible::EditableText));
        QStringList shownButtons;
        test::collectButtons(QAccessible::queryAccessibleInterface(page->bar()), shownButtons);
        QCOMPARE(shownButtons, barButtons);
        // Before any search, every record is on show.
        QCOMPARE(shownTitles(page), all);

        // Taken before typing, so the other level's list address can be compared afterwards.
        const LevelLists before = listsOf(CrewLevel(level), store);
        QVERIFY(test::typeInto(page->bar(), hint, text));
        QTRY_COMPARE(shownTitles(page), found);
        const LevelLists searched = listsOf(CrewLevel(level), store);
        QCOMPARE(searched.shown, found);
        QCOMPARE(searched.all, all);
        // The other level's filtered list is still the very same object.
        QCOMPARE(searched.othersShown, before.othersShown);

        // An empty field brings back every record, in the rows and in the filtered cell alike.
        QVERIFY(test::typeInto(page->bar(), hint, QString()));
        QTRY_COMPARE(shownTitles(page), all);
        QCOMPARE(listsOf(CrewLevel(level), store).shown, all);
    }

    void theSearchFindsCrewsByCrewOrShipName_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        // "SANTA" finds a ship in another case, "pesca" finds a crew by its name but shows its
        // ship, and "zz" finds nothing, which shows the no-results text.
        QTest::newRow("ship, other case") << "SANTA" << QStringList{"Santa Maria"};
        QTest::newRow("crew name") << "pesca" << QStringList{"Boa Esperança"};
        QTest::newRow("none") << "zz" << QStringList{};
    }
    void theSearchFindsCrewsByCrewOrShipName() {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        runTask(CrewDocumentsImp().saveCrew({0, QStringLiteral("Faina"), QStringLiteral("Santa Maria"), kUser}, {}));
        runTask(CrewDocumentsImp().saveCrew({0, QStringLiteral("Pesca"), QStringLiteral("Boa Esperança"), kUser}, {}));
        state::Store store;
        ui::AppHost host;
        auto* tab = openTab(store, host);
        QVERIFY(tab);
        QVERIFY(tab->bar()->isVisible());
        // The local typeInto appends to the bar's field, which is empty on a freshly opened tab.
        QVERIFY(typeInto(tab, QStringLiteral("Navio/Tripulação"), text));
        QStringList titles;
        for (auto* row : tab->rows()->rows())
            if (row->isVisible()) titles << row->fields().secondText;
        QTRY_COMPARE(titles, shown);
        if (shown.isEmpty())
            QVERIFY(findIn(tab, QStringLiteral("Não foram encontrados registos para este critério de pesquisa")));
    }

    void editingRemovesAMemberAndAddsAnother() {
        runTask(CrewDocumentsImp().saveCrew({0, QStringLiteral("Faina"), QStringLiteral("Santa Maria"), kUser},
                                            {{QStringLiteral("ANA SILVA"), QStringLiteral("111111111"), 0, kUser},
                                             {QStringLiteral("RUI COSTA"), QStringLiteral("222222222"), 0, kUser}}));
        state::Store store;
        ui::AppHost host;
        auto* tab = openTab(store, host);
        QVERIFY(tab);
        // "Editar" is a named action of the row, used in place of a press, which opens the crew.
        QVERIFY(act(tab, QStringLiteral("Santa Maria"), QStringLiteral("Editar")));
        QTRY_VERIFY(sheetOf(host));
        // Each member shows in the sheet with a remove control named "Remover" and the title-case
        // name.
        QTRY_VERIFY(findIn(&host, QStringLiteral("Remover Rui Costa")));
        QCOMPARE(sheetOf(host)->crewNameField()->text(), QStringLiteral("Faina"));
        // Nothing changed yet: no button row.
        QVERIFY(!findIn(&host, QStringLiteral("ATUALIZAR")));

        // Removing asks for confirmation; SIM takes the member off the sheet.
        QVERIFY(act(&host, QStringLiteral("Remover Rui Costa")));
        QTRY_VERIFY(findIn(&host, QStringLiteral("SIM")));
        QVERIFY(act(&host, QStringLiteral("SIM")));
        QTRY_VERIFY(!findIn(&host, QStringLiteral("Remover Rui Costa")));
        // Only after a change does ATUALIZAR appear.
        QTRY_VERIFY(findIn(&host, QStringLiteral("ATUALIZAR")));

        QVERIFY(act(&host, QStringLiteral("adicionar")));
        QTRY_VERIFY(findIn(&host, QStringLiteral("Eva Nunes")));
        // Ticking Eva Nunes gives two checked persons, Ana Silva still among them; "Voltar" then
        // closes the picker while keeping them.
        QVERIFY(toggle(&host, QStringLiteral("Eva Nunes")));
        QTRY_COMPARE(store.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal)->size(), size_t(2));
        QVERIFY(act(&host, QStringLiteral("Voltar")));
        QTRY_VERIFY(!findIn(&host, QStringLiteral("Pessoas")));

        QVERIFY(act(&host, QStringLiteral("ATUALIZAR")));
        QTRY_VERIFY_WITH_TIMEOUT(!host.topPopup(), 10000);
        QTRY_VERIFY(findIn(&host, QStringLiteral("Tripulação atualizada com sucesso")));
        // Stored in id order, so the kept Ana Silva comes before the added Eva Nunes.
        QCOMPARE(memberNamesOf(QStringLiteral("Faina")), (QStringList{"ANA SILVA", "EVA NUNES"}));
    }

    // The section header's arrow points up in blue while the section is open and down in grey
    // while it is closed; each member is removed through a grey circle with a minus.
    void theCrewSectionHeaderShowsItsArrow() {
        runTask(CrewDocumentsImp().saveCrew({0, QStringLiteral("Faina"), QStringLiteral("Santa Maria"), kUser},
                                            {{QStringLiteral("RUI COSTA"), QStringLiteral("222222222"), 0, kUser}}));
        state::Store store;
        ui::AppHost host;
        auto* tab = openTab(store, host);
        QVERIFY(tab);
        QVERIFY(act(tab, QStringLiteral("Santa Maria"), QStringLiteral("Editar")));
        QTRY_VERIFY(sheetOf(host));
        QTRY_VERIFY(findIn(&host, QStringLiteral("Remover Rui Costa")));
        // The remove control is an IconButton whose look is the NoEntry icon in neutral5.
        auto* remove = qobject_cast<kit::IconButton*>(findIn(&host, QStringLiteral("Remover Rui Costa"))->object());
        QVERIFY(remove);
        QCOMPARE(remove->look().icon, kit::Icon::NoEntry);
        QCOMPARE(remove->look().colour, style::neutral5);

        CrewSectionHeader* header = sheetOf(host)->sectionHeader();
        // Crops a kit::px(24) square at the right edge, centred vertically. For example, if the
        // side is 24 and the header is 300×48, the box is (276, 12, 24, 24).
        auto drawnArrow = [header] {
            const int side = kit::px(24);
            const QRect box(header->width() - side, (header->height() - side) / 2, side, side);
            return header->grab().toImage().copy(box);
        };
        // The icon is painted over the modal background, so the exact image comparison also checks
        // that the header's background behind the arrow is that colour.
        auto expectedArrow = [header](kit::Icon icon, const QColor& colour) {
            const QImage drawn = header->grab().toImage();
            QImage expected(QSize(kit::px(24), kit::px(24)), drawn.format());
            expected.fill(style::modalBackgroundColor);
            QPainter(&expected).drawPixmap(0, 0, kit::iconPixmap(icon, colour, kit::px(24)));
            return expected;
        };
        QVERIFY(header->isOpen());
        QCOMPARE(header->arrow(), kit::Icon::ExpandLess);
        QCOMPARE(header->arrowColour(), style::primaryBlue);
        QCOMPARE(drawnArrow(), expectedArrow(kit::Icon::ExpandLess, style::primaryBlue));

        // Pressing the "Tripulação" header closes the section. The expanded cell turns false and
        // the member rows leave the accessible tree.
        QVERIFY(act(host.topPopup(), QStringLiteral("Tripulação")));
        QTRY_VERIFY(!header->isOpen());
        QVERIFY(!store.read(cells::boolCrewDocumentsAddCrewModalExpandedTile));
        QVERIFY(!findIn(&host, QStringLiteral("Remover Rui Costa")));
        QCOMPARE(header->arrow(), kit::Icon::ExpandMore);
        QCOMPARE(header->arrowColour(), style::neutral5);
        QCOMPARE(drawnArrow(), expectedArrow(kit::Icon::ExpandMore, style::neutral5));

        // A second press opens the section again and brings the member back.
        QVERIFY(act(host.topPopup(), QStringLiteral("Tripulação")));
        QTRY_VERIFY(header->isOpen());
        QTRY_VERIFY(findIn(&host, QStringLiteral("Remover Rui Costa")));
    }

    // An edit's sheet closed before its loads have ended: none of that crew's members is ticked
    // afterwards, and the next new crew saves none of them.
    void aSheetClosedBeforeItsLoadsEndTicksNobody() {
        runTask(CrewDocumentsImp().saveCrew({0, QStringLiteral("Faina"), QStringLiteral("Santa Maria"), kUser},
                                            {{QStringLiteral("ANA SILVA"), QStringLiteral("111111111"), 0, kUser},
                                             {QStringLiteral("RUI COSTA"), QStringLiteral("222222222"), 0, kUser}}));
        state::Store store;
        ui::AppHost host;
        auto* tab = openTab(store, host);
        QVERIFY(tab);
        // The sheet is closed before control returns to the event loop, so its loads, which wait
        // for the keyring and the database, have not ended yet. (The accessible press clicks a
        // moment later, which would let them end first.)
        tab->editCrew(0);
        QVERIFY(sheetOf(host));
        // The close button is also clicked directly rather than through act, for the same timing
        // reason.
        auto* close = findIn(&host, QStringLiteral("Fechar"), QAccessible::Button);
        QVERIFY(close && qobject_cast<QAbstractButton*>(close->object()));
        qobject_cast<QAbstractButton*>(close->object())->click();
        QTRY_VERIFY(!host.topPopup());
        // Long enough for both loads to have ended and written whatever they would write.
        QTest::qWait(1500);
        // Neither the checked cell nor the saved crewmates cell received Faina's members from the
        // abandoned loads.
        QVERIFY(store.read(cells::listItemsCheckedMaritimeCrewDocumentsAddCrewModal)->empty());
        QVERIFY(store.read(cells::listSavedCrewmatesCrewDocumentsAddCrewModal)->empty());

        // With a crew listed, a new one comes from the bar's add button.
        QVERIFY(act(tab, QStringLiteral("add")));
        QTRY_VERIFY(sheetOf(host));
        // The picker must hold all three seeded persons again before the new crew is named.
        QTRY_COMPARE(store.read(cells::listMaritimeCrewDocumentsAddCrewModal)->size(), size_t(3));
        QVERIFY(typeInto(&host, QStringLiteral("Nome da tripulação"), QStringLiteral("Pesca")));
        QVERIFY(typeInto(&host, QStringLiteral("Nome do navio"), QStringLiteral("Boa Sorte")));
        QTRY_VERIFY(findIn(&host, QStringLiteral("GUARDAR")));
        QVERIFY(act(&host, QStringLiteral("GUARDAR")));
        QTRY_VERIFY_WITH_TIMEOUT(!host.topPopup(), 10000);
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM tb_tripulacaoDetails")), 2);
        // The new crew is saved with no members, and Faina's stored members are left as they were.
        QCOMPARE(memberNamesOf(QStringLiteral("Pesca")), QStringList());
        QCOMPARE(memberNamesOf(QStringLiteral("Faina")), (QStringList{"ANA SILVA", "RUI COSTA"}));
    }

    // NÃO cancels, and the crew is still counted. SIM deletes it, and the member table empties
    // with it.
    void deletingACrewThroughItsMenu() {
        runTask(CrewDocumentsImp().saveCrew({0, QStringLiteral("Faina"), QStringLiteral("Santa Maria"), kUser},
                                            {{QStringLiteral("ANA SILVA"), QStringLiteral("111111111"), 0, kUser}}));
        state::Store store;
        ui::AppHost host;
        auto* tab = openTab(store, host);
        QVERIFY(tab);
        QVERIFY(act(tab, QStringLiteral("Santa Maria"), QStringLiteral("Eliminar")));
        QTRY_VERIFY(findIn(&host, QStringLiteral("Eliminar tripulação")));
        QVERIFY(act(&host, QStringLiteral("NÃO")));
        QTRY_VERIFY(!host.topPopup());
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM tb_tripulacaoDetails")), 1);

        QVERIFY(act(tab, QStringLiteral("Santa Maria"), QStringLiteral("Eliminar")));
        QTRY_VERIFY(findIn(&host, QStringLiteral("SIM")));
        QVERIFY(act(&host, QStringLiteral("SIM")));
        QTRY_VERIFY_WITH_TIMEOUT(!host.topPopup(), 10000);
        QTRY_VERIFY(findIn(&host, QStringLiteral("Tripulação eliminada com sucesso")));
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM tb_tripulacaoDetails")), 0);
        // Ana Silva's member row is gone along with her crew.
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM tb_tripulanteDetails")), 0);
        QTRY_VERIFY(findIn(tab, QStringLiteral("Não há tripulações para mostrar")));
    }

    // "Crew not saved" only when nothing was saved; a saved crew whose list cannot be read again
    // says so instead.
    void theNoticeTellsWhatWasSaved_data() {
        // Each row installs a trigger named trap on the member table before the save.
        QTest::addColumn<QString>("trap");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("storedCrews");
        // Aborting before each member insert makes the save fail; no crew row remains.
        QTest::newRow("the save fails")
            << "CREATE TRIGGER trap BEFORE INSERT ON tb_tripulanteDetails BEGIN SELECT RAISE(ABORT, 'refused'); END"
            << "Tripulação não guardada" << 0;
        // After a member insert, the trigger adds a crew with NULL names. The save stands, with 2
        // crew rows, and the test expects the reload of the list to fail.
        QTest::newRow("the reload fails")
            << "CREATE TRIGGER trap AFTER INSERT ON tb_tripulanteDetails BEGIN INSERT INTO tb_tripulacaoDetails "
               "(nomeTripulacao, nomeNavio, idUserEntity) VALUES (NULL, NULL, '10231'); END"
            << "Tripulação guardada, mas não foi possível atualizar a lista de tripulações" << 2;
    }
    void theNoticeTellsWhatWasSaved() {
        QFETCH(QString, trap);
        QFETCH(QString, notice);
        QFETCH(int, storedCrews);
        auto db = test::seedDatabase();
        runTask(db->execute(trap));
        // The guard drops the trigger even when a QVERIFY returns early, so later tests' inserts
        // are not trapped.
        const auto dropTrap = qScopeGuard([db] { runTask(db->execute(QStringLiteral("DROP TRIGGER trap"))); });
        state::Store store;
        ui::AppHost host;
        auto* tab = openTab(store, host);
        QVERIFY(tab);
        openNewCrewSheet(tab, host, store);
        if (QTest::currentTestFailed()) return;
        QVERIFY(typeInto(&host, QStringLiteral("Nome da tripulação"), QStringLiteral("Faina")));
        QVERIFY(typeInto(&host, QStringLiteral("Nome do navio"), QStringLiteral("Santa Maria")));
        QVERIFY(act(&host, QStringLiteral("adicionar")));
        QTRY_VERIFY(findIn(&host, QStringLiteral("Ana Silva")));
        // Only Ana Silva is ticked, so exactly one member insert fires the trigger.
        QVERIFY(toggle(&host, QStringLiteral("Ana Silva")));
        QTRY_VERIFY(findIn(&host, QStringLiteral("ADICIONAR")));
        QVERIFY(act(&host, QStringLiteral("ADICIONAR")));
        QTRY_VERIFY(findIn(&host, QStringLiteral("GUARDAR")));
        QVERIFY(act(&host, QStringLiteral("GUARDAR")));
        QTRY_VERIFY_WITH_TIMEOUT(!host.topPopup(), 10000);
        QTRY_VERIFY(findIn(&host, notice));
        // The number of crew rows tells a failed save (0) from a saved crew with a failed reload
        // (2).
        QCOMPARE(count(QStringLiteral("SELECT count(*) AS n FROM tb_tripulacaoDetails")), storedCrews);
    }
};

QTEST_MAIN(TestCrewScreens)
#include "tst_crew_screens.moc"
