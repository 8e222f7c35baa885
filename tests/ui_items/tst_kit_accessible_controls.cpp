// The kit's controls as a screen-reader and keyboard user meets them: each acts on its accessible
// action, is named by its visible text and takes the Tab focus; what they draw follows their text.
#include "l10n/app_localizations.h"
#include "state/all_cells.h"
#include "style/assets.h"
#include "style/general_style.h"
#include "ui_items/basics/my_button.h"
#include "ui_items/basics/my_label.h"
#include "ui_items/basics/small_components.h"
#include "ui_items/look.h"
#include "ui_items/rows/document_item.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QtTest>

using namespace tw;

namespace {

// Runs the named action the way assistive technology does, through the action interface.
bool runAction(QObject* control, const QString& action) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    if (!iface || !iface->actionInterface() || !iface->actionInterface()->actionNames().contains(action)) return false;
    iface->actionInterface()->doAction(action);
    return true;
}

QString accessibleName(QObject* control) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
    return iface ? iface->text(QAccessible::Name) : QString();
}

const QChar kEllipsis(0x2026);

}  // namespace

class TestKitAccessibleControls : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { LanguageState::instance().setLocale(QLocale(QLocale::Portuguese)); }

    void everyButtonActsOnItsAccessiblePress_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        for (int variant : {0, 1, 2, 3, 4, 9, 10, 12})
            QTest::addRow("variant %d", variant) << variant << QStringLiteral("Aplicar") << int(kit::Icon::None);
        QTest::newRow("variant 7") << 7 << QStringLiteral("Português") << int(kit::Icon::Language);
        QTest::newRow("variant 11") << 11 << QStringLiteral("Filtrar") << int(kit::Icon::Filter);
        QTest::newRow("variant 5") << 5 << QString() << int(kit::Icon::None);
        QTest::newRow("variant 6") << 6 << QString() << int(kit::Icon::Search);
        QTest::newRow("variant 8") << 8 << QString() << int(kit::Icon::Plus);
    }
    void everyButtonActsOnItsAccessiblePress() {
        QFETCH(int, variant);
        QFETCH(QString, text);
        QFETCH(int, icon);
        state::Store store;
        int presses = 0;
        QWidget window;
        auto* button = new kit::MyButton({.variant = kit::ButtonVariant(variant),
                                          .text = text,
                                          .icon = kit::Icon(icon),
                                          .selectedCell = &cells::isLoadingButton,
                                          .onPressed = [&] { ++presses; }},
                                         &store, &window);
        window.show();
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
        const QString name = accessibleName(button);
        if (!text.isEmpty()) QCOMPARE(name, button->shownText());
        else QVERIFY(!name.isEmpty());
        QVERIFY(runAction(button, QAccessibleActionInterface::pressAction()));
        QTRY_COMPARE(presses, 1);
        QVERIFY(!button->isDown());
        // A loading button keeps its action while the spinner turns.
        if (variant == 12) {
            store.set(cells::isLoadingButton, true);
            QVERIFY(runAction(button, QAccessibleActionInterface::pressAction()));
            QTRY_COMPARE(presses, 2);
            QVERIFY(!button->isDown());
        }
    }

    void buttonLabelsWrapAndAreNeverCut_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("text");
        const QStringList labels{QStringLiteral("AUTORIZAR APP"),
                                 QStringLiteral("AUTHORIZE APP"),
                                 QStringLiteral("ENVIAR CÓDIGO"),
                                 QStringLiteral("AUTENTICAR"),
                                 QStringLiteral("AUTHENTICATE"),
                                 QStringLiteral("Português"),
                                 QStringLiteral("RECUPERAR ACESSO AO DOCUMENTO PARTILHADO"),
                                 QStringLiteral("INTERNACIONALIZAÇÃO")};
        for (int variant : {0, 1, 2, 3, 4, 7, 9, 10, 11, 12})
            for (const QString& label : labels) QTest::addRow("%d %s", variant, qPrintable(label)) << variant << label;
    }
    void buttonLabelsWrapAndAreNeverCut() {
        QFETCH(int, variant);
        QFETCH(QString, text);
        kit::MyButton button({.variant = kit::ButtonVariant(variant),
                              .text = text,
                              .icon = variant == 7    ? kit::Icon::Language
                                      : variant == 11 ? kit::Icon::Filter
                                                      : kit::Icon::None,
                              .onPressed = [] {}});
        const QSize size = button.sizeHint();
        const QStringList lines = button.labelLines(size.width());
        for (const QString& line : lines) QVERIFY2(!line.endsWith(kEllipsis), qPrintable(line));
        QString joined = lines.join(QString());
        QCOMPARE(joined.remove(QLatin1Char(' ')), button.shownText().remove(QLatin1Char(' ')));
        // The box holds every line; a label of one line keeps the button's own height.
        const int lineHeight = QFontMetrics(kit::face(kit::kSemiBold, button.look().fontSize)).height();
        QVERIFY(size.height() >= int(lines.size()) * lineHeight);
        if (lines.size() == 1) QCOMPARE(size.height(), kit::px(button.look().height));
        QCOMPARE(button.heightForWidth(size.width()), size.height());
    }

    void aLongLabelIsDrawnWholeOnSeveralLines() {
        const QString text = QStringLiteral("RECUPERAR ACESSO AO DOCUMENTO PARTILHADO");
        kit::MyButton button({.variant = kit::ButtonVariant::Filled, .text = text, .onPressed = [] {}});
        button.resize(button.sizeHint());
        QVERIFY(button.labelLines(button.width()).size() >= 3);
        QVERIFY(button.height() > kit::px(50));
        // White label pixels in the top and in the bottom third: the lines are all drawn.
        const QImage image = button.grab().toImage();
        auto whiteIn = [&](int top, int bottom) {
            int count = 0;
            for (int y = top; y < bottom; ++y)
                for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == QColor(style::neutral11);
            return count;
        };
        QVERIFY(whiteIn(0, image.height() / 3) > 0);
        QVERIFY(whiteIn(2 * image.height() / 3, image.height()) > 0);
    }

    void aLabelShowsItsNewText() {
        const kit::MyLabelFields fields{
            .text = QStringLiteral("Olá"), .color = style::neutral4, .fontSize = 20, .fontFamily = kit::kRegular};
        kit::MyLabel label(fields);
        label.setText(QStringLiteral("Olá Ana Marques"));
        label.resize(label.sizeHint());
        auto expectedFields = fields;
        expectedFields.text = label.text();
        kit::MyLabel expected(expectedFields);
        expected.resize(label.size());
        QCOMPARE(label.grab().toImage(), expected.grab().toImage());
        kit::MyLabel old(fields);
        old.resize(label.size());
        QVERIFY(label.grab().toImage() != old.grab().toImage());
        QCOMPARE(accessibleName(&label), QStringLiteral("Olá Ana Marques"));
    }

    void aRequestTileIsPressedByItsTitle() {
        int taps = 0;
        kit::MyExpandedTile tile(1, 1, QStringLiteral("01-02-2024"), QStringLiteral("Cédula marítima"),
                                 QStringLiteral("Ana"), [&] { ++taps; });
        QVERIFY(tile.focusPolicy() & Qt::TabFocus);
        QCOMPARE(accessibleName(&tile), QStringLiteral("Cédula marítima"));
        QVERIFY(runAction(&tile, QAccessibleActionInterface::pressAction()));
        QTRY_COMPARE(taps, 1);
        tile.show();
        tile.setFocus();
        QTest::keyClick(&tile, Qt::Key_Space);
        QCOMPARE(taps, 2);
    }

    void rowsArePressedAndTickedThroughTheirActions() {
        state::Store store;
        int taps = 0;
        kit::DocumentItem request({.rowNumber = 11,
                                   .layout = 5,
                                   .firstText = QStringLiteral("Pedido de acesso"),
                                   .secondText = QStringLiteral("01-02-2024"),
                                   .stateText = QStringLiteral("pendente"),
                                   .onTap = [&] { ++taps; }},
                                  store);
        QCOMPARE(accessibleName(&request), QStringLiteral("Pedido de acesso"));
        QVERIFY(runAction(&request, QAccessibleActionInterface::pressAction()));
        QTRY_COMPARE(taps, 1);
        QVERIFY(!runAction(&request, QAccessibleActionInterface::toggleAction()));

        // A row with only a check box offers the tick and no press.
        kit::DocumentItem imported(
            {.rowNumber = 7, .layout = 3, .firstText = QStringLiteral("Cédula"), .secondText = QStringLiteral("Ana")},
            store);
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&imported);
        QVERIFY(iface->state().checkable);
        QVERIFY(!iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    }

    // The crew row's Edit / Delete menu opens through its own action and from the keyboard, and
    // its entries are pressed by their names.
    void theCrewRowMenuOpensThroughItsActionAndKeys_data() {
        QTest::addColumn<int>("how");  // 0 the accessible action, 1 the Menu key, 2 Shift+F10
        QTest::addColumn<QString>("entry");
        QTest::newRow("action, delete") << 0 << QStringLiteral("Eliminar");
        QTest::newRow("Menu key, edit") << 1 << QStringLiteral("Editar");
        QTest::newRow("Shift+F10, delete") << 2 << QStringLiteral("Eliminar");
    }
    void theCrewRowMenuOpensThroughItsActionAndKeys() {
        QFETCH(int, how);
        QFETCH(QString, entry);
        state::Store store;
        int edits = 0;
        int deletes = 0;
        kit::DocumentItem crew({.rowNumber = 0,
                                .layout = 2,
                                .firstText = QStringLiteral("Tripulação Norte"),
                                .secondText = QStringLiteral("Navio Aurora"),
                                .onEdit = [&] { ++edits; },
                                .onDelete = [&] { ++deletes; }},
                               store);
        crew.show();
        QVERIFY(QTest::qWaitForWindowExposed(&crew));

        // The menu runs its own loop: its entry is pressed from inside it, once it is open.
        bool pressed = false;
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, &crew, [&] {
            QWidget* popup = QApplication::activePopupWidget();
            if (!qobject_cast<QMenu*>(popup)) return;
            poll.stop();
            QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(popup);
            for (int i = 0; i < menu->childCount(); ++i) {
                QAccessibleInterface* item = menu->child(i);
                if (item->text(QAccessible::Name) != entry) continue;
                item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
                pressed = true;
            }
            if (!pressed) popup->close();
        });
        poll.start();
        if (how == 0) {
            QVERIFY(runAction(&crew, QAccessibleActionInterface::showMenuAction()));
        } else {
            crew.setFocus();
            if (how == 1) QTest::keyClick(&crew, Qt::Key_Menu);
            else QTest::keyClick(&crew, Qt::Key_F10, Qt::ShiftModifier);
        }
        QTRY_VERIFY(pressed);
        QTRY_COMPARE(entry == QStringLiteral("Editar") ? edits : deletes, 1);
        QCOMPARE(edits + deletes, 1);

        // Rows without a menu offer none.
        kit::DocumentItem member({.rowNumber = 1,
                                  .layout = 2,
                                  .firstText = QStringLiteral("Ana"),
                                  .secondText = QStringLiteral("123456789")},
                                 store);
        QVERIFY(!runAction(&member, QAccessibleActionInterface::showMenuAction()));
    }

    void theRequestRowShowsItsStateChip() {
        const kit::DocumentItemFields fields{.rowNumber = 11,
                                             .layout = 5,
                                             .firstText = QStringLiteral("Pedido"),
                                             .secondText = QStringLiteral("01-02-2024"),
                                             .stateText = QStringLiteral("pendente")};
        const QRect rect(0, 0, kit::px(360), kit::DocumentItem::rowHeight(fields));
        QImage image(rect.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            kit::DocumentItem::paintRow(painter, rect, fields, false);
        }
        // The wide grey chip at the right end of the second line, with the state in it.
        const int right = rect.right() - kit::px(16);
        const int chipLeft = right - kit::px(216);
        int grey = 0, text = 0;
        for (int y = rect.height() / 2; y < rect.height() - 2; ++y)
            for (int x = chipLeft + kit::px(4); x < right - kit::px(4); ++x) {
                const QColor colour = image.pixelColor(x, y);
                grey += colour == QColor(style::neutral8);
                text += colour.red() < 150 && colour.green() < 150;
            }
        QVERIFY2(grey > kit::px(150) * kit::px(10), qPrintable(QString::number(grey)));
        QVERIFY(text > 0);
    }

    void theDigitalKeyShowsTheKeyImageTinted() {
        style::setAssetsRoot(qEnvironmentVariable("TIDEWATCH_SOURCE_DIR") + QStringLiteral("/assets"));
        const QImage asset = style::assetImage(QStringLiteral("images/logo_key.png")).toImage();
        QVERIFY(!asset.isNull());
        kit::MyButton button({.variant = kit::ButtonVariant::KeyIcon, .onPressed = [] {}});
        button.resize(button.sizeHint());
        const QImage image = button.grab().toImage();
        const int side = kit::px(28);
        const QImage mask = asset.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QPoint origin(image.width() / 2 - mask.width() / 2, image.height() / 2 - mask.height() / 2);
        int opaque = 0, blue = 0, clear = 0, white = 0;
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < mask.width(); ++x) {
                const int alpha = mask.pixelColor(x, y).alpha();
                const QColor shown = image.pixelColor(origin + QPoint(x, y));
                if (alpha == 255) {
                    ++opaque;
                    blue += shown == QColor(style::primaryBlue);
                } else if (alpha == 0) {
                    ++clear;
                    white += shown == QColor(style::secondaryWhite);
                }
            }
        // Where the image is solid the button is blue; where it is clear, the white fill shows.
        QVERIFY(opaque > 0 && clear > 0);
        QVERIFY2(blue >= opaque * 98 / 100, qPrintable(QStringLiteral("%1 of %2").arg(blue).arg(opaque)));
        QVERIFY2(white >= clear * 98 / 100, qPrintable(QStringLiteral("%1 of %2").arg(white).arg(clear)));
    }
};

QTEST_MAIN(TestKitAccessibleControls)
#include "tst_kit_accessible_controls.moc"
