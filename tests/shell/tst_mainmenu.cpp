// SPDX-License-Identifier: GPL-3.0-or-later
// The main menu: layout, keys, focus order and the hand-off of the mRNA,
// driven through the real windows.
#include "shell/Noir.h"
#include "shell/startup.h"

#include "complementarity/ucompl.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Utrad.h"

#include "platform/widgets/application.h"
#include "platform/system/screen.h"
#include "support/modalhelper.h"
#include "support/keyboard.h"

#include <QtTest>

using namespace ui;

// Drives the main menu by keys and by direct calls to its click handlers, and checks which window
// opens and what it leaves behind. The windows are global and created once, so text, tags and
// focus left by one test are met by the next. A modal window holds up the call that opened it, so
// the helpers queue a ModalDriver callback beforehand, which inspects the window and closes it. Qt
// Test runs the slots in the order declared; the quit test comes last because it ends the event
// loop and leaves the menu hidden.
class TestMainMenu : public QObject {
    Q_OBJECT

    // Opens the transcription window with the main menu's handler; while it
    // is open, its hand-off field is given `text`.
    void transcribe(int button, const QString& text)
    {
        // Queued before the click, since the click handler returns only after the transcription
        // window has closed.
        ModalDriver driver;
        driver.then([&](QWidget* w) {
            if (w != FormTrans)
                return false;
            // The text goes in before the close: handOff reads ARNmTransmis as soon as this helper
            // returns.
            FormTrans->Edit1->SetText(text);
            FormTrans->Close();
            return true;
        });
        if (button == 2)
            FormNoir->Button2Click();
        else
            FormNoir->Button5Click();
        // A failed QCOMPARE returns from this helper only; the test is marked as failed, but the
        // calling slot goes on.
        QCOMPARE(driver.handled(), 1);
    }

    // Opens the translation window; returns the entry's text as it was shown.
    QString openTranslation()
    {
        ModalDriver driver;
        QString shown;
        driver.then([&](QWidget* w) {
            if (w != FormTrad)
                return false;
            // Copied while the window is open, before anything the close may do. An empty entry
            // compares equal to QString(), as handOff relies on.
            shown = FormTrad->EditSeq->Text();
            FormTrad->Close();
            return true;
        });
        FormNoir->Button3Click();
        return shown;
    }

    // Which window a key opens from the main menu, and whether the panel was
    // shown meanwhile.
    void pressKey(int key, Qt::KeyboardModifiers mods, QWidget*& opened, bool* panelShown = nullptr)
    {
        ModalDriver driver;
        // Cleared first, so that a window found by an earlier call cannot pass for the result of
        // this one.
        opened = nullptr;
        driver.then([&](QWidget* w) {
            opened = w;
            // Read before the Close below, as the menu shows its panel again once the window is
            // gone.
            if (panelShown)
                *panelShown = FormNoir->Panel1->isVisible();
            static_cast<Form*>(w)->Close();
            return true;
        });
        // The key goes where the pupil's key would: to the focused button.
        QWidget* target = keyTarget(FormNoir);
        QTest::keyClick(target, Qt::Key(key), mods);
        // Waits until the callback has run, then until the menu is the active window again;
        // without the second wait the next key could be sent while focus is still changing hands.
        QTRY_VERIFY_WITH_TIMEOUT(driver.pending() == 0, 2000);
        QTRY_VERIFY(QApplication::activeWindow() == FormNoir);
    }

private slots:
    void initTestCase()
    {
        // The size is fixed before the windows are created, because layout expects a background of
        // exactly 1024 by 768.
        Screen::overrideSize(1024, 768);
        shell::CreateApplicationForms();
        FormNoir->show();
        FormNoir->activateWindow();
        // Focus checks need an active window: QApplication::focusWidget() is null while none of
        // the program's windows has the focus.
        QVERIFY(QTest::qWaitForWindowActive(FormNoir));
    }

