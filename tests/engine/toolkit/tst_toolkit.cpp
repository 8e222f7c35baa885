#include "toolkit/toolkit.h"

#include <QAccessible>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using namespace tw::ui;
using BackGesture = std::function<void(QWidget*)>;
Q_DECLARE_METATYPE(BackGesture)
using PopupClosing = std::function<void(tw::ui::Popup*)>;
Q_DECLARE_METATYPE(PopupClosing)

namespace {
QWidget* page(const QString& name) {
    auto* widget = new QWidget;
    widget->setObjectName(name);
    return widget;
}

// A shown host of 360 x 690 with the routes "/a" and "/b".
struct Fixture {
    Fixture() {
        routes.set("/a", [] { return page("a"); });
        routes.set("/b", [] { return page("b"); });
        host.resize(360, 690);
        host.navigator()->setRoutes(&routes);
        host.navigator()->push(page("home"), Transition::None);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
    }
    RouteTable routes;
    AppHost host;
};

void click(QWidget* widget, QPoint at) { QTest::mouseClick(widget, Qt::LeftButton, {}, at); }

// The first object below root, in the accessible tree, with the role and name.
QAccessibleInterface* findAccessible(QAccessibleInterface* root, QAccessible::Role role, const QString& name) {
    for (int i = 0; root && i < root->childCount(); ++i) {
        QAccessibleInterface* child = root->child(i);
        if (!child) continue;
        if (child->role() == role && child->text(QAccessible::Name) == name) return child;
        if (QAccessibleInterface* found = findAccessible(child, role, name)) return found;
    }
    return nullptr;
}
QAccessibleInterface* findAccessible(QWidget* root, QAccessible::Role role, const QString& name) {
    return findAccessible(QAccessible::queryAccessibleInterface(root), role, name);
}

// A dialog's content as the kit builds one: a title, a text and two buttons.
QWidget* dialogContent() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->addWidget(new QLabel("Remover tripulante"));
    column->addWidget(new QLabel("Deseja remover o tripulante selecionado?"));
    auto* no = new QPushButton("NÃO");
    auto* yes = new QPushButton("SIM");
    column->addWidget(no);
    column->addWidget(yes);
    return content;
}

// A page's controls that a popup may cover: a button that counts its presses, one disabled, a text.
struct Under {
    explicit Under(QWidget* page)
        : share(new QPushButton("PARTILHAR", page)),
          off(new QPushButton("Desligado", page)),
          label(new QLabel("Documento", page)) {
        off->setEnabled(false);
        off->move(0, 60);
        label->move(0, 120);
        for (QWidget* widget : {static_cast<QWidget*>(share), static_cast<QWidget*>(off), static_cast<QWidget*>(label)})
            widget->show();
        QObject::connect(share, &QPushButton::clicked, [this] { ++pressed; });
        button = QAccessible::queryAccessibleInterface(share);
    }
    void pressByAccess() const { button->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); }
    // Showing, focusable, enabled and pressed by its accessible action.
    bool reachable() {
        const QAccessible::State state = button->state();
        if (state.invisible || !state.focusable || state.disabled) return false;
        const int before = pressed;
        pressByAccess();
        return QTest::qWaitFor([&] { return pressed == before + 1; });
    }
    QPushButton* share;
    QPushButton* off;
    QLabel* label;
    QAccessibleInterface* button;
    int pressed = 0;
};
}  // namespace

