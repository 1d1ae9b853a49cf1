// SPDX-License-Identifier: GPL-3.0-or-later
// Windows, modal showing, menus, speed buttons and the information box.
#include "platform/widgets/application.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menu.h"
#include "support/modalhelper.h"

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QMenu>
#include <QPainter>
#include <QPixmapCache>
#include <QTabBar>
#include <QToolButton>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

using namespace ui;

namespace {

FormSpec description(const QString& caption)
{
    FormSpec s;
    s.caption = caption;
    s.client = QSize(200, 100);
    s.colour = clBlack;
    return s;
}

// A window that counts its activations and can open another one modally.
class CountingForm : public Form {
public:
    explicit CountingForm(const QString& caption) : Form(description(caption))
    {
        menu = new MenuItem(this, QStringLiteral("&Fichier"));
        key = new MenuItem(menu, QStringLiteral("Touche"), QKeySequence(Qt::Key_K), [this] { ++keyPresses; });
    }
    int activations = 0;
    int keyPresses = 0;
    Form* child = nullptr;
    MenuItem* menu;
    MenuItem* key;
    void openChild() { child->ShowModal(); }

protected:
    void FormActivate() override { ++activations; }
};

} // namespace

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Application::initialise(); }

    // A large picture partly hidden behind a panel (the main menu's
    // background) is painted by this thread alone: through such a clip Qt
    // would start worker threads to share the drawing.  First of the tests,
    // before anything else may have started them.
    void pictureBehindAPanelStartsNoThread()
    {
#ifndef Q_OS_LINUX
        QSKIP("counts the process's threads in /proc");
#endif
        const auto threads = [] { return QDir(QStringLiteral("/proc/self/task")).count(); };
        QWidget w;
        w.resize(800, 600);
        auto* image = new Image(&w, 0, 0, 800, 600);
        QImage picture(800, 600, QImage::Format_RGB32);
        picture.fill(clNavy);
        image->SetPicture(picture);
        auto* panel = new Panel(&w, 200, 150, 400, 300);
        panel->setAutoFillBackground(true);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto before = threads();
        for (int i = 0; i < 3; ++i)
            w.repaint();
        QCOMPARE(threads(), before);
        // And the picture is there, around the panel.
        const QImage shot = w.grab().toImage();
        QCOMPARE(shot.pixelColor(10, 10), QColor(clNavy));
        QCOMPARE(shot.pixelColor(790, 590), QColor(clNavy));
    }

    void clientSizeAndMenuBar()
    {
        Form f(description("x"));
        QCOMPARE(f.ClientWidth(), 200);
        QCOMPARE(f.ClientHeight(), 100);
        QCOMPARE(f.Height(), 100);
        new MenuItem(&f, QStringLiteral("&Aide"));
        QVERIFY(f.menuBar()->height() > 0 || f.menuBar()->sizeHint().height() > 0);
        f.show();
        QCOMPARE(f.ClientHeight(), 100);
        QCOMPARE(f.Height(), 100 + f.menuBar()->height());
    }

    void activationRunsWhenOpenedNotWhenAChildCloses()
    {
        CountingForm main(QStringLiteral("main"));
        Form::setMainForm(&main);
        main.show();
        CountingForm outer(QStringLiteral("outer"));
        CountingForm inner(QStringLiteral("inner"));
        outer.child = &inner;

        ModalDriver driver;
        bool outerActiveAfterChild = false;
        driver.then([&](QWidget* w) {
            if (w != &outer)
                return false;
            // The outer window opens the inner one from inside its handler.
            QTimer::singleShot(0, &outer, [&] { outer.openChild(); });
            return true;
        });
        driver.then([&](QWidget* w) {
            if (w != &inner)
                return false;
            inner.Close();
            // Once the inner window has closed, the outer one must be the
            // active window and take its own keys.
            QTimer::singleShot(50, &outer, [&] {
                outerActiveAfterChild = QApplication::activeWindow() == &outer;
                QTest::keyClick(&outer, Qt::Key_K);
                outer.Close();
            });
            return true;
        });
        outer.ShowModal();
        QCOMPARE(outer.activations, 1);
        QCOMPARE(inner.activations, 1);
        QVERIFY(outerActiveAfterChild);
        QCOMPARE(outer.keyPresses, 1);
        QVERIFY(!outer.isVisible());
        QVERIFY(!inner.isVisible());
        // Showing it again runs its activation handler again.
        driver.then([&](QWidget* w) { outer.Close(); return w == &outer; });
        outer.ShowModal();
        QCOMPARE(outer.activations, 2);
        Form::setMainForm(nullptr);
    }

    void closeReturnsTheModalResult()
    {
        Form f(description("r"));
        ModalDriver driver;
        driver.then([&](QWidget*) { f.Close(mrOk); return true; });
        QCOMPARE(f.ShowModal(), mrOk);
        driver.then([&](QWidget*) { f.close(); return true; }); // the close box
        QCOMPARE(f.ShowModal(), mrCancel);
    }

    void shortcutsOfHiddenItemsWorkAndDisabledOnesDoNot()
    {
        CountingForm f(QStringLiteral("keys"));
        auto* hiddenMenu = new MenuItem(&f, QStringLiteral("E&cran"));
        hiddenMenu->SetVisible(false);
        int refreshes = 0;
        auto* refresh = new MenuItem(hiddenMenu, QStringLiteral("&Rafraîchir"), QKeySequence(Qt::Key_F5),
                                     [&] { ++refreshes; });
        refresh->SetVisible(false);
        auto* invisible = new MenuItem(&f, QStringLiteral("Ranger"), false);
        int plain = 0;
        new MenuItem(invisible, QStringLiteral("Figer"), QKeySequence(Qt::Key_Space), [&] { ++plain; });

        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_F5);
        QTest::keyClick(&f, Qt::Key_Space);
        QTest::keyClick(&f, Qt::Key_K);
        QCOMPARE(refreshes, 1);
        QCOMPARE(plain, 1);
        QCOMPARE(f.keyPresses, 1);

        // A disabled item, then a disabled parent menu, stop the key.
        refresh->SetEnabled(false);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(refreshes, 1);
        refresh->SetEnabled(true);
        hiddenMenu->SetEnabled(false);
        QVERIFY(!refresh->EffectivelyEnabled());
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(refreshes, 1);
        hiddenMenu->SetEnabled(true);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(refreshes, 2);
        // Shift+space is not the space bar alone.
        QTest::keyClick(&f, Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(plain, 1);
    }

    // A highlighted submenu item used to add one more arrow to Qt's pixmap
    // cache at every paint, pushing older pictures out.  A picture put in a
    // small cache before 300 paints must still be there after them.
    void highlightedSubmenuPaintsLeaveThePixmapCacheAlone()
    {
        CountingForm f(QStringLiteral("menus"));
        // Black text, as on most of the program's windows: the highlighted
        // item's arrow is then drawn in another colour than the others.
        QPalette black = f.palette();
        black.setColor(QPalette::WindowText, Qt::black);
        f.setPalette(black);
        auto* more = new MenuItem(f.menu, QStringLiteral("En savoir plus"));
        new MenuItem(more, QStringLiteral("Sur l'ADN"), {}, [] {});
        f.show();
        f.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QTest::keyClick(&f, Qt::Key_F, Qt::AltModifier);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        for (int i = 0; i < 5 && !(menu->activeAction() && menu->activeAction()->menu()); ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QVERIFY(menu->activeAction() && menu->activeAction()->menu());

        const int limit = QPixmapCache::cacheLimit();
        QPixmapCache::setCacheLimit(64);
        QPixmap sentinel(16, 16);
        sentinel.fill(Qt::red);
        QVERIFY(QPixmapCache::insert(QStringLiteral("sentinel"), sentinel));
        for (int i = 0; i < 300; ++i)
            menu->repaint();
        QPixmap found;
        const bool kept = QPixmapCache::find(QStringLiteral("sentinel"), &found);
        QPixmapCache::setCacheLimit(limit);
        menu->close();
        QVERIFY(kept);
    }

    // Buttons alike in size, state and colours, each with a palette of its
    // own, share one face in the cache: painting six of them must not push
    // out a picture that a cache with room for two faces holds.
    void alikeButtonsShareOneFace()
    {
        QWidget w;
        w.resize(380, 300);
        QList<Button*> buttons;
        for (int i = 0; i < 6; ++i) {
            buttons << new Button(&w, 16, 8 + 45 * i, 345, 41, QStringLiteral("Bouton %1").arg(i));
            setFontAndColour(buttons.last(), 13, true, false, clBlack);
        }
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        const int limit = QPixmapCache::cacheLimit();
        QPixmapCache::clear();
        // In KB: the sentinel (1 KB) and two faces of 345 x 41 (55 KB each).
        const qreal ratio = w.devicePixelRatio();
        QPixmapCache::setCacheLimit(int(8 + 2 * 345 * 41 * 4 * ratio * ratio / 1024));
        QPixmap sentinel(16, 16);
        sentinel.fill(Qt::red);
        QVERIFY(QPixmapCache::insert(QStringLiteral("sentinel"), sentinel));
        for (Button* b : buttons)
            b->repaint();
        QPixmap found;
        const bool kept = QPixmapCache::find(QStringLiteral("sentinel"), &found);
        QPixmapCache::setCacheLimit(limit);
        QVERIFY(kept);
    }

    void keysAreNamedInFrench_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Enter") << QKeySequence(Qt::Key_Return) << QStringLiteral("Entrée");
        QTest::newRow("Esc") << QKeySequence(Qt::Key_Escape) << QStringLiteral("Échap");
        QTest::newRow("space") << QKeySequence(Qt::Key_Space) << QStringLiteral("Espace");
        QTest::newRow("Ctrl+N") << QKeySequence(Qt::CTRL | Qt::Key_N) << QStringLiteral("Ctrl+N");
        QTest::newRow("F5") << QKeySequence(Qt::Key_F5) << QStringLiteral("F5");
        QTest::newRow("plain letter") << QKeySequence(Qt::Key_I) << QStringLiteral("I");
    }
    void keysAreNamedInFrench()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, shown);
        QCOMPARE(MenuItem::keyText(key), shown);
        CountingForm f(QStringLiteral("menu"));
        auto* item = new MenuItem(f.menu, QStringLiteral("&Saisie terminée"), key);
        QCOMPARE(item->displayAction()->text(), QStringLiteral("&Saisie terminée\t") + shown);
    }

    void disabledMenuTitlesAreGreyed()
    {
        CountingForm f(QStringLiteral("grey"));
        const QPalette pal = f.menuBar()->palette();
        QCOMPARE(pal.color(QPalette::Active, QPalette::ButtonText), QColor(Qt::black));
        QVERIFY(pal.color(QPalette::Disabled, QPalette::ButtonText) != QColor(Qt::black));
        f.menu->SetEnabled(false);
        QVERIFY(!f.menu->displayAction()->isEnabled());
    }

    // A label sized to its text is measured when its window is first shown
    // (a window never shown loads no font for it), even inside a hidden
    // panel; once the window has been shown, a new text resizes it at once.
    void autoSizedLabelIsMeasuredWhenItsWindowShows()
    {
        Form f(description("labels"));
        Label::Style st;
        st.autoSize = true;
        auto* label = new Label(f.client(), 10, 10, 0, 0, QStringLiteral("Acide aminé"), st);
        auto* panel = new QWidget(f.client());
        panel->hide();
        auto* hidden = new Label(panel, 0, 0, 0, 0, QStringLiteral("Caché"), st);
        label->SetCaption(QStringLiteral("Acide aminé :"));
        QCOMPARE(label->size(), QSize(0, 0));
        f.show();
        QCOMPARE(label->size(), label->sizeHint());
        QVERIFY(label->width() > 40);
        QCOMPARE(hidden->size(), hidden->sizeHint());
        QCOMPARE(label->pos(), QPoint(10, 10));
        f.hide();
        label->SetCaption(QStringLiteral("Prochain codon : AUG"));
        QCOMPARE(label->size(), label->sizeHint());
    }

    void menuBarTooNarrowShowsItsArrow()
    {
        // The arrow of the extension button is read only when first drawn;
        // drawn, it is there, well darker than the button's face.
        QWidget w;
        auto* bar = new QMenuBar(&w);
        bar->setNativeMenuBar(false);
        for (const char* title : {"&Fichier", "&Edition", "&Affichage", "&Outils", "&Aide"})
            bar->addMenu(QString::fromLatin1(title));
        bar->setGeometry(0, 0, 90, bar->sizeHint().height());
        w.resize(90, 40);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto* extension = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(extension);
        QTRY_VERIFY(extension->isVisible());
        const QImage shot = extension->grab().toImage();
        const int face = qGray(shot.pixel(0, 0));
        int arrow = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                arrow += qGray(shot.pixel(x, y)) < face - 60;
        QVERIFY2(arrow >= 8, qPrintable(QString::number(arrow)));
    }

    void notebookPagesSitUnderTheirTabs()
    {
        QWidget parent;
        parent.resize(625, 465);
        auto* nb = new TabbedNotebook(&parent, 0, 0, 625, 465);
        QWidget* first = nb->addPage(QStringLiteral("Structure d'un nucléotide"));
        QWidget* last = nb->addPage(QStringLiteral("Complémentarité des bases"));
        // Made before the window shows, measured when it does.
        const QString longer = QStringLiteral("Une légende bien plus longue que le quart de la rangée");
        nb->addPage(longer);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QCOMPARE(first->mapTo(nb, QPoint(0, 0)), QPoint(4, 24));
        nb->SetPageIndex(1);
        QCOMPARE(nb->PageIndex(), 1);
        QCOMPARE(last->mapTo(nb, QPoint(0, 0)), QPoint(4, 24));
        // Room for four tabs in the row: each takes at least a quarter.
        QVERIFY(nb->tabBar()->tabRect(0).width() >= 625 / 4);
        QVERIFY(nb->tabBar()->tabRect(1).right() < 625);
        QVERIFY(nb->tabBar()->tabRect(2).width() > nb->tabBar()->fontMetrics().horizontalAdvance(longer));
    }

    void speedButtonGroupKeepsAtMostOneDown()
    {
        QWidget parent;
        SpeedButtonGroup group;
        auto* a = new SpeedButton(&parent, 0, 0, 20, 20, QStringLiteral("A"));
        auto* b = new SpeedButton(&parent, 20, 0, 20, 20, QStringLiteral("B"));
        auto* c = new SpeedButton(&parent, 40, 0, 20, 20, QStringLiteral("C"));
        for (SpeedButton* s : {a, b, c})
            group.add(s);
        int clicks = 0;
        b->onClick = [&] { ++clicks; };
        parent.show();
        QTest::mouseClick(a, Qt::LeftButton);
        QVERIFY(a->Down() && !b->Down() && !c->Down());
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(!a->Down() && b->Down() && !c->Down());
        QCOMPARE(clicks, 1);
        // A click on the button that is down raises it.
        QTest::mouseClick(b, Qt::LeftButton);
        QVERIFY(!a->Down() && !b->Down() && !c->Down());
        // Put down by code, a button raises the others as a click does.
        a->SetDown(true);
        c->SetDown(true);
        QVERIFY(!a->Down() && !b->Down() && c->Down());
        c->SetDown(false);
        // A disabled button cannot be clicked.
        c->setEnabled(false);
        QTest::mouseClick(c, Qt::LeftButton);
        QVERIFY(!c->Down());
    }

    void glyphHasAGreyedImage()
    {
        const Glyph g = glyphFromPainter([](QPainter& p) { p.fillRect(QRect(2, 2, 12, 12), clRed); });
        QCOMPARE(g.normal.deviceIndependentSize().toSize(), QSize(16, 16));
        QCOMPARE(g.greyed.deviceIndependentSize().toSize(), QSize(16, 16));
        QVERIFY(g.normal.devicePixelRatio() >= 2.0);
        const QImage n = g.normal.toImage();
        const QImage d = g.greyed.toImage();
        const QPoint mid(n.width() / 2, n.height() / 2);
        QCOMPARE(n.pixelColor(mid), clRed);
        const QColor grey = d.pixelColor(mid);
        QVERIFY(grey.red() == grey.green() && grey.green() == grey.blue());
        QCOMPARE(d.pixelColor(0, 0).alpha(), 0);
    }

    void informationBoxHasItsTitleAndOneOkButton()
    {
        ModalDriver driver;
        QString title, text;
        int buttons = 0;
        QString buttonText;
        driver.then([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box)
                return false;
            title = box->windowTitle();
            text = box->text();
            buttons = int(box->buttons().size());
            buttonText = box->buttons().value(0) ? box->buttons()[0]->text() : QString();
            QTest::keyClick(box, Qt::Key_Return);
            return true;
        });
        MessageDlgInformation(QStringLiteral("Remarque :\rdeux lignes."));
        QCOMPARE(title, QStringLiteral("Information"));
        QCOMPARE(text, QStringLiteral("Remarque :\ndeux lignes."));
        QCOMPARE(buttons, 1);
        QCOMPARE(buttonText.remove(QLatin1Char('&')), QStringLiteral("OK"));
    }

    void surfaceKeepsItsPictureWhenHiddenAndShownAgain()
    {
        Form f(description("kept"));
        f.show();
        f.canvas().SetBrushColor(clYellow);
        f.canvas().FillRect({10, 10, 20, 20});
        f.hide();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QImage shown = f.client()->grab().toImage();
        const qreal r = shown.devicePixelRatio();
        QCOMPARE(shown.pixelColor(int(15 * r), int(15 * r)), clYellow);
        QCOMPARE(shown.pixelColor(int(25 * r), int(25 * r)), clBlack);
        // Repaint erases to the window's colour before the paint handler.
        f.Repaint();
        QCOMPARE(f.client()->image().pixelColor(int(15 * r), int(15 * r)), clBlack);
    }

    void editTurnsTypedLettersToUpperCaseAndKeepsItsLimit()
    {
        QWidget parent;
        auto* e = new Edit(&parent, 0, 0, 100, 20, 5, true);
        QList<int> released;
        e->onKeyUp = [&](int k) { released << k; };
        parent.show();
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("augccc"));
        QCOMPARE(e->Text(), QStringLiteral("AUGCC"));
        QCOMPARE(released.size(), 6);
    }
};

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
