// SPDX-License-Identifier: GPL-3.0-or-later
// The message window and the pause banner: which keys and clicks close them.
#include "shell/startup.h"
#include "common/uespace.h"
#include "common/umessa.h"

#include "platform/system/screen.h"
#include "support/modalhelper.h"
#include "support/keyboard.h"

#include <QtTest>

using namespace ui;

// Checks which keys and clicks close the two modal windows FormMessage and FormEspace, and also
// how the first lays out its text and where it is placed. The closing tests go through closesOn,
// which shows a form modally, sends the events from a ModalDriver step while the form is up, and
// tells whether those events closed it. The forms are globals set up once in initTestCase, so what
// one test changes on them can carry over to the next; a test that needs a caption or bounds sets
// them itself.
class TestSmallWindows : public QObject {
    Q_OBJECT

    // Shows `form` modally, sends the events, and tells whether it closed.
    bool closesOn(Form* form, const std::function<void()>& events)
    {
        bool stillOpen = false;
        ModalDriver driver;
        // The step has to be registered before ShowModal, which does not return until the form
        // closes. It captures locals by reference, which is sound because they live in this frame
        // until ShowModal is over.
        driver.then([&](QWidget* w) {
            if (w != form)
                return false;
            events();
            // Lets the event loop run for 20 ms, so that a close which is queued rather than
            // immediate still counts.
            QTest::qWait(20);
            // Read before the forced Close below, so that closing the form here is not mistaken
            // for the events having closed it. Without that Close, a key that rightly does nothing
            // would leave ShowModal waiting.
            stillOpen = form->isVisible();
            if (stillOpen)
                form->Close();
            return true;
        });
        form->ShowModal();
        return !stillOpen;
    }

private slots:
    void initTestCase()
    {
        // Set before the forms are made; the centred position expected later is worked out from
        // this 1024 x 768.
        Screen::overrideSize(1024, 768);
        shell::CreateApplicationForms();
    }

