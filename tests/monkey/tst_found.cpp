// SPDX-License-Identifier: GPL-3.0-or-later
// Faults the random pupil found, each replayed with the few events that
// show it.
#include "shell/startup.h"
#include "common/uespace.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"

#include "platform/system/screen.h"
#include "support/modalhelper.h"

#include <QMessageBox>
#include <QtTest>

using namespace ui;

namespace {

// The keyboard focus is nowhere, or in a control the pupil can see: the
// application's, and the window's own (which gets the keys whenever the
// window is active).
bool focusSeen(QWidget* window)
{
    QWidget* fw = QApplication::focusWidget();
    QWidget* own = window->focusWidget();
    return (!fw || fw->isVisible()) && (!own || own->isVisible());
}

// Types into the focused control of `window` once it is active again (a
// pause that has just closed gives it back the keyboard).
void typeAndEnter(QWidget* window, const QString& text)
{
    QTest::qWaitForWindowActive(window);
    QTest::keyClicks(window->focusWidget() ? window->focusWidget() : window, text);
    QTest::keyClick(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Return);
}

// Keys go to the window's focused control, else to the window itself.
QWidget* keyTarget(QWidget* window)
{
    return window->focusWidget() ? window->focusWidget() : window;
}

void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(keyTarget(window), key, mods);
}

} // namespace