class TestToolkit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scaleFactor_data() {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<double>("expected");
        QTest::newRow("design size") << QSize(360, 690) << 1.0;
        QTest::newRow("twice as wide and tall") << QSize(720, 1380) << 2.0;
        QTest::newRow("wide: the height decides") << QSize(1330, 770) << 770 / 690.0;
        QTest::newRow("short: counts as 700 tall") << QSize(720, 400) << 700 / 690.0;
        QTest::newRow("narrow: the width decides") << QSize(180, 1380) << 0.5;
    }
    void scaleFactor() {
        QFETCH(QSize, window);
        QFETCH(double, expected);
        QCOMPARE(scaleFactorFor(window), expected);
    }

    void scaledSizesFollowTheHost() {
        AppHost host;
        host.resize(720, 1380);
        QCOMPARE(scaled(10), 20.0);
        QCOMPARE(scaledPx(0.1), 1);
    }

    void namedRoutesOpenOnlyTheirNames() {
        Fixture f;
        Navigator* nav = f.host.navigator();
        QVERIFY(!nav->pushNamed("/c"));
        QCOMPARE(nav->depth(), 1);
        QVERIFY(nav->pushNamed("/a"));
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(nav->top()->objectName(), QStringLiteral("a"));
        QVERIFY(nav->replaceAllNamed("/b"));
        QCOMPARE(nav->depth(), 1);
        QCOMPARE(nav->top()->objectName(), QStringLiteral("b"));
        QVERIFY(!nav->replaceAllNamed("/nothing"));
        QCOMPARE(nav->top()->objectName(), QStringLiteral("b"));
    }

    void aPushedPageFadesInAndAPoppedPageGoesAfterItsFade() {
        Fixture f;
        Navigator* nav = f.host.navigator();
        QWidget* pushed = page("pushed");
        nav->push(pushed);
        QVERIFY(qobject_cast<QGraphicsOpacityEffect*>(pushed->graphicsEffect()));
        QTRY_VERIFY(!pushed->graphicsEffect());
        QVERIFY(!nav->pageAt(0)->isVisible());
        QPointer<QWidget> popped = pushed;
        QVERIFY(nav->pop());
        QCOMPARE(nav->depth(), 1);
        QVERIFY(nav->top()->isVisible());
        QVERIFY(popped);  // still fading out
        QTRY_VERIFY(!popped);
        QVERIFY(!nav->pop());  // the last page stays
    }

    // A page popped or pushed over before its fade-in ends: the cut-short fade-in must leave the
    // page's later effect alone and the page must go once, after its own fade-out.
    void aPageLeftBeforeItsFadeInEnds_data() {
        QTest::addColumn<bool>("poppedAtOnce");
        QTest::newRow("popped at once") << true;
        QTest::newRow("popped half-way") << false;
    }
    void aPageLeftBeforeItsFadeInEnds() {
        QFETCH(bool, poppedAtOnce);
        Fixture f;
        Navigator* nav = f.host.navigator();
        QPointer<QWidget> pushed = page("pushed");
        nav->push(pushed);
        if (!poppedAtOnce) QTest::qWait(kRouteFadeMs / 2);
        QVERIFY(nav->pop());
        QVERIFY(pushed);
        // Still fading out: its fade-out effect is on it until it goes.
        QVERIFY(qobject_cast<QGraphicsOpacityEffect*>(pushed->graphicsEffect()));
        QTRY_VERIFY(!pushed);
        QCOMPARE(nav->depth(), 1);
        QVERIFY(nav->top()->isVisible());
    }

    void theTopPagesHandlerDecides() {
        Fixture f;
        Navigator* nav = f.host.navigator();
        QWidget* guarded = page("guarded");
        int asked = 0;
        bool allow = false;
        setBackHandler(guarded, [&] {
            ++asked;
            return allow;
        });
        nav->push(guarded, Transition::None);
        QVERIFY(nav->maybePop());
        QCOMPARE(asked, 1);
        QCOMPARE(nav->depth(), 2);
        allow = true;
        QVERIFY(nav->maybePop());
        QCOMPARE(nav->depth(), 1);
        QVERIFY(!nav->maybePop());
    }

    void backGestures_data() {
        QTest::addColumn<BackGesture>("gesture");
        QTest::newRow("Esc") << BackGesture([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
        QTest::newRow("Alt+Left") << BackGesture([](QWidget* w) { QTest::keyClick(w, Qt::Key_Left, Qt::AltModifier); });
        QTest::newRow("mouse Back") << BackGesture([](QWidget* w) { QTest::mouseClick(w, Qt::BackButton); });
    }
    void backGestures() {
        QFETCH(BackGesture, gesture);
        Fixture f;
        Navigator* nav = f.host.navigator();
        nav->push(page("second"), Transition::None);
        auto* field = new QLineEdit(nav->top());
        field->show();
        gesture(field);
        QCOMPARE(nav->depth(), 1);
    }

    void theLoaderBlocksInputAndTheBackAction() {
        Fixture f;
        Navigator* nav = f.host.navigator();
        nav->push(page("second"), Transition::None);
        auto* field = new QLineEdit(nav->top());
        field->show();
        field->setFocus();
        f.host.loader()->showContent(new QLabel("Working"));
        QVERIFY(f.host.loader()->isShowing());
        QTest::keyClick(field, Qt::Key_Escape);
        QTest::keyClick(field, Qt::Key_A);
        QTest::mouseClick(field, Qt::BackButton);
        QCOMPARE(nav->depth(), 2);
        QCOMPARE(field->text(), QString());
        QCOMPARE(QApplication::widgetAt(f.host.mapToGlobal(QPoint(180, 300))), f.host.loader()->content());
        f.host.loader()->hideContent();
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(nav->depth(), 1);
    }

    void sheetsOpenAtTheirFractionOverEverything() {
        Fixture f;
        Popup* sheet = showSheet(f.host.navigator()->top(), new QLabel("sheet"), {.heightFraction = 0.8});
        QVERIFY(sheet);
        QCOMPARE(sheet->geometry(), f.host.rect());
        QCOMPARE(sheet->panel()->geometry(), QRect(0, 690 - 552, 360, 552));
        QCOMPARE(f.host.topPopup(), sheet);
    }

    void tapOutside_data() {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("dismissible sheet") << false << true;
        QTest::newRow("fixed sheet") << false << false;
        QTest::newRow("dismissible dialog") << true << true;
        QTest::newRow("fixed dialog") << true << false;
    }
    void tapOutside() {
        QFETCH(bool, dialog);
        QFETCH(bool, dismissible);
        Fixture f;
        auto* content = new QLabel("content");
        content->setMinimumSize(100, 100);
        QPointer<Popup> popup = dialog
                                    ? showDialog(&f.host, content, {.dismissible = dismissible})
                                    : showSheet(&f.host, content, {.heightFraction = 0.5, .dismissible = dismissible});
        click(popup, QPoint(5, 5));
        click(popup->panel(), QPoint(50, 50));  // inside never closes
        QCoreApplication::processEvents();
        QCOMPARE(!popup || popup->isHidden(), dismissible);
    }

    void dragging_data() {
        QTest::addColumn<bool>("dismissible");
        QTest::newRow("dismissible") << true;
        QTest::newRow("fixed") << false;
    }
    void dragging() {
        QFETCH(bool, dismissible);
        Fixture f;
        QPointer<Popup> sheet = showSheet(&f.host, new QWidget, {.heightFraction = 0.8, .dismissible = dismissible});
        QWidget* panel = sheet->panel();
        QTest::mousePress(panel, Qt::LeftButton, {}, QPoint(10, 10));
        QMouseEvent up(QEvent::MouseMove, QPointF(10, -100), panel->mapToGlobal(QPointF(10, -100)), Qt::NoButton,
                       Qt::LeftButton, {});
        QApplication::sendEvent(panel, &up);
        QCOMPARE(panel->height(), 552 + 110);  // dragged up, towards the full height
        QMouseEvent down(QEvent::MouseMove, QPointF(10, 600), panel->mapToGlobal(QPointF(10, 600)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(panel, &down);
        QCOMPARE(panel->height(), int(690 * 0.25));  // never below a quarter
        QTest::mouseRelease(panel, Qt::LeftButton, {}, QPoint(10, 10));
        QCoreApplication::processEvents();
        if (dismissible) {
            QVERIFY(!sheet || sheet->isHidden());
        } else {
            QVERIFY(sheet && sheet->isVisible());
            QCOMPARE(panel->height(), 552);
        }
    }

    void theBackActionClosesTheTopPopupOnlyWhereAllowed() {
        Fixture f;
        f.host.navigator()->push(page("second"), Transition::None);
        QPointer<Popup> fixed = showSheet(&f.host, new QWidget, {.closesOnBack = false});
        QPointer<Popup> dialog = showDialog(&f.host, new QWidget, {});
        QVERIFY(f.host.handleBack());
        QVERIFY(!dialog || dialog->isHidden());
        QVERIFY(f.host.handleBack());
        QVERIFY(fixed && fixed->isVisible());
        QCOMPARE(f.host.navigator()->depth(), 2);
    }

    void snackBars_data() {
        QTest::addColumn<SnackKind>("kind");
        QTest::addColumn<QColor>("color");
        QTest::newRow("success") << SnackKind::Success << QColor(0x28, 0xA7, 0x45);
        QTest::newRow("failure") << SnackKind::Failure << QColor(0xDC, 0x35, 0x45);
        QTest::newRow("partial") << SnackKind::Partial << QColor(0xFF, 0xC1, 0x07);
        QTest::newRow("nothing") << SnackKind::Nothing << QColor(Qt::black);
    }
    void snackBars() {
        QFETCH(SnackKind, kind);
        QFETCH(QColor, color);
        Fixture f;
        QWidget* first = showSnackBar(&f.host, "first", SnackKind::Success);
        QPointer<QWidget> bar = showSnackBar(&f.host, "<b>text</b>", kind);
        QCOMPARE(bar->palette().color(QPalette::Window), color);
        QCOMPARE(bar->geometry().bottom(), f.host.rect().bottom());
        auto* label = bar->findChild<QLabel*>();
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), QStringLiteral("<b>text</b>"));
        QCoreApplication::processEvents();
        QTRY_VERIFY(!first->isVisible() || first != f.host.snackBar());
        QCOMPARE(f.host.snackBar(), bar.data());
    }

    // A red snack bar is an alert in the accessible tree, with its text as its name, so that a
    // screen reader reads it out as it appears.
    void aSnackBarIsAnAlert() {
        Fixture f;
        showSnackBar(&f.host, "Aconteceu um erro", SnackKind::Failure);
        QVERIFY(findAccessible(&f.host, QAccessible::AlertMessage, "Aconteceu um erro"));
    }

    // The progress overlay says what runs, and what it says follows its content.
    void theLoaderIsAnAlertWithItsText() {
        Fixture f;
        auto* line = new QLabel("A sincronizar...");
        f.host.loader()->showContent(line);
        QAccessibleInterface* overlay = findAccessible(&f.host, QAccessible::AlertMessage, "A sincronizar...");
        QVERIFY(overlay);
        line->setText("Importar pedido 1 de 3");
        QCOMPARE(overlay->text(QAccessible::Name), QStringLiteral("Importar pedido 1 de 3"));
    }

    // A new text replaces the old one at once: the old, deleted later, must not show beneath it.
    void theLoaderShowsOnlyItsNewestContent() {
        Fixture f;
        QPointer<QLabel> first = new QLabel("A sincronizar...");
        f.host.loader()->showContent(first);
        f.host.loader()->hideContent();
        QVERIFY(!first || !first->isVisible());
        QPointer<QLabel> second = new QLabel("A importar pedidos...");
        f.host.loader()->showContent(second);
        f.host.loader()->showContent(new QLabel("Importar pedido 1 de 3"));
        QVERIFY(!second || !second->isVisible());
    }

    // A screen reader asks for the children of a scroll area that it counted a moment before. When
    // the scroll bar has hidden in between (the page covered by the next one, or the list grown
    // short), every index it counted still answers, and an index past the parts answers nothing.
    void aScrollAreaAnswersTheChildrenCountedBeforeItsScrollBarHid_data() {
        QTest::addColumn<bool>("pageHidden");
        QTest::newRow("its page hidden") << true;
        QTest::newRow("its content shortened") << false;
    }
    void aScrollAreaAnswersTheChildrenCountedBeforeItsScrollBarHid() {
        QFETCH(bool, pageHidden);
        Fixture f;
        auto* list = page("list");
        auto* area = new QScrollArea(list);
        area->setWidgetResizable(true);
        auto* content = new QWidget;
        content->setMinimumHeight(3000);
        area->setWidget(content);
        area->resize(300, 400);
        f.host.navigator()->push(list, Transition::None);
        QTRY_VERIFY(area->verticalScrollBar()->isVisible());
        QAccessibleInterface* scroller = QAccessible::queryAccessibleInterface(area);
        const int counted = scroller->childCount();
        QCOMPARE(scroller->child(0)->object(), area->viewport());

        if (pageHidden) {
            list->hide();
        } else {
            content->setMinimumHeight(0);
            QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
        }
        QVERIFY(!area->verticalScrollBar()->isVisible());
        for (int index = 0; index < counted; ++index) {
            QAccessibleInterface* child = scroller->child(index);
            QVERIFY(child && child->isValid());
        }
        QCOMPARE(scroller->child(scroller->childCount()), nullptr);
    }

    // A dialog or sheet is a dialog named by its title and described by its text; its buttons are
    // in the tree, the first takes the focus, and Tab goes round them only, never reaching what
    // lies under the barrier.
    void aPopupIsADialogThatKeepsTheKeyboard_data() {
        QTest::addColumn<bool>("sheet");
        QTest::newRow("dialog") << false;
        QTest::newRow("sheet") << true;
    }
    void aPopupIsADialogThatKeepsTheKeyboard() {
        QFETCH(bool, sheet);
        Fixture f;
        auto* under = new QLineEdit(f.host.navigator()->top());
        under->show();
        under->setFocus();
        QWidget* content = dialogContent();
        Popup* popup = sheet ? showSheet(&f.host, content, {.heightFraction = 0.8}) : showDialog(&f.host, content);
        QAccessibleInterface* dialog = findAccessible(&f.host, QAccessible::Dialog, "Remover tripulante");
        QVERIFY(dialog);
        QCOMPARE(dialog->text(QAccessible::Description), QStringLiteral("Deseja remover o tripulante selecionado?"));
        QAccessibleInterface* yes = findAccessible(dialog, QAccessible::Button, "SIM");
        QVERIFY(yes);
        QVERIFY(findAccessible(dialog, QAccessible::Button, QStringLiteral("NÃO")));
        int pressed = 0;
        connect(qobject_cast<QPushButton*>(yes->object()), &QPushButton::clicked, [&] { ++pressed; });

        const auto buttons = popup->panel()->findChildren<QPushButton*>();
        QCOMPARE(f.host.focusWidget(), buttons.at(0));
        QTest::keyClick(f.host.focusWidget(), Qt::Key_Tab);
        QCOMPARE(f.host.focusWidget(), buttons.at(1));
        QTest::keyClick(f.host.focusWidget(), Qt::Key_Space);
        QCOMPARE(pressed, 1);
        QTest::keyClick(f.host.focusWidget(), Qt::Key_Tab);
        QCOMPARE(f.host.focusWidget(), buttons.at(0));
        QTest::keyClick(f.host.focusWidget(), Qt::Key_Backtab);
        QCOMPARE(f.host.focusWidget(), buttons.at(1));
    }

    // Under a dialog or sheet, a control is out of reach: it is neither showing nor focusable, and
    // its accessible press does nothing. However the popup closes, even deleted while open, the
    // control comes back as it was, with the focus it had; a control disabled before stays disabled.
    void whatLiesUnderAPopupIsOutOfReach_data() {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<PopupClosing>("closing");
        const PopupClosing escape = [](Popup* popup) {
            QTest::keyClick(popup->window()->focusWidget(), Qt::Key_Escape);
        };
        const PopupClosing answer = [](Popup* popup) { popup->panel()->findChildren<QPushButton*>().at(0)->click(); };
        const PopupClosing close = [](Popup* popup) { popup->close(); };
        QTest::newRow("dialog, Escape") << false << escape;
        QTest::newRow("sheet, Escape") << true << escape;
        QTest::newRow("dialog, its answer") << false << answer;
        QTest::newRow("sheet, closed as a widget") << true << close;
        QTest::newRow("dialog, deleted open") << false << PopupClosing([](Popup* popup) { delete popup; });
    }
    void whatLiesUnderAPopupIsOutOfReach() {
        QFETCH(bool, sheet);
        QFETCH(PopupClosing, closing);
        Fixture f;
        Under under(f.host.navigator()->top());
        QVERIFY(under.reachable());
        under.share->setFocus();
        const int pressedBefore = under.pressed;

        QWidget* content = dialogContent();
        connect(content->findChildren<QPushButton*>().at(0), &QPushButton::clicked, content,
                [content] { Popup::of(content)->dismiss(); });
        QPointer<Popup> popup =
            sheet ? showSheet(&f.host, content, {.heightFraction = 0.5}) : showDialog(&f.host, content);
        const QAccessible::State covered = under.button->state();
        QVERIFY(covered.invisible);
        QVERIFY(!covered.focusable);
        QVERIFY(covered.disabled);
        under.pressByAccess();
        QTest::qWait(300);  // a button's accessible press clicks after 100 ms
        QCOMPARE(under.pressed, pressedBefore);
        QVERIFY(popup->isAncestorOf(f.host.focusWidget()));

        closing(popup);
        QVERIFY(!popup || popup->isHidden());
        QCOMPARE(f.host.focusWidget(), under.share);
        QVERIFY(under.reachable());
        QVERIFY(!under.off->isEnabled());
        QCOMPARE(under.share->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(under.off->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(under.label->focusPolicy(), Qt::NoFocus);
    }

    // Under two popups, only the top one is in reach; closing it gives back the one below (with
    // its focus), and closing that gives back the page.
    void underNestedPopupsOnlyTheTopOneIsInReach() {
        Fixture f;
        Under under(f.host.navigator()->top());
        Popup* lower = showSheet(&f.host, dialogContent(), {.heightFraction = 0.8});
        auto* lowerYes = lower->panel()->findChildren<QPushButton*>().at(1);
        lowerYes->setFocus();
        QAccessibleInterface* lowerButton = QAccessible::queryAccessibleInterface(lowerYes);
        int lowerPressed = 0;
        connect(lowerYes, &QPushButton::clicked, [&] { ++lowerPressed; });
        QPointer<Popup> upper = showDialog(&f.host, dialogContent());
        QVERIFY(lowerButton->state().invisible && !lowerButton->state().focusable && lowerButton->state().disabled);
        lowerButton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        under.pressByAccess();
        QTest::qWait(300);
        QCOMPARE(lowerPressed, 0);
        QCOMPARE(under.pressed, 0);

        QTest::keyClick(f.host.focusWidget(), Qt::Key_Escape);
        QVERIFY(!upper || upper->isHidden());
        QCOMPARE(f.host.focusWidget(), lowerYes);
        QVERIFY(!lowerButton->state().invisible && lowerButton->state().focusable && !lowerButton->state().disabled);
        QVERIFY(under.button->state().invisible);
        lowerButton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(lowerPressed, 1);

        QTest::keyClick(f.host.focusWidget(), Qt::Key_Escape);
        QVERIFY(lower->isHidden());
        QVERIFY(under.reachable());
    }

    // A popup deleted under another takes nothing with it: the top one stays in reach and the page
    // under it covered until that one closes too.
    void aPopupDeletedUnderAnotherLeavesTheTopOneInReach() {
        Fixture f;
        Under under(f.host.navigator()->top());
        auto* lower = showSheet(&f.host, dialogContent(), {.heightFraction = 0.8});
        QPointer<Popup> upper = showDialog(&f.host, dialogContent());
        delete lower;
        QCOMPARE(f.host.topPopup(), upper.data());
        QCOMPARE(f.host.popupCount(), 1);
        QVERIFY(under.button->state().invisible);
        QVERIFY(upper->isAncestorOf(f.host.focusWidget()));

        QTest::keyClick(f.host.focusWidget(), Qt::Key_Escape);
        QVERIFY(!upper || upper->isHidden());
        QVERIFY(!f.host.topPopup());
        QVERIFY(under.reachable());
    }

    // The barrier dims what lies under it as it looked: the picture it draws from is the page's
    // own look, also after the window is resized under an open popup.
    void aPopupDimsWhatLiesUnderItAsItLooks_data() {
        QTest::addColumn<QSize>("resizedTo");
        QTest::newRow("as it opens") << QSize(360, 690);
        QTest::newRow("resized while open") << QSize(500, 640);
    }
    void aPopupDimsWhatLiesUnderItAsItLooks() {
        QFETCH(QSize, resizedTo);
        Fixture f;
        // Texts on a coloured page, laid out to the page's width: a stretched picture shows.
        QWidget* page = f.host.navigator()->top();
        page->setAutoFillBackground(true);
        page->setPalette(QPalette(QColor(0x20, 0x60, 0xA0)));
        auto* column = new QVBoxLayout(page);
        column->addWidget(new QLabel("Documento"));
        column->addWidget(new QLabel("Válido até 2027"), 0, Qt::AlignRight);
        QTRY_VERIFY(column->itemAt(1)->widget()->isVisible());
        QPointer<Popup> popup = showDialog(&f.host, dialogContent());
        f.host.resize(resizedTo);
        QTest::qWait(300);  // the picture is taken again once a resize has settled
        const QImage dimmed = f.host.grab().toImage();
        const QRect panel = popup->panel()->geometry();
        popup->dismiss();
        // The picture is taken once the popup has the focus: the page is compared without it.
        if (QWidget* focused = f.host.focusWidget()) focused->clearFocus();
        QImage expected = f.host.grab().toImage();
        QPainter(&expected).fillRect(expected.rect(), QColor(0, 0, 0, 138));
        QCOMPARE(dimmed.size(), expected.size());
        // Blending rounds the dimmed colours by a unit here and there; a stale, stretched or greyed
        // picture is off by far more.
        const auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
                   std::abs(qBlue(a) - qBlue(b)) <= 2;
        };
        int differing = 0;
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                if (!panel.contains(x, y) && !near(dimmed.pixel(x, y), expected.pixel(x, y))) ++differing;
        QCOMPARE(differing, 0);
    }

    void restartingBuildsTheContentAgain() {
        int builds = 0;
        RestartableRoot root([&builds] {
            ++builds;
            return page(QString::number(builds));
        });
        QPointer<QWidget> first = root.content();
        auto* inside = new QWidget(first);
        QVERIFY(RestartableRoot::restartFrom(inside));
        QCOMPARE(builds, 2);
        QCOMPARE(root.content()->objectName(), QStringLiteral("2"));
        QTRY_VERIFY(!first);
        QWidget outside;
        QVERIFY(!RestartableRoot::restartFrom(&outside));
    }
};

QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
