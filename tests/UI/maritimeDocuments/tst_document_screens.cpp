// The Personal tab's list, the detail card, the options sheet and the PDF viewer, used through
// the accessibility interface against a real database file, the keyring and the PDF component.
#include "../../view_model/documentLists/document_seed.h"
#include "UI/maritimeDocuments/document_details_card.h"
#include "UI/maritimeDocuments/document_options_sheet.h"
#include "UI/maritimeDocuments/maritime_documents.h"
#include "UI/maritimeDocuments/qr_code_view.h"
#include "UI/pdf/pdf_viewer.h"
#include "UI/sharing/bottom_app_bar_checked_docs.h"
#include "accessible_finder.h"
#include "l10n/app_localizations.h"
#include "model/expansion_panel_list_object.h"
#include "pdf/pdf_plugin.h"
#include "permissions/permissions_plugin.h"
#include "qr/qr_code_plugin.h"
#include "secure_storage/secure_storage_plugin.h"
#include "signed_in_database.h"
#include "state/all_cells.h"
#include "style/general_style.h"
#include "toolkit/app_host.h"
#include "toolkit/navigator.h"
#include "toolkit/popup.h"
#include "ui_items/basics/icon_button.h"
#include "ui_items/dispatch/my_modal.h"
#include "ui_items/lists/document_list_view.h"
#include "ui_items/look.h"
#include "ui_items/services/feature_services.h"
#include "utils/document_files.h"
#include "view_model/documentLists/document_list_imp.h"

#include <ZXing/ReadBarcode.h>

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>

using namespace tw;
using namespace tw::documents;
using test::findIn;
using test::press;
using test::SeedDocument;

namespace {

// The kit's buttons are clicked; this feature's own controls are pressed through their action.
bool click(QWidget* root, const QString& name) {
    // findIn looks only for accessible Button roles, and qobject_cast gives null when that object
    // is not a QAbstractButton. A control that only offers an accessible action then makes this
    // return false instead of pressing it, and every caller checks the result with QVERIFY.
    auto* target = findIn(root, name, QAccessible::Button);
    auto* button = target ? qobject_cast<QAbstractButton*>(target->object()) : nullptr;
    if (!button) return false;
    button->click();
    return true;
}

// Builds an in-memory PDF with one line of text per page. For example, pages = 3 gives "Página 1"
// to "Página 3", which lets the viewer test compare pageCount and the saved bytes exactly.
QByteArray makePdf(int pages) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    for (int page = 0; page < pages; ++page) {
        // QPdfWriter starts with its first page already open, so newPage runs only from the second
        // page on. Calling it for page 0 would add a blank leading page: three requested pages
        // would become four.
        if (page > 0) writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Página %1").arg(page + 1));
    }
    // Ending the painter finishes the document in the buffer; returning the bytes before this
    // would hand back an incomplete PDF.
    painter.end();
    return bytes;
}

// Flattens the drawn QR image onto a white 8-bit grayscale canvas, because ZXing's Lum view reads
// one luminance byte per pixel. A transparent background then reads as white rather than dark.
QString decodeQr(const QImage& drawn) {
    QImage image(drawn.size(), QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter(&image).drawImage(0, 0, drawn);
    // The row stride is passed as bytesPerLine, because rows of a QImage can be padded past width
    // bytes. If nothing is found, the returned text does not match the expected URL, so the
    // comparison fails.
    const ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum,
                                int(image.bytesPerLine()));
    return QString::fromStdWString(ZXing::ReadBarcode(view).text());
}

}  // namespace

// The engine is opened once for the whole run, while each test builds its own Store and AppHost.
// sharingSheets_ is filled only by the stub sheet builders that initTestCase installs.
class TestDocumentScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<test::AttachedEngine> engine_;
    // The sharing sheets opened so far, as (sheet number, screen number).
    QList<QPair<int, int>> sharingSheets_;

    // Creates the Personal tab list, pushes it onto the host's navigator and waits up to 10 s for
    // loading to end. It returns the first shown record, or nullptr on timeout or an empty list.
    // The out-parameter is set before the wait, so the caller can still inspect the list when this
    // fails.
    std::shared_ptr<GeneralDocumentsObject> openedDocument(state::Store& store, ui::AppHost& host,
                                                           MaritimeDocuments*& list) {
        list = new MaritimeDocuments(store);
        host.navigator()->push(list);
        if (!QTest::qWaitFor([&] { return !list->isLoading(); }, 10000)) return nullptr;
        const auto& shown = store.read(cells::tempListMaritimeDocuments);
        return shown->empty() ? nullptr : shown->front();
    }