class TestFound : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Screen::overrideSize(1024, 768);
        shell::CreateApplicationForms();
    }

    // Once a sequence is accepted the entry is disabled; the about panel
    // took the keyboard when it opened and kept it, hidden, when it closed.
    void translationAboutPanelOverADisabledEntry()
    {
        bool seen = false, disabled = false, active = false;
        ModalDriver driver;
        driver.then([&](QWidget* w) {
            if (w != FormTrad)
                return false;
            active = QTest::qWaitForWindowActive(FormTrad);
            FormTrad->Nouvelle1Click();
            typeAndEnter(FormTrad, QStringLiteral("AUGGCUUAA"));
            disabled = !FormTrad->EditSeq->isEnabled();
            QTest::mouseClick(FormTrad->ButAbout, Qt::LeftButton);
            QTest::mouseClick(FormTrad->ButFermerAbout, Qt::LeftButton);
            seen = focusSeen(FormTrad);
            FormTrad->Close();
            return true;
        });
        FormTrad->ShowModal();
        QVERIFY(active);
        QVERIFY(disabled);
        QVERIFY(seen);
    }

    // The same with the legend panel.
    void translationLegendPanelOverADisabledEntry()
    {
        bool seen = false, active = false, shown = false;
        QVERIFY(!FormTrad->EditSeq->isEnabled());
        ModalDriver driver;
        driver.then([&](QWidget* w) {
            if (w != FormTrad)
                return false;
            active = QTest::qWaitForWindowActive(FormTrad);
            QTest::keyClick(FormTrad, Qt::Key_F1);
            shown = FormTrad->PanelLegende->isVisible();
            QTest::mouseClick(FormTrad->ButFermerLegende, Qt::LeftButton);
            seen = focusSeen(FormTrad);
            FormTrad->Close();
            return true;
        });
        FormTrad->ShowModal();
        QVERIFY(active);
        QVERIFY(shown);
        QVERIFY(seen);
    }

    // Alt+S, the access letter of "Saisie terminée", clicked the button a
    // tenth of a second later.  Enter, I and the first answer fitted in that
    // time: the late click then accepted the sequence again in the middle of
    // the elongation's question, and the elongation went on from phase
    // Initiation.  The access letter now acts at the key press.
    void accessLetterActsAtOnce()
    {
        QVERIFY(FormTrad->Etat.exercice);
        trad::Phase afterAltS = trad::Phase::Saisie;
        bool active = false, activeAgain = false, remark = false;
        QStringList asked;
        // The questions open inside the first driver's action: a second
        // driver (its own timer) answers them.
        ModalDriver answers;
        const auto answer = [&](const QString& text, int waitMs) {
            answers.then([&, text, waitMs](QWidget* w) {
                if (w != FormQuestion)
                    return false;
                asked << FormQuestion->LabelCodon->Caption();
                QTest::qWait(waitMs);
                remark = remark || qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QTest::keyClicks(keyTarget(FormQuestion), text);
                press(FormQuestion, Qt::Key_Return);
                return true;
            });
        };
        ModalDriver driver;
        driver.then([&](QWidget* w) {
            if (w != FormTrad)
                return false;
            active = QTest::qWaitForWindowActive(FormTrad);
            press(FormTrad, Qt::Key_N, Qt::ControlModifier);
            QTest::keyClicks(keyTarget(FormTrad), QStringLiteral("AUGAAACUUUGA"));
            press(FormTrad, Qt::Key_S, Qt::AltModifier);
            afterAltS = FormTrad->Etat.phase;
            press(FormTrad, Qt::Key_Return);
            // Each answer is queued just before its question opens: a driver
            // polling while the translation window is the modal one would
            // spend it there.
            answer(QStringLiteral("Met"), 0);
            press(FormTrad, Qt::Key_I);
            activeAgain = QTest::qWaitForWindowActive(FormTrad);
            // The wait covers the tenth of a second the late click waited for.
            answer(QStringLiteral("Lys"), 150);
            press(FormTrad, Qt::Key_E);
            FormTrad->Close();
            return true;
        });
        FormTrad->ShowModal();
        QVERIFY(active);
        QVERIFY(activeAgain);
        QCOMPARE(afterAltS, trad::Phase::Initiation);
        QCOMPARE(asked.size(), 2);
        QVERIFY(!remark);
        QCOMPARE(FormTrad->Etat.SeqARNm, QStringLiteral("AUGAAACUUUGA"));
        QCOMPARE(FormTrad->Etat.phase, trad::Phase::Elongation);
        QCOMPARE(FormTrad->Etat.CodonCourant, 2);
    }

    // A finished transcription disables its entry; the about panel opened
    // and closed then must not keep the keyboard.
    void transcriptionAboutPanelAfterTheEnd()
    {
        // The space bar at each pause, as soon as the banner is up.
        int pauses = 0;
        QTimer spaceBar;
        spaceBar.setInterval(10);
        connect(&spaceBar, &QTimer::timeout, this, [&pauses] {
            if (QApplication::activeModalWidget() == FormEspace && FormEspace->isActiveWindow()) {
                ++pauses;
                QTest::keyClick(FormEspace, Qt::Key_Space);
            }
        });
        spaceBar.start();
        bool seen = false, finished = false, active = false;
        ModalDriver driver;
        driver.then([&](QWidget* w) {
            if (w != FormTrans)
                return false;
            active = QTest::qWaitForWindowActive(FormTrans);
            typeAndEnter(FormTrans, QStringLiteral("ATGGCTTACGAA"));
            typeAndEnter(FormTrans, QStringLiteral("TACCGAATGCTT"));
            typeAndEnter(FormTrans, QStringLiteral("AUGGCUUACGAA"));
            finished = !FormTrans->EditSeq->isEnabled() && !FormTrans->Etat().ARNm.isEmpty();
            QTest::qWaitForWindowActive(FormTrans);
            QTest::mouseClick(FormTrans->ButAbout, Qt::LeftButton);
            QTest::mouseClick(FormTrans->ButFermerAbout, Qt::LeftButton);
            seen = focusSeen(FormTrans);
            FormTrans->Close();
            return true;
        });
        FormTrans->Tag = 1;
        FormTrans->ShowModal();
        QVERIFY(active);
        QCOMPARE(pauses, 5);
        QVERIFY(finished);
        QVERIFY(seen);
    }
};

QTEST_MAIN(TestFound)
#include "tst_found.moc"