    // Runs straight after the set-up, so the focus on Button1 is the one the menu starts with, not
    // one left by a key.
    void layout()
    {
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(FormNoir->Button1));
        QCOMPARE(FormNoir->Panel1->pos(), QPoint(323, 187));
        QCOMPARE(FormNoir->Panel1->size(), QSize(377, 393));
        QCOMPARE(FormNoir->Image3->geometry(), QRect(0, 0, 1024, 768));
        QCOMPARE(FormNoir->Label1->text(), QStringLiteral("Transcription et traduction de l'ADN"));
        QCOMPARE(FormNoir->Image1->geometry(), QRect(8, 8, 32, 32));
        QCOMPARE(FormNoir->Image2->geometry(), QRect(328, 8, 32, 32));
        QVERIFY(!FormNoir->Image1->Picture().isNull());
        // The title stays on one line, centred in the panel.
        const int centre = FormNoir->Label1->x() + FormNoir->Label1->width() / 2;
        // Accepts a centre from 182 to 186, which leaves room for the halving of an odd width: x =
        // 100 and width = 169 give 100 + 84 = 184.
        QVERIFY(qAbs(centre - 184) <= 2);
        QVERIFY(FormNoir->Label1->height() < 30);
    }

    // Rows run from top to bottom, 48 pixels apart, with 64 before the last (280 to 344). The
    // letter after & is the accelerator, so the second transcription button answers to the
    // apostrophe and not to a second 3.
    void buttons_data()
    {
        QTest::addColumn<Button*>("button");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("top");
        QTest::newRow("Button1") << FormNoir->Button1 << "&1 - Structure des acides nucléiques"
                                 << "Structure des acides nucléiques" << 88;
        QTest::newRow("Button4") << FormNoir->Button4 << "&2 - Complémentarité des bases"
                                 << "Complémentarité des bases" << 136;
        QTest::newRow("Button2") << FormNoir->Button2 << "&3 - Transcription (commencer par le brin codant)"
                                 << "Transcription de l'ADN" << 184;
        QTest::newRow("Button5") << FormNoir->Button5 << "3&' - Transcription (commencer par le brin transcrit)"
                                 << "Transcription de l'ADN" << 232;
        QTest::newRow("Button3") << FormNoir->Button3 << "&4 - Traduction" << "Traduction de l'ARN" << 280;
        QTest::newRow("ButtonQ") << FormNoir->ButtonQ << "&Quitter" << "Quitter ce programme" << 344;
    }
    void buttons()
    {
        QFETCH(Button*, button);
        QFETCH(QString, text);
        QFETCH(QString, hint);
        QFETCH(int, top);
        QCOMPARE(button->text(), text);
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->geometry(), QRect(16, top, 345, 41));
        QCOMPARE(button->cursor().shape(), Qt::UpArrowCursor);
    }

    void backgroundIsDrawnOnActivation()
    {
        FormNoir->FormActivate();
        const QImage& pic = FormNoir->Image3->Picture();
        QCOMPARE(pic.deviceIndependentSize().toSize(), QSize(1024, 768));
        // pixelColor counts device pixels, while the point wanted is in logical ones: at a ratio
        // of 2, (512, 100) is read at (1024, 200).
        const qreal r = pic.devicePixelRatio();
        QCOMPARE(pic.pixelColor(int(512 * r), int(100 * r)), clNavy);
    }

    void focusOrder_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("step");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << 1;
        QTest::newRow("Backtab") << int(Qt::Key_Backtab) << -1;
        QTest::newRow("Down") << int(Qt::Key_Down) << 1;
        QTest::newRow("Right") << int(Qt::Key_Right) << 1;
        QTest::newRow("Up") << int(Qt::Key_Up) << -1;
        QTest::newRow("Left") << int(Qt::Key_Left) << -1;
    }
    void focusOrder()
    {
        QFETCH(int, key);
        QFETCH(int, step);
        // This is not the order on screen: from Button1 at the top, Down goes to Button2, passing
        // over Button4, which lies between them.
        const QList<Button*> order = {FormNoir->Button1, FormNoir->Button2, FormNoir->Button3,
                                      FormNoir->ButtonQ, FormNoir->Button4, FormNoir->Button5};
        QCOMPARE(FormNoir->tabOrder(), order);
        FormNoir->Button1->setFocus();
        QTRY_VERIFY(FormNoir->Button1->hasFocus());
        int i = 0;
        // Seven presses on six buttons go once round and one further, so the wrap is crossed in
        // both directions.
        for (int n = 0; n < 7; ++n) {
            QTest::keyClick(keyTarget(), Qt::Key(key));
            // The + 6 keeps the index from going negative: from 0 with step -1 it gives 5 % 6 = 5,
            // Button5, where -1 % 6 would be -1 in C++.
            i = (i + step + 6) % 6;
            QVERIFY2(order[i]->hasFocus(), qPrintable(QStringLiteral("after %1 presses").arg(n + 1)));
        }
        FormNoir->Button1->setFocus();
    }

    // Five keys, each plain and with Alt, make ten rows. A tag of -1 means that the tag is not
    // checked; 1 and 0 tell the two transcription buttons apart, as both open FormTrans.
    void accelerators_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QWidget*>("opens");
        QTest::addColumn<int>("tag");
        for (int mods : {int(Qt::NoModifier), int(Qt::AltModifier)}) {
            const char* m = mods ? "Alt+" : "";
            QTest::addRow("%s1", m) << int(Qt::Key_1) << mods << static_cast<QWidget*>(FormStruct) << -1;
            QTest::addRow("%s2", m) << int(Qt::Key_2) << mods << static_cast<QWidget*>(FormCompl) << -1;
            QTest::addRow("%s3", m) << int(Qt::Key_3) << mods << static_cast<QWidget*>(FormTrans) << 1;
            QTest::addRow("%sapostrophe", m) << int(Qt::Key_Apostrophe) << mods << static_cast<QWidget*>(FormTrans) << 0;
            QTest::addRow("%s4", m) << int(Qt::Key_4) << mods << static_cast<QWidget*>(FormTrad) << -1;
        }
    }
    void accelerators()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QWidget*, opens);
        QFETCH(int, tag);
        // 7 is neither of the expected tags, so a value left by the row before cannot satisfy the
        // check.
        FormTrans->Tag = 7;
        bool panelShown = false;
        QWidget* opened = nullptr;
        pressKey(key, Qt::KeyboardModifiers(modifiers), opened, &panelShown);
        QCOMPARE(opened, opens);
        if (tag >= 0)
            QCOMPARE(FormTrans->Tag, tag);
        // The panel is hidden only behind the structure viewer and the exercise.
        QCOMPARE(panelShown, opens != FormStruct && opens != FormCompl);
        // Checked after the window has closed, so a panel that was hidden meanwhile must have come
        // back.
        QVERIFY(FormNoir->Panel1->isVisible());
    }

    void structureViewerOpensOnItsFirstPage()
    {
        // Moved off the first page beforehand; otherwise page 0 would prove nothing about the
        // opening.
        FormStruct->Tab->SetPageIndex(2);
        // -1 is no page, so the comparison fails if the callback never runs.
        int page = -1;
        ModalDriver driver;
        driver.then([&](QWidget*) {
            page = FormStruct->Tab->PageIndex();
            FormStruct->Close();
            return true;
        });
        FormNoir->Button1Click();
        QCOMPARE(page, 0);
    }

    // The two keys are tried on different buttons, so each must open the window of the button that
    // has the focus.
    void enterAndSpaceClickTheFocusedButtonEscDoesNothing()
    {
        FormNoir->Button3->setFocus();
        QTRY_VERIFY(FormNoir->Button3->hasFocus());
        QWidget* opened = nullptr;
        pressKey(Qt::Key_Return, Qt::NoModifier, opened);
        QCOMPARE(opened, static_cast<QWidget*>(FormTrad));
        FormNoir->Button4->setFocus();
        QTRY_VERIFY(FormNoir->Button4->hasFocus());
        pressKey(Qt::Key_Space, Qt::NoModifier, opened);
        QCOMPARE(opened, static_cast<QWidget*>(FormCompl));

        QTest::keyClick(whenActive(FormNoir), Qt::Key_Escape);
        QTest::keyClick(keyTarget(FormNoir), Qt::Key_Escape);
        // Nothing is expected to happen, so there is no condition to wait for; the pause gives a
        // delayed close or a new window time to show itself.
        QTest::qWait(50);
        QVERIFY(FormNoir->isVisible());
        QVERIFY(QApplication::activeModalWidget() == nullptr);
    }

    // The hand-off, in the order a class would meet its cases.
    void handOff()
    {
        // Both ends of the hand-off are emptied, since the tests before have opened these windows.
        FormTrad->EditSeq->SetText(QString());
        ARNmTransmis.clear();
        // Before any transcription the entry stays empty.
        QCOMPARE(openTranslation(), QString());

        // A transcription up to its mRNA fills an empty entry.
        transcribe(2, QStringLiteral("AUGGCUUACGAA"));
        QCOMPARE(ARNmTransmis.str(), QStringLiteral("AUGGCUUACGAA"));
        QCOMPARE(openTranslation(), QStringLiteral("AUGGCUUACGAA"));

        // A newer transcription replaces the entry, even over a run under
        // way: the translation window is back at its entry, with the new
        // mRNA to confirm.
        FormTrad->Saisietermine1Click();
        QCOMPARE(FormTrad->Etat.phase, trad::Phase::Initiation);
        transcribe(5, QStringLiteral("AUGUUUUAA"));
        QCOMPARE(openTranslation(), QStringLiteral("AUGUUUUAA"));
        // Still readable after the close, and it shows that the old run was dropped along with its
        // sequence, not just the text replaced.
        QCOMPARE(FormTrad->Etat.phase, trad::Phase::Saisie);
        QVERIFY(FormTrad->Etat.SeqARNm.isEmpty());
        QVERIFY(FormTrad->EditSeq->isEnabled());

        // Handed once: a text the pupil typed since is kept at the next
        // opening.
        FormTrad->EditSeq->SetText(QStringLiteral("AUGCCCUAA"));
        QCOMPARE(openTranslation(), QStringLiteral("AUGCCCUAA"));

        // The pupil empties the entry: the next opening fills it again.
        FormTrad->EditSeq->SetText(QString());
        // The refill comes from ARNmTransmis, which still holds the last transcription; the typed
        // AUGCCCUAA never went into it.
        QCOMPARE(openTranslation(), QStringLiteral("AUGUUUUAA"));

        // A transcription closed before its mRNA step empties the hand-off.
        transcribe(2, QString());
        QVERIFY(ARNmTransmis.isEmpty());
        // The entry is emptied too, so that any text found at the opening could only come from the
        // hand-off.
        FormTrad->EditSeq->SetText(QString());
        QCOMPARE(openTranslation(), QString());

        // A longer text is cut to its first 48 characters.
        const QString longText = QString(60, QLatin1Char('A'));
        // Raised so that the field's own limit does not do the cutting: all 60 letters go in, and
        // the hand-off must drop the last 12.
        FormTrans->Edit1->setMaxLength(32767);
        transcribe(5, longText);
        QCOMPARE(ARNmTransmis.str(), longText.left(48));
    }

    void quitKeyEndsTheProgram_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("q") << int(Qt::NoModifier);
        QTest::newRow("Q") << int(Qt::ShiftModifier);
        QTest::newRow("Alt+Q") << int(Qt::AltModifier);
    }
    void quitKeyEndsTheProgram()
    {
        QFETCH(int, modifiers);
        // The row before left the menu hidden, so it is shown and made active again for each key.
        FormNoir->show();
        FormNoir->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FormNoir));
        // A zero timer fires only once exec() is running its loop; a quit asked for earlier would
        // have no effect, and exec() would then wait for the guard.
        QTimer::singleShot(0, FormNoir, [modifiers] {
            QTest::keyClick(whenActive(FormNoir), Qt::Key_Q, Qt::KeyboardModifiers(modifiers));
        });
        // Should the key not end the program, the loop ends with code 1.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(2000);
        const int code = QApplication::exec();
        guard.stop();
        QCOMPARE(code, 0);
        QVERIFY(!FormNoir->isVisible());
    }
};

// Supplies main() with the QApplication the windows need. The .moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