    void messageKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc") << int(Qt::Key_Escape) << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("space") << int(Qt::Key_Space) << true;
        QTest::newRow("letter") << int(Qt::Key_A) << false;
        QTest::newRow("digit") << int(Qt::Key_5) << false;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << false;
        QTest::newRow("Left") << int(Qt::Key_Left) << false;
        QTest::newRow("Down") << int(Qt::Key_Down) << false;
    }
    void messageKeys()
    {
        // Keys travel through the table as int and are cast back to Qt::Key when sent.
        QFETCH(int, key);
        QFETCH(bool, closes);
        QCOMPARE(closesOn(FormMessage, [&] { QTest::keyClick(keyTarget(FormMessage), Qt::Key(key)); }),
                 closes);
    }

    void messageOkClickAndText()
    {
        // Each \r must come out as a \n, so the pair makes one blank line between the two parts.
        FormMessage->Label1->SetCaption(QStringLiteral("Mauvaise réponse !\r\rSeconde partie."));
        QCOMPARE(FormMessage->Label1->text(), QStringLiteral("Mauvaise réponse !\n\nSeconde partie."));
        QVERIFY(FormMessage->Label1->wordWrap());
        QCOMPARE(FormMessage->Label1->geometry(), QRect(8, 16, 457, 121));
        QCOMPARE(FormMessage->BitBtn1->geometry(), QRect(200, 144, 75, 25));
        QCOMPARE(FormMessage->BitBtn1->text(), QStringLiteral("OK"));
        // Masked, because a wider policy such as Qt::StrongFocus contains the TabFocus bit and is
        // just as good here.
        QCOMPARE(FormMessage->BitBtn1->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
        QVERIFY(closesOn(FormMessage, [] { QTest::mouseClick(FormMessage->BitBtn1, Qt::LeftButton); }));
    }

    // What the window shows, read from its pixels: each caller's text, as
    // the callers do it (the label's text set, then the window shown).
    void messageShowsEachCallersText()
    {
        const QFontMetrics fm(makeFont(16, true));
        const int line = fm.lineSpacing();
        // Rows and columns of black ink on the teal, in the label's area.
        struct Ink {
            // One entry per logical row, counted from the label's top, whereas left and right are
            // x positions in the window; -1 means no ink was found.
            QList<bool> rows;
            int left = -1, right = -1;
        };
        auto shownText = [&](const QString& caption) {
            FormMessage->Label1->SetCaption(caption);
            Ink ink;
            closesOn(FormMessage, [&] {
                const QImage img = FormMessage->grab().toImage();
                const qreal r = img.devicePixelRatio();
                const QRect label = FormMessage->Label1->geometry();
                for (int y = label.top(); y <= label.bottom(); ++y) {
                    bool any = false;
                    // Samples one device pixel for each logical one, scaling by the image's ratio.
                    // Lightness runs from 0 to 255 and standard teal (0, 128, 128) has 64, so a
                    // limit of 40 takes the black strokes and leaves the ground out.
                    for (int x = label.left(); x <= label.right(); ++x)
                        if (img.pixelColor(int(x * r), int(y * r)).lightness() < 40) {
                            any = true;
                            // The test for -1 is needed: qMin alone would keep the -1 for good.
                            ink.left = ink.left < 0 ? x : qMin(ink.left, x);
                            ink.right = qMax(ink.right, x);
                        }
                    // Added for blank rows too, otherwise an index in rows would no longer be a
                    // distance from the label's top.
                    ink.rows << any;
                }
                QTest::keyClick(keyTarget(FormMessage), Qt::Key_Escape);
            });
            return ink;
        };
        auto inkInLine = [&](const Ink& ink, int n) {
            for (int y = n * line + 2; y < (n + 1) * line - 2 && y < ink.rows.size(); ++y)
                if (ink.rows[y])
                    return true;
            return false;
        };
        const int centre = FormMessage->Label1->geometry().center().x();

        const Ink first = shownText(QStringLiteral("Mauvaise réponse !\r\rSeconde partie."));
        QVERIFY(inkInLine(first, 0));
        QVERIFY(!inkInLine(first, 1)); // the blank line
        QVERIFY(inkInLine(first, 2));
        QVERIFY(!inkInLine(first, 3));

        // Shown again with another text, the window shows the new one, and
        // nothing of the old.
        const Ink second = shownText(QStringLiteral("Bravo"));
        QVERIFY(inkInLine(second, 0));
        for (int n = 1; n < 6; ++n)
            QVERIFY2(!inkInLine(second, n), qPrintable(QString::number(n)));
        const int width = second.right - second.left + 1;
        // The advance includes the small blank margins of the outer letters, which ink does not
        // fill, hence the tolerance.
        QVERIFY2(qAbs(width - fm.horizontalAdvance(QStringLiteral("Bravo"))) <= 3, qPrintable(QString::number(width)));
        QVERIFY(qAbs((second.left + second.right) / 2 - centre) <= 2);
    }

    // Where the message window goes when its caller names what it must
    // leave in sight: above or below that, on the side with more room;
    // beside it when neither has room; on the screen always; centred again
    // at the next showing without a name.
    void messageClearOf_data()
    {
        // The expected corners keep 8 pixels between the window and its subject. In the first row
        // the subject ends at 156 + 105 = 261, which gives a top of 269.
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("beside");
        QTest::addColumn<QRect>("subject");
        QTest::addColumn<QPoint>("corner");
        const QRect xga(0, 0, 1024, 768), window(192, 154, 640, 460);
        // 469 x 180, centred across the window: left 277.
        QTest::newRow("a row at the top: below it") << xga << window << QRect(424, 156, 400, 105) << QPoint(277, 269);
        // 490 - 8 - 180 = 302.
        QTest::newRow("a row at the bottom: above it") << xga << window << QRect(424, 490, 400, 98) << QPoint(277, 302);
        // There are 320 pixels above the subject and 768 - 480 = 288 below, so it goes above: 320
        // - 8 - 180 = 132.
        QTest::newRow("in the middle, more room above") << xga << window << QRect(400, 320, 430, 160)
                                                        << QPoint(277, 132);
        // Only 100 pixels remain above and below, too few for 180. On the left, 520 - 8 - 469 =
        // 43.
        QTest::newRow("no room above nor below: beside it, left")
            << QRect(0, 0, 1024, 400) << window << QRect(520, 100, 300, 200) << QPoint(43, 109);
        // The left has only 100 pixels for a width of 469, so the window starts at 100 + 300 + 8 =
        // 408.
        QTest::newRow("no room but on the right") << QRect(0, 0, 1024, 400) << window << QRect(100, 100, 300, 200)
                                                  << QPoint(408, 109);
        // At the bottom, top 300 - 180 = 120, the window hides 120 rows of the subject (120 to
        // 239); at the top of the screen it would hide 140 (40 to 179).
        QTest::newRow("no room anywhere: on the screen, covering least")
            << QRect(0, 0, 800, 300) << QRect(0, 0, 800, 300) << QRect(100, 40, 600, 200) << QPoint(165, 120);
        // The subject itself runs past the screen, to 900, but the space above it is ample: 700 -
        // 8 - 180 = 512.
        QTest::newRow("off the screen's bottom: kept on it") << xga << window << QRect(424, 700, 400, 200)
                                                             << QPoint(277, 512);
    }
    void messageClearOf()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, beside);
        QFETCH(QRect, subject);
        QFETCH(QPoint, corner);
        const QPoint at = message::placeClearOf(QSize(469, 180), screen, beside, subject);
        QCOMPARE(at, corner);
        QVERIFY(screen.contains(QRect(at, QSize(469, 180))));
    }
    void messageCentredAgainAfterAPlacedShowing()
    {
        QRect placed, centred;
        ModalDriver driver;
        driver.then([&](QWidget* w) {
            if (w != FormMessage)
                return false;
            placed = FormMessage->frameGeometry();
            FormMessage->Close();
            return true;
        });
        // There is more room below this subject (768 - 400 = 368) than above it (300), so the top
        // expected is 400 + 8 = 408.
        FormMessage->SetClearOf(QRect(100, 300, 800, 100), QRect(192, 154, 640, 460));
        FormMessage->ShowModal();
        driver.then([&](QWidget* w) {
            if (w != FormMessage)
                return false;
            centred = FormMessage->frameGeometry();
            FormMessage->Close();
            return true;
        });
        FormMessage->ShowModal();
        QCOMPARE(placed.topLeft(), QPoint(277, 408));
        // Gives (277, 294). The left is 277 in both showings, so it is the top, 294 against 408,
        // that proves the earlier placement was dropped.
        QCOMPARE(centred.topLeft(), QPoint((1024 - 469) / 2, (768 - 180) / 2));
    }

    void bannerKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        // Only the plain space bar closes the banner; unlike the message window, it ignores Enter
        // and Esc.
        QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("Shift+space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << false;
        QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
        QTest::newRow("letter") << int(Qt::Key_X) << int(Qt::NoModifier) << false;
    }
    void bannerKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        QCOMPARE(closesOn(FormEspace, [&] {
                     QTest::keyClick(whenActive(FormEspace), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
                 }),
                 closes);
    }

    void bannerTakesItsCallersBoundsAndClosesOnAClick()
    {
        FormEspace->SetBounds(196, 470, 632, 102);
        QCOMPARE(QRect(FormEspace->Left(), FormEspace->Top(), FormEspace->Width(), FormEspace->Height()),
                 QRect(196, 470, 632, 102));
        QCOMPARE(FormEspace->Label1->geometry(), QRect(0, 0, 632, 102));
        QCOMPARE(FormEspace->Label1->text(), QStringLiteral("APPUYER SUR LA BARRE D'ESPACEMENT POUR CONTINUER"));
        QCOMPARE(FormEspace->Label1->alignment(), Qt::AlignHCenter | Qt::AlignTop);
        // The point (600, 90) is near the lower right corner of the 632 x 102 label, so the click
        // must work across the banner and not just at its top centre, where the text is aligned.
        QVERIFY(closesOn(FormEspace, [] { QTest::mouseClick(FormEspace->Label1, Qt::LeftButton, {}, QPoint(600, 90)); }));
        // It keeps those bounds for its next showing.
        QCOMPARE(FormEspace->Width(), 632);
    }
};

// Supplies main, which runs the private slots as tests, initTestCase first; closesOn is no slot
// and is left out.
QTEST_MAIN(TestSmallWindows)
#include "tst_smallwindows.moc"