private Q_SLOTS:
    // Opens the signed-in database with the four plugins once for every test. The locale is
    // Portuguese because all expected texts below are the Portuguese strings.
    void initTestCase() {
        engine_ =
            test::signedInDatabase({TwSecureStoragePluginRegisterWithRegistrar, TwPdfPluginRegisterWithRegistrar,
                                    TwPermissionsPluginRegisterWithRegistrar, TwQrCodePluginRegisterWithRegistrar});
        QVERIFY(engine_);
        LanguageState::instance().setLocale(QLocale(QLocale::Portuguese));
        // The share and cancel-share sheets are replaced by a stub that records (sheet number,
        // screen number) and returns a plain label. sharingEntriesOpenTheirSheets later finds that
        // label by its text.
        for (kit::Sheet sheet : {kit::Sheet::ShareDocuments, kit::Sheet::CancelShareOneDocument})
            kit::featureServices().sheets[sheet] = [this](const kit::MyModalFields& modal, QWidget*, state::Store&) {
                sharingSheets_.append({int(modal.sheetNumber), modal.screenNumber});
                return new QLabel(QStringLiteral("Folha de partilha"));
            };
    }
    // Runs before each test. It signs in again because several tests sign out, then reseeds three
    // documents. Only ids 11 and 12, with "[TITULAR]", are expected on the Personal tab; id 13
    // with "[OUTRO]" is not.
    void init() {
        test::signIn();
        test::clearDocuments();
        test::seed(
            {{11, QStringLiteral("[TITULAR]"), 1, QStringLiteral("Cédula Marítima"), QStringLiteral("234590815")},
             {12, QStringLiteral("[TITULAR]"), 1, QStringLiteral("<b>Certificado</b>"), QStringLiteral("234590815")},
             {13, QStringLiteral("[OUTRO]"), 0, QStringLiteral("Carta"), QStringLiteral("198765436")}});
    }
    void cleanupTestCase() { engine_.reset(); }

    // Checks that each Personal tab row is exposed under its title, and that Enter on a row opens
    // that row's card.
    void personalTabRowsAreNamedByTheirTitle() {
        state::Store store;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        MaritimeDocuments* list = nullptr;
        QVERIFY(openedDocument(store, host, list));
        QVERIFY(findIn(list, QStringLiteral("Cédula Marítima")));
        // Backend texts are plain: the markup is the title itself.
        QVERIFY(findIn(list, QStringLiteral("<b>Certificado</b>")));
        // Document 13 belongs to another holder, so its title must not appear, and only two rows
        // are kept in listMaritimeDocuments.
        QVERIFY(!findIn(list, QStringLiteral("Carta")));
        QCOMPARE(store.read(cells::listMaritimeDocuments)->size(), size_t(2));
        // A row opens its card through the keyboard.
        list->listView()->setFocus();
        // The first model row is document 11, the card's docIdDownload checked below.
        list->listView()->setCurrentIndex(list->listView()->model()->index(0, 0));
        QTest::keyClick(list->listView(), Qt::Key_Return);
        auto* card = qobject_cast<DocumentDetailsCard*>(host.navigator()->top());
        QVERIFY(card);
        QCOMPARE(card->record().docIdDownload, 11);
        // Opening a card also hides the bottom navigation and moves the feature to layer 1.
        QVERIFY(store.read(cells::isBottNavHidden));
        QCOMPARE(store.read(cells::appLayerMaritimeDocuments), 1);
    }

    // A row of the Personal tab, as a screen reader or the keyboard uses it: "Press" and Enter
    // open its card, "Toggle" and Space tick it, and the selected-documents bar appears.
    void aRowOpensAndTicksWithoutAMouse_data() {
        // "how" picks the route to the row, and "opens" says whether a card or a tick is expected.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Press action") << "Press" << true;
        QTest::newRow("Enter key") << "Enter" << true;
        QTest::newRow("Toggle action") << "Toggle" << false;
        QTest::newRow("Space key") << "Space" << false;
    }
    void aRowOpensAndTicksWithoutAMouse() {
        QFETCH(QString, how);
        QFETCH(bool, opens);
        state::Store store;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        MaritimeDocuments* list = nullptr;
        QVERIFY(openedDocument(store, host, list));
        QAccessibleInterface* row = test::findShownIn(list, QStringLiteral("Cédula Marítima"));
        QVERIFY(row);
        QCOMPARE(row->role(), QAccessible::ListItem);
        // Rows start checkable but unticked, and the selected-documents bar with "PARTILHAR" is
        // not yet shown.
        QVERIFY(row->state().checkable && !row->state().checked);
        QVERIFY(!test::findShownIn(list, QStringLiteral("PARTILHAR")));
        if (how == QLatin1String("Press")) {
            row->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        } else if (how == QLatin1String("Toggle")) {
            row->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        } else {
            kit::DocumentListView* view = list->listView();
            view->setFocus();
            // The model row is taken from the row's position among its accessible siblings. This
            // relies on the accessible children being in model order.
            view->setCurrentIndex(view->model()->index(row->parent()->indexOfChild(row), 0));
            QTest::keyClick(view, how == QLatin1String("Enter") ? Qt::Key_Enter : Qt::Key_Space);
        }
        if (opens) {
            QTRY_VERIFY(qobject_cast<DocumentDetailsCard*>(host.navigator()->top()));
            QCOMPARE(qobject_cast<DocumentDetailsCard*>(host.navigator()->top())->record().docIdDownload, 11);
            // Opening a card must not tick the row as well.
            QVERIFY(store.read(cells::listItemsCheckedMaritimeDocuments)->empty());
            return;
        }
        // The tick may arrive after the key or action event is handled, hence QTRY.
        QTRY_COMPARE(store.read(cells::listItemsCheckedMaritimeDocuments)->size(), size_t(1));
        QCOMPARE(store.read(cells::listItemsCheckedMaritimeDocuments)->front()->docIdDownload, 11);
        QVERIFY(row->state().checked);
        QTRY_VERIFY(test::findShownIn(list, QStringLiteral("PARTILHAR")));
        // Ticking keeps the list on top; only opening pushes a card.
        QCOMPARE(host.navigator()->top(), list);
    }

    // A store filled by an earlier subject must be emptied when the next load fails. Signing out
    // before the screen is built makes the stored documents unreadable.
    void aFailedLoadClearsTheEarlierRows() {
        state::Store store;
        auto earlier = state::newList<std::shared_ptr<GeneralDocumentsObject>>();
        earlier->push_back(std::make_shared<GeneralDocumentsObject>());
        earlier->front()->docTipo = QStringLiteral("Do sujeito anterior");
        store.set(cells::listOtherDocumentsDetails, earlier);
        store.set(cells::tempListOtherDocumentsDetails, earlier);
        // Builds a fresh list on each call, so the four type cells below do not share one list
        // object.
        const auto earlierTypes = [] {
            auto types = state::newList<QString>();
            types->push_back(QStringLiteral("Do sujeito anterior"));
            return types;
        };
        store.set(cells::listDocumentTypesFilterOtherDocuments, earlierTypes());
        store.set(cells::tempListDocumentTypesFilterOtherDocuments, earlierTypes());
        store.set(cells::listItemsCheckedDocumentTypesFilterOtherDocuments, earlierTypes());
        store.set(cells::buttonBoolDocumentTypesFilterOtherDocuments, true);
        test::signOut();
        // The screen starts loading as soon as it is built; the test waits up to 10 s for loading
        // to end.
        DocumentListScreen screen(kit::HolderDocumentsList, store);
        QTRY_VERIFY_WITH_TIMEOUT(!screen.isLoading(), 10000);
        QVERIFY(store.read(cells::tempListOtherDocumentsDetails)->empty());
        // The type checklist goes with the rows: no type, none ticked.
        QVERIFY(store.read(cells::listDocumentTypesFilterOtherDocuments)->empty());
        QVERIFY(store.read(cells::tempListDocumentTypesFilterOtherDocuments)->empty());
        QVERIFY(store.read(cells::listItemsCheckedDocumentTypesFilterOtherDocuments)->empty());
        QVERIFY(!store.read(cells::buttonBoolDocumentTypesFilterOtherDocuments));
        QVERIFY(!findIn(&screen, QStringLiteral("Do sujeito anterior")));
        // The failure is shown as a message on the screen, not only as empty cells.
        QCOMPARE(screen.message()->text(), QStringLiteral("Não foi possível ler os documentos guardados"));
    }

    // The card is built on a record set in genericRefObject; screen number 3 is passed to its
    // constructor.
    void cardShowsTheRecordAndItsQrCodeDecodes() {
        state::Store store;
        auto document = std::make_shared<GeneralDocumentsObject>();
        document->docTrackingUrl = QStringLiteral("https://quaynet.example/track/ABC-123?x=1");
        document->docEstado = QStringLiteral("VALIDO");
        document->docUpdateState = 2;
        // Shows how dates are formatted: "2024-03-02 10:15:00" is expected as "02-03-2024 |
        // 10:15", with the date order turned to day-month-year and the seconds dropped.
        document->docDataUltimaAtual = QStringLiteral("2024-03-02 10:15:00");
        // A value that is not a date is expected to show as "N/A".
        document->docDataFinalValidade = QStringLiteral("not a date");
        document->docNum = QStringLiteral("CIM-1");
        document->titNome = QStringLiteral("<i>Joana</i>");
        store.set(cells::genericRefObject, document);
        DocumentDetailsCard card(3, store);
        card.resize(400, 700);
        // Decodes both the stored QR image and the widget as actually drawn, so a drawing that
        // damages the code also fails.
        QCOMPARE(decodeQr(card.qrCode()->image()), document->docTrackingUrl);
        // The drawn card carries the same code.
        QCOMPARE(decodeQr(card.qrCode()->grab().toImage()), document->docTrackingUrl);
        const QStringList texts = card.shownTexts();
        QVERIFY(texts.contains(QStringLiteral("02-03-2024 | 10:15")));
        QVERIFY(texts.contains(QStringLiteral("N/A")));
        // The holder name keeps its markup as text, like the titles in the list.
        QVERIFY(texts.contains(QStringLiteral("<i>Joana</i>")));
        QVERIFY(texts.contains(QStringLiteral("CIM-1")));
        // A reloaded record shows once the card's flag is negated.
        auto reloaded = std::make_shared<GeneralDocumentsObject>(*document);
        reloaded->docTrackingUrl = QStringLiteral("https://quaynet.example/track/NEW");
        store.set(cells::genericRefObject, reloaded);
        // The new record alone does not redraw the card; toggling the refresh flag does. The check
        // right after has no QTRY, so the reload is expected to happen synchronously.
        store.toggle(cells::refreshFlagMaritimeDocumentsDetails);
        QCOMPARE(decodeQr(card.qrCode()->image()), reloaded->docTrackingUrl);
    }

    void optionsFollowTheShareFlags_data() {
        QTest::addColumn<int>("shareable");
        QTest::addColumn<int>("shared");
        QTest::addColumn<QStringList>("entries");
        // The order is fixed: Atualizar, PDF, then at most one share entry, then Eliminar.
        // Shareable adds "Partilhar"; shared without shareable gives "Cancelar partilha" instead.
        QTest::newRow("neither") << 0 << 0 << QStringList{"Atualizar", "PDF", "Eliminar"};
        QTest::newRow("shareable") << 1 << 0 << QStringList{"Atualizar", "PDF", "Partilhar", "Eliminar"};
        QTest::newRow("shared, no longer shareable")
            << 0 << 1 << QStringList{"Atualizar", "PDF", "Cancelar partilha", "Eliminar"};
    }
    void optionsFollowTheShareFlags() {
        QFETCH(int, shareable);
        QFETCH(int, shared);
        QFETCH(QStringList, entries);
        state::Store store;
        auto document = std::make_shared<GeneralDocumentsObject>();
        document->docFlagPartilhavel = shareable;
        document->docFlagPartilhada = shared;
        store.set(cells::genericRefObject, document);
        DocumentOptionsSheet sheet(kit::OwnDocumentsList, nullptr, store);
        QStringList shown;
        // Accessible names are collected in entry order, so QCOMPARE also checks the order.
        for (auto* entry : sheet.entries()) shown << entry->accessibleName();
        QCOMPARE(shown, entries);
    }

    void optionEntriesDrawTheirSymbols_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("icon");
        QTest::newRow("update") << "Atualizar" << int(kit::Icon::Refresh);
        QTest::newRow("PDF") << "PDF" << int(kit::Icon::PictureAsPdf);
        QTest::newRow("share") << "Partilhar" << int(kit::Icon::Share);
        QTest::newRow("delete") << "Eliminar" << int(kit::Icon::RemoveCircleOutline);
    }
    void optionEntriesDrawTheirSymbols() {
        QFETCH(QString, entry);
        QFETCH(int, icon);
        state::Store store;
        auto document = std::make_shared<GeneralDocumentsObject>();
        // The record is marked shareable, so the "Partilhar" row of the data table has an entry to
        // find.
        document->docFlagPartilhavel = 1;
        store.set(cells::genericRefObject, document);
        DocumentOptionsSheet sheet(kit::OwnDocumentsList, nullptr, store);
        OptionEntry* found = nullptr;
        for (auto* shown : sheet.entries())
            if (shown->accessibleName() == entry) found = shown;
        QVERIFY(found);
        QCOMPARE(found->icon(), kit::Icon(icon));
        // What the entry draws before its label is that symbol, in the primary blue.
        found->resize(found->sizeHint());
        const QImage drawn = found->grab().toImage();
        const int side = kit::px(24);
        // The symbol is expected at px(16) from the left, vertically centred, px(24) square. If
        // px(24) is 24 and the entry is 48 tall, the box starts (48 - 24) / 2 = 12 down.
        const QRect box(kit::px(16), (found->height() - side) / 2, side, side);
        QImage expected(box.size(), drawn.format());
        // The reference is the icon painted over white, so this also requires the entry's
        // background behind the symbol to be plain white. The comparison is pixel-exact.
        expected.fill(Qt::white);
        QPainter(&expected).drawPixmap(0, 0, kit::iconPixmap(kit::Icon(icon), style::primaryBlue, side));
        QCOMPARE(drawn.copy(box), expected);
    }

    void deleteThroughTheSheetClosesWhatItOpened() {
        state::Store store;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        MaritimeDocuments* list = nullptr;
        const auto document = openedDocument(store, host, list);
        QVERIFY(document);
        // Opens the card of the first row, the document whose deletion is checked at the end.
        list->openDocument(0);
        auto* card = qobject_cast<DocumentDetailsCard*>(host.navigator()->top());
        QVERIFY(card);
        // A sheet of another feature lies under the options: it must stay. The card under it is out
        // of reach, so the options are opened as its button opens them.
        ui::Popup* below = ui::showSheet(&host, new QWidget, {.heightFraction = 0.5});
        // The other sheet covers the card, so pressing its "Opções" control through accessibility
        // must fail.
        QVERIFY(!test::pressNamed(card, QStringLiteral("Opções")));
        card->openOptions();
        // Popups stack as the sheet below, then the options, then the confirmation dialog (the
        // third).
        QTRY_COMPARE(host.popupCount(), 2);
        QVERIFY(press(host.topPopup(), QStringLiteral("Eliminar")));
        QTRY_COMPARE(host.popupCount(), 3);
        QPointer<ui::Popup> dialog = host.topPopup();
        QVERIFY(click(dialog, QStringLiteral("REMOVER")));
        // The second click goes to the same dialog while the removal is still running, and must
        // not start a second removal.
        QVERIFY(click(dialog, QStringLiteral("REMOVER")));  // a second tap while it runs does nothing
        // Both the dialog and the options close, leaving only the other feature's sheet.
        QTRY_COMPARE_WITH_TIMEOUT(host.popupCount(), 1, 10000);
        QCOMPARE(host.topPopup(), below);
        QCOMPARE(host.navigator()->top(), list);  // one back step, from the card to its list
        QCOMPARE(store.read(cells::listMaritimeDocuments)->size(), size_t(1));
        QVERIFY(store.read(cells::listMaritimeDocuments)->front()->docIdDownload != document->docIdDownload);
        // Reads the database file directly, so the row must be gone from storage and not only from
        // the store.
        const Rows left = test::runTask(test::seedDatabase()->rawQuery(
            QStringLiteral("SELECT id FROM tb_documentDetails WHERE docIdDownload = ?"), {document->docIdDownload}));
        QVERIFY(left.isEmpty());
    }

    // A removal the database refuses changed nothing: it is told in red even when the store went
    // while it ran, and its dialog closes; asked from the options sheet or from the ticked rows' bar.
    void aRefusedRemovalIsToldAfterItsStoreWent_data() {
        // Chooses which control asks for the removal, which also changes how many popups are open.
        QTest::addColumn<bool>("fromBar");
        QTest::newRow("options sheet") << false;
        QTest::newRow("ticked rows' bar") << true;
    }
    void aRefusedRemovalIsToldAfterItsStoreWent() {
        QFETCH(bool, fromBar);
        // The store is kept in a unique_ptr so it can be destroyed while the refused removal is
        // still running.
        auto store = std::make_unique<state::Store>();
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        DocumentListImp own(kit::OwnDocumentsList);
        const Documents shown = test::runTask(own.loadDocuments(*store));
        QVERIFY(!shown->empty());
        QWidget* asker = nullptr;
        if (fromBar) {
            // The bar works on the ticked rows, so one row is ticked before the bar is pushed as a
            // page.
            own.addItemChecked(*store, shown->front());
            asker = new sharing_ui::BottomAppBarCheckedDocs(kit::OwnDocumentsList, *store);
            host.navigator()->push(asker, ui::Transition::None);
        } else {
            store->set(cells::genericRefObject, shown->front());
            asker = kit::openSheet(&host, *store, kit::Sheet::DocumentOptions, kit::OwnDocumentsList);
        }
        QVERIFY(press(asker, fromBar ? QStringLiteral("ELIMINAR") : QStringLiteral("Eliminar")));
        // The bar is a navigator page, not a popup, so only the dialog counts there. From the
        // options sheet, the sheet and the dialog make 2.
        QTRY_COMPARE(host.popupCount(), fromBar ? 1 : 2);
        QPointer<ui::Popup> dialog = host.topPopup();
        auto db = test::seedDatabase();
        // The trigger makes SQLite abort every delete on the table, which is how the refusal is
        // produced.
        test::runTask(db->execute(QStringLiteral(
            "CREATE TRIGGER refuse BEFORE DELETE ON tb_documentDetails BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        // The trigger stays in the database used by the later tests, so the guard drops it even
        // when a check below returns early.
        const auto dropTrigger =
            qScopeGuard([&] { test::runTask(db->execute(QStringLiteral("DROP TRIGGER refuse"))); });
        QVERIFY(click(dialog, QStringLiteral("REMOVER")));
        // Destroys the store right after the click, while the removal is still pending.
        store.reset();
        QTRY_VERIFY_WITH_TIMEOUT(
            findIn(&host, QStringLiteral("Documento(s) não removido(s)"), QAccessible::AlertMessage), 10000);
        QTRY_VERIFY(!dialog);
        const Rows left = test::runTask(db->rawQuery(QStringLiteral("SELECT id FROM tb_documentDetails")));
        // All three seeded rows remain, so the refused removal left the database unchanged.
        QCOMPARE(left.size(), 3);
    }

    // Share and cancel sharing hand the one document and its persons to the sharing sheets, then
    // close the options and open those sheets, which only their own controls close.
    void sharingEntriesOpenTheirSheets_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<qint64>("document");
        // 7 is the share sheet and 8 the cancel-share sheet, as recorded by the stub in
        // initTestCase.
        QTest::addColumn<int>("sheet");  // 0: none opens
        QTest::addColumn<QStringList>("persons");
        QTest::addColumn<QString>("message");
        const QString share = QStringLiteral("Partilhar");
        const QString cancel = QStringLiteral("Cancelar partilha");
        const QString error = QStringLiteral("Aconteceu um erro");
        QTest::newRow("share") << share << true << qint64(11) << 7 << QStringList{"Rui Manuel Almeida 198765436"}
                               << QString();
        // Signed out, sharing still opens its sheet, but with no persons and with the error
        // snackbar.
        QTest::newRow("share, recent users unreadable") << share << false << qint64(11) << 7 << QStringList() << error;
        QTest::newRow("cancel sharing") << cancel << true << qint64(11) << 8 << QStringList{"Ana Sousa 227600142"}
                                        << QString();
        // The seeded shares all belong to document 11, so document 12 opens the cancel sheet with
        // an empty list.
        QTest::newRow("cancel sharing, no share stored")
            << cancel << true << qint64(12) << 8 << QStringList() << QString();
        // When the shares cannot be read, no sheet opens and only the error is shown.
        QTest::newRow("cancel sharing, shares unreadable")
            << cancel << false << qint64(11) << 0 << QStringList() << error;
    }
    void sharingEntriesOpenTheirSheets() {
        QFETCH(QString, entry);
        QFETCH(bool, signedIn);
        QFETCH(qint64, document);
        QFETCH(int, sheet);
        QFETCH(QStringList, persons);
        QFETCH(QString, message);
        // Recent users are replaced by two rows, one for user 10231 and one for user 999. Only the
        // 10231 persons are expected in the sheets.
        Batch batch;
        batch.remove(QStringLiteral("tb_recentUsers"));
        const auto person = [](const char* name, const char* nif, const char* user) {
            return test::asRow({{QStringLiteral("recentUserName"), QString::fromUtf8(name)},
                                {QStringLiteral("recentUserNif"), QString::fromUtf8(nif)},
                                {QStringLiteral("idUserEntity"), QString::fromUtf8(user)}});
        };
        const auto shareRow = [](const char* name, const char* nif, const char* user) {
            return test::asRow({{QStringLiteral("sharedWithNome"), QString::fromUtf8(name)},
                                {QStringLiteral("sharedWithNif"), QString::fromUtf8(nif)},
                                {QStringLiteral("docIdDownload"), 11},
                                {QStringLiteral("idUserEntity"), QString::fromUtf8(user)}});
        };
        batch.insert(QStringLiteral("tb_recentUsers"), person("Rui Manuel Almeida", "198765436", "10231"));
        batch.insert(QStringLiteral("tb_recentUsers"), person("De outro utilizador", "100000002", "999"));
        batch.insert(QStringLiteral("tb_docPartilhas"), shareRow("Ana Sousa", "227600142", "10231"));
        batch.insert(QStringLiteral("tb_docPartilhas"), shareRow("De outro utilizador", "100000002", "999"));
        test::runTask(test::seedDatabase()->commit(batch));
        // Signing out happens after the seed is committed, so the writes still succeed.
        if (!signedIn) test::signOut();

        state::Store store;
        ui::AppHost host;
        host.resize(400, 720);
        host.show();
        auto shown = std::make_shared<GeneralDocumentsObject>();
        shown->docIdDownload = document;
        shown->docFlagPartilhavel = 1;
        shown->docFlagPartilhada = 1;
        store.set(cells::genericRefObject, shown);
        // The options sheet is opened for screen 3. The stub then records 3 for the cancel sheet
        // but 0 for the share sheet, as the comparison below shows.
        QPointer<ui::Popup> options = kit::openSheet(&host, store, kit::Sheet::DocumentOptions, 3);
        // Cleared after the options open, so only sheets opened by pressing the entry are counted.
        sharingSheets_.clear();
        QVERIFY(press(options, entry));
        QTRY_VERIFY_WITH_TIMEOUT(!options, 10000);

        if (sheet == 0) {
            QCOMPARE(host.popupCount(), 0);
            QVERIFY(sharingSheets_.isEmpty());
        } else {
            QCOMPARE(host.popupCount(), 1);
            QVERIFY(findIn(host.topPopup(), QStringLiteral("Folha de partilha")));
            // The sharing sheet cannot be dismissed from outside; only its own controls close it.
            QVERIFY(!host.topPopup()->dismissible());
            QCOMPARE(sharingSheets_, (QList<QPair<int, int>>{{sheet, sheet == 7 ? 0 : 3}}));
        }
        // With no snackbar, the text compares as empty, which matches rows that expect no message.
        auto* bar = host.snackBar() ? host.snackBar()->findChild<QLabel*>() : nullptr;
        QCOMPARE(bar ? bar->text() : QString(), message);

        QStringList named;
        // This array is {0, 1} after share, {1, 1} after cancel, and empty when nothing opens.
        const auto single = store.read(cells::shareRevokeStateArray);
        if (entry == u"Partilhar") {
            QCOMPARE(store.read(cells::listOfDocumentsToBeShared)->size(), size_t(1));
            QCOMPARE(store.read(cells::listOfDocumentsToBeShared)->front(), shown);
            const auto panels = store.read(cells::listExpansionPanelsDocumentsShareModal);
            // Share builds two expanded panels, "Utilizadores recentes" with detail "1" and
            // "Utilizadores" with detail "2". Only the first panel lists persons.
            QCOMPARE(panels->size(), size_t(2));
            QCOMPARE(panels->at(0)->title, QStringLiteral("Utilizadores recentes"));
            QCOMPARE(panels->at(0)->detail, QStringLiteral("1"));
            QCOMPARE(panels->at(1)->title, QStringLiteral("Utilizadores"));
            QCOMPARE(panels->at(1)->detail, QStringLiteral("2"));
            QVERIFY(panels->at(0)->isExpanded && panels->at(1)->isExpanded);
            QVERIFY(panels->at(1)->persons.isEmpty());
            // Persons are joined as "name nif" to match the persons column, for example "Rui
            // Manuel Almeida 198765436".
            for (const auto& p : panels->at(0)->persons) named << p->name + u' ' + p->nif;
            QCOMPARE(*single, (std::vector<int>{0, 1}));
        } else if (sheet != 0) {
            const auto listed = store.read(cells::listDocumentsCancelShareModal);
            for (const auto& p : *listed) named << p->name + u' ' + p->nif;
            // The temporary cancel list starts as a list of the same size as the shown one.
            QCOMPARE(store.read(cells::tempListDocumentsCancelShareModal)->size(), listed->size());
            QCOMPARE(store.read(cells::listOfDocumentsToBeRevoked)->size(), size_t(1));
            QCOMPARE(store.read(cells::listOfDocumentsToBeRevoked)->front(), shown);
            QCOMPARE(*single, (std::vector<int>{1, 1}));
        } else {
            QVERIFY(store.read(cells::listOfDocumentsToBeRevoked)->empty());
            QVERIFY(single->empty());
        }
        QCOMPARE(named, persons);
    }

    void viewerShowsThePagesAndCopiesToDownloads() {
        state::Store store;
        const QByteArray pdf = makePdf(3);
        auto document = std::make_shared<GeneralDocumentsObject>();
        document->docIdDownload = 4711;
        // The stored file name has leading spaces, parent folders, a dot-hidden folder and a
        // control character. The saved copy is expected to be named "Cédula Marítima.pdf".
        document->docFile = QStringLiteral("  ../../.hidden/Cédula\x01 Marítima");
        store.set(cells::genericRefObject, document);
        // An empty string from writeAtomically means the write succeeded.
        QCOMPARE(document_files::writeAtomically(document_files::pdfPath(4711), pdf), QString());
        ui::AppHost host;
        auto* viewer = new PdfViewer(store);
        host.navigator()->push(viewer);
        QTRY_VERIFY_WITH_TIMEOUT(!viewer->isLoading(), 10000);
        QCOMPARE(viewer->pageCount(), 3);
        QVERIFY(viewer->downloadButton()->isEnabled());
        const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
        // The Downloads folder is emptied so the first save gets the plain name and the second
        // gets " (2)".
        QDir(downloads).removeRecursively();
        for (const QString& expected :
             {QStringLiteral("Cédula Marítima.pdf"), QStringLiteral("Cédula Marítima (2).pdf")}) {
            // A new spy each time, so wait() sees the save started by this press.
            QSignalSpy saved(viewer, &PdfViewer::saved);
            QVERIFY(press(viewer, QStringLiteral("Transferir")));
            QVERIFY(saved.wait(10000));
            QCOMPARE(viewer->savedCopy(), QDir(downloads).filePath(expected));
            QFile copy(viewer->savedCopy());
            QVERIFY(copy.open(QIODevice::ReadOnly));
            // The copy holds exactly the bytes written, with all three pages.
            QCOMPARE(copy.readAll(), pdf);
        }
    }

    void viewerWithoutAFileSaysSo_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("no file") << QByteArray();
        // Bytes that are not a PDF must look the same as a missing file.
        QTest::newRow("not a pdf") << QByteArray("<html>error</html>");
    }
    void viewerWithoutAFileSaysSo() {
        QFETCH(QByteArray, content);
        state::Store store;
        // The fresh store holds no record, so the file at pdfPath(0) is removed, and written only
        // in the "not a pdf" case.
        QFile::remove(document_files::pdfPath(0));
        if (!content.isEmpty())
            QCOMPARE(document_files::writeAtomically(document_files::pdfPath(0), content), QString());
        PdfViewer viewer(store);
        QTRY_VERIFY_WITH_TIMEOUT(!viewer.isLoading(), 10000);
        QCOMPARE(viewer.pageCount(), 0);
        QVERIFY(!viewer.missingText()->isHidden());
        QCOMPARE(viewer.missingText()->text(), QStringLiteral("Ficheiro PDF não existe"));
        // With no readable file, download stays disabled.
        QVERIFY(!viewer.downloadButton()->isEnabled());
    }

    void copyNamesAreCleaned_data() {
        QTest::addColumn<QString>("docFile");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "cedula.pdf"
                               << "cedula.pdf";
        QTest::newRow("no extension") << "cedula"
                                      << "cedula.pdf";
        // Both '/' and '\' count as separators, and only the last segment is kept.
        QTest::newRow("folders") << "a/b\\c.pdf"
                                 << "c.pdf";
        // When nothing usable is left, the name falls back to "documento.pdf".
        QTest::newRow("dots") << ".."
                              << "documento.pdf";
        // Leading dots are stripped, so the copy is not a hidden file.
        QTest::newRow("hidden") << "...bashrc"
                                << "bashrc.pdf";
        QTest::newRow("empty") << "   "
                               << "documento.pdf";
        QTest::newRow("ends in a separator") << "x/"
                                             << "documento.pdf";
        // Control characters are removed and the extension is lowercased: "a\nb\tc.PDF" becomes
        // "abc.pdf".
        QTest::newRow("control characters") << QStringLiteral("a\nb\tc.PDF") << "abc.pdf";
    }
    void copyNamesAreCleaned() {
        QFETCH(QString, docFile);
        QFETCH(QString, name);
        QCOMPARE(document_files::cleanPdfName(docFile), name);
    }
};

// Creates the application object and runs each private slot above in order, with init before every
// test.
QTEST_MAIN(TestDocumentScreens)
#include "tst_document_screens.moc"
