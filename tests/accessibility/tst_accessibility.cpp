// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader and a keyboard user get: every focusable control,
// reached with Tab, has a French name and shows its focus; every control
// with a hint has it as its description; each drawing is told in words,
// read through QAccessible at each step of a run driven by real keys.
#include "common/uespace.h"
#include "common/umessa.h"
#include "complementarity/ucompl.h"
#include "shell/Noir.h"
#include "shell/startup.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/ucode.h"

#include "platform/widgets/application.h"
#include "platform/system/screen.h"
#include "support/whileshown.h"
#include "support/keyboard.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabBar>
#include <QtTest>

using namespace ui;

namespace {

QString accessibleText(QObject* o, QAccessible::Text t)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(o);
    return i ? i->text(t) : QString();
}
QString nameOf(QObject* o) { return accessibleText(o, QAccessible::Name); }
// What the window's drawing shows, as a screen reader reads it.
QString scene(Form* f) { return accessibleText(f->client(), QAccessible::Description); }

QWidget* focused() { return QApplication::focusWidget(); }

// A key as the pupil types it: to the focused control, or to the window.
void key(Form* f, int k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(keyTarget(f), Qt::Key(k), m);
}

// Runs `answer` on each modal window of the given class shown while the
// object lives (the pause banner, the message window).
class Answer : public QObject {
public:
    Answer(Form* which, std::function<void()> answer) : which_(which), answer_(std::move(answer))
    {
        timer_.setInterval(10);
        connect(&timer_, &QTimer::timeout, this, [this] {
            if (QApplication::activeModalWidget() == which_ && which_->isVisible() && which_->isActiveWindow())
                answer_();
        });
        timer_.start();
    }

private:
    Form* which_;
    std::function<void()> answer_;
    QTimer timer_;
};

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Screen::overrideSize(1024, 768);
        shell::CreateApplicationForms();
        FormNoir->show();
        FormNoir->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(FormNoir));
    }

    // "Légende" and "A propos" close by keys: the close button has the
    // keyboard, shows it, and Esc, the space bar, F or Alt+F (which the
    // disabled "Fichier" menu shares) close the panel; the keyboard goes
    // back to the entry.
    void panelsCloseByKeys_data()
    {
        QTest::addColumn<Form*>("form");
        QTest::addColumn<bool>("legend");
        QTest::addColumn<int>("closeKey");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("translation legend, Esc") << static_cast<Form*>(FormTrad) << true << int(Qt::Key_Escape) << 0;
        QTest::newRow("translation legend, Alt+F") << static_cast<Form*>(FormTrad) << true << int(Qt::Key_F)
                                                   << int(Qt::AltModifier);
        QTest::newRow("translation about, space") << static_cast<Form*>(FormTrad) << false << int(Qt::Key_Space) << 0;
        QTest::newRow("transcription about, Esc") << static_cast<Form*>(FormTrans) << false << int(Qt::Key_Escape) << 0;
        QTest::newRow("transcription about, F") << static_cast<Form*>(FormTrans) << false << int(Qt::Key_F) << 0;
    }
    void panelsCloseByKeys()
    {
        QFETCH(Form*, form);
        QFETCH(bool, legend);
        QFETCH(int, closeKey);
        QFETCH(int, modifiers);
        FormTrans->Tag = 1;
        whileShown(form, [&] {
            QWidget* entry = form == FormTrad ? static_cast<QWidget*>(FormTrad->EditSeq) : FormTrans->EditSeq;
            QWidget* panel = form == FormTrad ? (legend ? static_cast<QWidget*>(FormTrad->PanelLegende) : FormTrad->PanelAbout)
                                              : FormTrans->PanelAbout;
            QWidget* close = form == FormTrad
                                 ? (legend ? static_cast<QWidget*>(FormTrad->ButFermerLegende) : FormTrad->ButFermerAbout)
                                 : FormTrans->ButFermerAbout;
            QTRY_COMPARE(focused(), entry);
            // F1 opens the legend; "A propos" is a speed button, which takes
            // no keyboard: a click.
            if (legend)
                key(form, Qt::Key_F1);
            else
                QTest::mouseClick(form == FormTrad ? FormTrad->ButAbout : FormTrans->ButAbout, Qt::LeftButton);
            QVERIFY(panel->isVisible());
            QCOMPARE(focused(), close);
            const QImage with = close->grab().toImage();
            close->clearFocus();
            const QImage without = close->grab().toImage();
            close->setFocus();
            QVERIFY2(with != without, "the close button does not show the focus");
            key(form, closeKey, Qt::KeyboardModifiers(modifiers));
            QTRY_VERIFY(!panel->isVisible());
            QCOMPARE(focused(), entry);
        });
    }

    // Tab from the first focus round the window: each control reached has
    // a name, and looks different while it has the focus.
    void tabWalk_data()
    {
        QTest::addColumn<Form*>("form");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("main menu") << static_cast<Form*>(FormNoir)
                                   << QStringList{"1 - Structure des acides nucléiques", "3 - Transcription (commencer par le brin codant)",
                                                  "4 - Traduction", "Quitter", "2 - Complémentarité des bases",
                                                  "3' - Transcription (commencer par le brin transcrit)"};
        QTest::newRow("translation") << static_cast<Form*>(FormTrad) << QStringList{"Séquence de l'ARNm"};
        QTest::newRow("transcription") << static_cast<Form*>(FormTrans)
                                       << QStringList{"1) Saisir la séquence du brin codant de l'ADN :"};
        QTest::newRow("question") << static_cast<Form*>(FormQuestion)
                                  << QStringList{"Acide aminé (nom abrégé en 3 lettres)", "OK", "Code génétique", "Annuler"};
        QTest::newRow("pairing") << static_cast<Form*>(FormCompl)
                                 << QStringList{"Base à placer : Thymine", "Quitter"};
        QTest::newRow("message") << static_cast<Form*>(FormMessage) << QStringList{"OK"};
        QTest::newRow("genetic code") << static_cast<Form*>(FormCode) << QStringList{"Fermer cette fenêtre"};
        // The row of tabs (named by the page shown) and the page's hot spot.
        QTest::newRow("structure viewer: the tabs and the hot spot")
            << static_cast<Form*>(FormStruct) << QStringList{"Structure d'un nucléotide", "Petite double hélice"};
        QTest::newRow("pause banner: nothing takes the focus") << static_cast<Form*>(FormEspace) << QStringList{};
    }
    void tabWalk()
    {
        QFETCH(Form*, form);
        QFETCH(QStringList, names);
        FormTrans->Tag = 1;
        const auto walk = [&] {
            QStringList reached;
            QList<QWidget*> seen;
            if (!focused() || focused()->window() != form)
                key(form, Qt::Key_Tab);
            while (focused() && focused()->window() == form && !seen.contains(focused()) && seen.size() < 20) {
                QWidget* w = focused();
                seen << w;
                reached << nameOf(w);
                // The focus shows: the control is drawn otherwise without it.
                const QImage with = w->grab().toImage();
                w->clearFocus();
                QApplication::processEvents();
                const QImage without = w->grab().toImage();
                w->setFocus(Qt::TabFocusReason);
                QVERIFY2(with != without, qPrintable(nameOf(w) + QLatin1String(": the focus does not show")));
                key(form, Qt::Key_Tab);
            }
            QCOMPARE(reached, names);
        };
        if (form == FormNoir) {
            FormNoir->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(FormNoir));
            walk();
        } else {
            whileShown(form, walk);
        }
    }

    // Every button, entry, picture and hot spot of every window has a name;
    // a control with a hint has it as its description.
    void everyControlNamed_data()
    {
        QTest::addColumn<Form*>("form");
        for (Form* f : Application::forms())
            QTest::newRow(qPrintable(f->objectName().isEmpty() ? f->Caption() + QLatin1String(" ") : f->objectName()))
                << f;
    }
    void everyControlNamed()
    {
        QFETCH(Form*, form);
        // Pictures the drawings copy from, never shown.
        const QList<QWidget*> scratch = {FormTrad->ImageAUCG, FormTrad->ImageR, FormTrad->ImageRiboDissoc,
                                         FormStruct->ImageT};
        int checked = 0;
        for (QWidget* w : form->findChildren<QWidget*>()) {
            // The menu bar's and the tabs' own scroll buttons are Qt's.
            if (qobject_cast<QMenuBar*>(w->parentWidget()) || qobject_cast<QTabBar*>(w->parentWidget()))
                continue;
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                                 || dynamic_cast<ui::Image*>(w) || !w->toolTip().isEmpty();
            if (!control || scratch.contains(w))
                continue;
            ++checked;
            const QString where = QStringLiteral("%1 in %2").arg(QLatin1String(w->metaObject()->className()),
                                                                 form->Caption());
            QVERIFY2(!nameOf(w).trimmed().isEmpty(), qPrintable(where + QLatin1String(" has no name")));
            QVERIFY2(!nameOf(w).contains(QLatin1Char('&')), qPrintable(nameOf(w)));
            if (!w->toolTip().isEmpty())
                QCOMPARE(accessibleText(w, QAccessible::Description), w->toolTip());
        }
        if (form != FormEspace)
            QVERIFY(checked > 0);
    }

    void mainMenuScene()
    {
        QVERIFY(scene(FormNoir).startsWith(QStringLiteral("Menu principal sur fond bleu marine")));
        QCOMPARE(nameOf(FormNoir->Image1), QStringLiteral("Icône du programme"));
    }

    // A translation in automatic mode, by keys only, the drawing read after
    // each key.
    void translationScene()
    {
        QStringList seen;
        whileShown(FormTrad, [&] {
            if (FormTrad->Etat.exercice)
                QTest::mouseClick(FormTrad->ButXX, Qt::LeftButton);
            QVERIFY(!FormTrad->Etat.exercice);
            key(FormTrad, Qt::Key_N, Qt::ControlModifier);
            seen << scene(FormTrad);
            QTest::keyClicks(keyTarget(FormTrad), QStringLiteral("AUGGCUUACUAA"));
            for (int k : {Qt::Key_Return, Qt::Key_I, Qt::Key_E, Qt::Key_E, Qt::Key_E, Qt::Key_T}) {
                key(FormTrad, k);
                seen << scene(FormTrad);
            }
            QTest::mouseClick(FormTrad->ButX, Qt::LeftButton);
        });
        const QString arn = QStringLiteral("ARNm de 12 nucléotides, de 5\u2032 vers 3\u2032 : AUG GCU UAC UAA. ");
        const QStringList expected = {
            QStringLiteral("Aucun ARNm n'est dessiné."),
            arn + QStringLiteral("Les deux sous-unités du ribosome sont séparées, avant le premier codon."),
            arn + QStringLiteral("Ribosome sur le codon 1 (AUG) ; chaîne : Met."),
            arn + QStringLiteral("Ribosome sur le codon 2 (GCU) ; chaîne : Met-Ala."),
            arn + QStringLiteral("Ribosome sur le codon 3 (UAC) ; chaîne : Met-Ala-Tyr."),
            arn + QStringLiteral("Ribosome sur le codon 4 (UAA), un codon stop ; chaîne : Met-Ala-Tyr."),
            arn + QStringLiteral("Les deux sous-unités du ribosome se sont séparées de l'ARNm après le codon 4 (UAA), "
                                 "un codon stop ; polypeptide libéré : Met-Ala-Tyr."),
        };
        QCOMPARE(seen, expected);
    }

    // A transcription from the coding strand, typed and confirmed with
    // Enter; the drawing read at each pause and at the end.
    void transcriptionScene()
    {
        QStringList seen;
        Answer pauses(FormEspace, [&] {
            seen << scene(FormTrans);
            QTest::keyClick(FormEspace, Qt::Key_Space);
        });
        FormTrans->Tag = 1;
        whileShown(FormTrans, [&] {
            seen << scene(FormTrans);
            QTest::keyClicks(keyTarget(FormTrans), QStringLiteral("ATGGCTTAC"));
            key(FormTrans, Qt::Key_Return);
            seen << scene(FormTrans);
            QTest::keyClicks(keyTarget(FormTrans), QStringLiteral("TACCGAATG"));
            key(FormTrans, Qt::Key_Return);
            QTRY_COMPARE(transcription::Etape(FormTrans->LabelTermine->Caption()), 3);
            QTRY_VERIFY(FormTrans->EditSeq->hasFocus());
            QTest::keyClicks(keyTarget(FormTrans), QStringLiteral("AUGGCUUAC"));
            key(FormTrans, Qt::Key_Return);
            QTRY_COMPARE(transcription::Etape(FormTrans->LabelTermine->Caption()), 0);
            seen << scene(FormTrans);
        });
        const QString deux = QStringLiteral("Brin non transcrit (codant) : ATGGCTTAC ; brin transcrit (non codant) : "
                                            "TACCGAATG. ");
        const QStringList expected = {
            QStringLiteral("Étape 1 sur 3. Aucun brin n'est dessiné."),
            QStringLiteral("Étape 2 sur 3. Brin non transcrit (codant) : ATGGCTTAC."),
            QStringLiteral("Étape 2 sur 3. ") + deux + QStringLiteral("Les deux brins sont appariés."),
            QStringLiteral("Étape 3 sur 3. ") + deux + QStringLiteral("Les deux brins sont écartés par l'ARN polymérase."),
            QStringLiteral("Étape 3 sur 3. ") + deux
                + QStringLiteral("Les deux brins sont écartés par l'ARN polymérase. ARN messager le long du brin "
                                 "transcrit : AUGGCUUAC."),
            QStringLiteral("Étape 3 sur 3. ") + deux
                + QStringLiteral("Les deux brins sont écartés par l'ARN polymérase. ARN messager détaché de l'ADN : "
                                 "AUGGCUUAC."),
            QStringLiteral("Étape 3 sur 3. ") + deux + QStringLiteral("Les deux brins sont appariés."),
            QStringLiteral("Transcription terminée. ") + deux + QStringLiteral("Les deux brins sont appariés."),
        };
        QCOMPARE(seen, expected);
        // The entry is named by the prompt of its stage.
        QCOMPARE(nameOf(FormTrans->EditSeq).trimmed(), QStringLiteral("Séquence de l'ARN m :"));
    }

    // The pairing exercise from the keyboard: the description follows the
    // loose base and the bases placed.
    void pairingScene()
    {
        QStringList seen;
        QStringList messages;
        Answer replies(FormMessage, [&] {
            messages << FormMessage->Label1->Caption();
            QTest::keyClick(keyTarget(FormMessage), Qt::Key_Escape);
        });
        const QString fixed = QStringLiteral("Bases fixes, de haut en bas : adénine, thymine, guanine, cytosine. ");
        whileShown(FormCompl, [&] {
            seen << scene(FormCompl);
            key(FormCompl, Qt::Key_Right, Qt::ShiftModifier); // to the drop column
            seen << scene(FormCompl);
            for (int i = 0; i < 8; ++i)
                key(FormCompl, Qt::Key_Down); // 32 px low
            seen << scene(FormCompl);
            key(FormCompl, Qt::Key_Up, Qt::ShiftModifier); // exactly in front of row 1
            seen << scene(FormCompl);
            key(FormCompl, Qt::Key_Return); // thymine in its place
            seen << scene(FormCompl);
            key(FormCompl, Qt::Key_Right, Qt::ShiftModifier);
            key(FormCompl, Qt::Key_Space); // adenine against adenine, row 1
            seen << scene(FormCompl);
        });
        QCOMPARE(messages.size(), 1);
        const QString thymine = fixed + QStringLiteral("Aucune base placée. Base à placer (1 sur 4) : Thymine, ");
        const QString adenine =
            fixed + QStringLiteral("Bases placées : thymine face à l'adénine. Base à placer (2 sur 4) : Adénine, ");
        const QStringList expected = {
            thymine + QStringLiteral("en (8, 8), exactement en face de la ligne 1 (adénine) ; à pousser plus à droite "
                                     "pour la déposer."),
            thymine + QStringLiteral("en (232, 8), exactement en face de la ligne 1 (adénine) ; peut être déposée."),
            thymine + QStringLiteral("en (232, 40), à la hauteur de la ligne 1 (adénine), trop basse ; à monter pour "
                                     "être exactement en face."),
            thymine + QStringLiteral("en (232, 2), exactement en face de la ligne 1 (adénine) ; peut être déposée."),
            adenine + QStringLiteral("en (4, 4), exactement en face de la ligne 1 (adénine) ; à pousser plus à droite "
                                     "pour la déposer."),
            adenine + QStringLiteral("en (8, 8), exactement en face de la ligne 1 (adénine) ; à pousser plus à droite "
                                     "pour la déposer."),
        };
        QCOMPARE(seen, expected);
    }

    // The pages of the structure viewer, turned with Ctrl+Page down.
    void structureScene()
    {
        QStringList seen;
        FormStruct->Tab->SetPageIndex(0);
        whileShown(FormStruct, [&] {
            for (int i = 0; i < 4; ++i) {
                seen << scene(FormStruct).section(QLatin1Char(':'), 0, 0);
                key(FormStruct, Qt::Key_PageDown, Qt::ControlModifier);
            }
            key(FormStruct, Qt::Key_PageUp, Qt::ControlModifier);
            seen << scene(FormStruct).section(QLatin1Char(':'), 0, 0);
        });
        const QStringList expected = {
            QStringLiteral("Page 1 sur 3, « Structure d'un nucléotide » "),
            QStringLiteral("Page 2 sur 3, « La double hélice d'ADN » "),
            QStringLiteral("Page 3 sur 3, « Complémentarité des bases » "),
            QStringLiteral("Page 1 sur 3, « Structure d'un nucléotide » "),
            QStringLiteral("Page 1 sur 3, « Structure d'un nucléotide » "),
        };
        QCOMPARE(seen, expected);
        QCOMPARE(FormStruct->Tab->PageIndex(), 0);
    }

    // The genetic code picture is also given as text.
    void geneticCodeTold()
    {
        const QString code = accessibleText(FormCode->Image1, QAccessible::Description);
        QVERIFY(code.contains(QStringLiteral("Phe : UUU, UUC ;")));
        QVERIFY(code.contains(QStringLiteral("Met : AUG ;")));
        QVERIFY(code.contains(QStringLiteral("STOP (non-sens) : UAA, UAG, UGA")));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
