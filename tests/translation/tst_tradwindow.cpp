// SPDX-License-Identifier: GPL-3.0-or-later
// The translation window through its handlers, its keys and its dialogs:
// phases and their commands, entry checks, the exercise question, panels,
// the genetic code window and the lock of the mode.
#include "shell/Noir.h"
#include "shell/startup.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Uquest.h"
#include "translation/Utrad.h"
#include "translation/codegenetique.h"
#include "translation/ucode.h"

#include "platform/system/screen.h"
#include "platform/canvas/vectorglyph.h"
#include "support/contextmenu.h"
#include "support/keyboard.h"
#include "showscript.h"
#include "support/whileshown.h"

#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QMessageBox>
#include <QtTest>

using trad::Phase;
namespace textes = trad::textes;

// Phase travels through the data tables as a column type, so addColumn<Phase> and QFETCH(Phase,
// ...) need it known to Qt's meta-type system. The macro has to stand at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(trad::Phase)

namespace {

// Runs the commands of a string: S Saisie terminée, I Initiation,
// E Elongation, T Terminaison, R Relancer, M Modifier, N Nouvelle.
void run(const QString& commands)
{
    // The handlers are called directly, not through the buttons or menu items, so a command runs
    // here even when its button is disabled. A string must therefore follow a legal order itself:
    // "SIEET" accepts the entry, initiates, elongates twice and terminates.
    for (QChar c : commands) {
        switch (c.unicode()) {
        case u'S': FormTrad->Saisietermine1Click(); break;
        case u'I': FormTrad->Init1Click(); break;
        case u'E': FormTrad->Elongation1Click(); break;
        case u'T': FormTrad->Terminaison1Click(); break;
        case u'R': FormTrad->Relancer1Click(); break;
        case u'M': FormTrad->Modifier1Click(); break;
        case u'N': FormTrad->Nouvelle1Click(); break;
        // QFAIL records the failure and returns from run() only. The calling test goes on with its
        // own checks, so one mistyped letter can bring further failures after the first.
        default: QFAIL("unknown command");
        }
    }
}

// Puts the mode in a known state whatever the earlier tests left. It goes through the handler
// rather than writing Etat.exercice, so that the menu check and the two mode buttons change with
// the flag.
void setExercise(bool on)
{
    // Exercice1Click switches to the other mode and takes no target value. Calling it without this
    // comparison would turn the exercise mode off when it was already on.
    if (FormTrad->Etat.exercice != on)
        FormTrad->Exercice1Click();
}

// The one enabled command, as its button and its menu item agree; Phase(-1)
// when they disagree or when not exactly one is enabled.
Phase enabledCommand()
{
    // Each command is listed under the phase in which it should be the enabled one, so "Saisie
    // terminée" stands for Phase::Saisie and "Relancer" for Phase::Relancer. This lets a test
    // compare the result directly with Etat.phase. A new command needs its button, its item and
    // its phase here.
    const QList<std::tuple<ui::SpeedButton*, ui::MenuItem*, Phase>> commands = {
        {FormTrad->ButSaisieTerminee, FormTrad->Saisietermine1, Phase::Saisie},
        {FormTrad->ButInit, FormTrad->Init1, Phase::Initiation},
        {FormTrad->Butelong, FormTrad->Elongation1, Phase::Elongation},
        {FormTrad->ButTerm, FormTrad->Terminaison1, Phase::Terminaison},
        {FormTrad->ButRelancer, FormTrad->Relancer1, Phase::Relancer}};
    QList<Phase> on;
    for (const auto& [button, item, phase] : commands) {
        // A button and its menu item must agree even for commands that are off. One stale pair is
        // enough to answer Phase(-1), which the callers treat as equal to no expected phase.
        if (button->isEnabled() != item->Enabled())
            return Phase(-1);
        if (button->isEnabled())
            on << phase;
    }
    // Both "none enabled" and "several enabled" end as Phase(-1). A failed comparison therefore
    // does not tell which of the two happened.
    return on.size() == 1 ? on.first() : Phase(-1);
}

// Whether the drawing band (y 74 to 321) of the window's picture is all black.
bool bandIsBlack()
{
    // The picture is stored in device pixels while the window's coordinates are logical, so the
    // rows are scaled: at a ratio of 1.5 the scan goes from row 111 up to, but not including, row
    // 483. The mask drops the alpha byte. Only every second row and column is read, which is
    // enough for shapes but would miss a lone pixel on an odd row or column.
    const QImage& img = FormTrad->client()->image();
    const qreal dpr = img.devicePixelRatio();
    for (int y = qRound(74 * dpr); y < qRound(322 * dpr); y += 2)
        for (int x = 0; x < img.width(); x += 2)
            if ((img.pixel(x, y) & 0xffffff) != 0)
                return false;
    return true;
}

// Answers the question dialog with the right abbreviation, by keys.
void answerRight(QWidget*)
{
    // The codon is read back from the label by cutting the fixed prefix, so "Prochain codon : GCU"
    // gives "GCU". The answer thus follows the question really shown. The widget parameter exists
    // only to fit a ShowScript step and is not used; codeFromQuestion passes nullptr for it.
    const QString codon = FormQuestion->LabelCodon->Caption().mid(textes::prochainCodon.size());
    // Typed in lower case on purpose: the field itself has to turn the letters to upper case
    // before the answer is judged.
    QTest::keyClicks(FormQuestion->Edit1, AcideAmineDuCodon(codon).toLower());
    QTest::keyClick(FormQuestion->Edit1, Qt::Key_Return);
}

// Where the pupil's keys go: the focused control, or the window.
QWidget* focused()
{
    // focusWidget() is null when no window of the application is active. Falling back on FormTrad
    // keeps the key event from being sent to a null widget.
    QWidget* w = QApplication::focusWidget();
    return w ? w : static_cast<QWidget*>(FormTrad);
}

// Paste from the entry's context menu, opened as a right click opens it.
void pasteFromContextMenu(const QString& clip) { pasteThroughContextMenu(focused(), clip); }

// One character typed with a key of its own.
void typeCharacter(Qt::Key key, const QString& text)
{
    // The key code and the text are given separately, so a character without a plain key can be
    // sent as one event. An emoji is two UTF-16 units, and typing it unit by unit would deliver
    // two halves instead of one character.
    QTest::sendKeyEvent(QTest::Click, focused(), key, text, Qt::NoModifier);
}

// Types a text key by key, accented letters included (each with the key of
// its own letter, as a French keyboard has them).
void typeText(QWidget* w, const QString& text)
{
    // For Latin-1 letters Qt's key codes equal the code of the capital letter: "é" (U+00E9) is
    // sent with the key U+00C9 and the text "é", and "m" with Key_M and the text "m". Characters
    // beyond that range have no such match and belong in typeCharacter.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

} // namespace

// The tests share the application's global forms, created once, so each one starts from what
// init() resets and not from fresh windows. Qt Test runs the slots in their order of declaration
// by default, which lockSurvivesReopening relies on by standing last. A slot named with _data
// feeds the slot of the same name, once per row.
class TestTradWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The size must be fixed before the forms are created, because atCreation checks that
        // FormTrad is centred in a screen 1024 pixels wide. Set afterwards, the position would
        // depend on the machine that runs the tests.
        ui::Screen::overrideSize(1024, 768);
        shell::CreateApplicationForms();
        QVERIFY(FormTrad && FormQuestion && FormCode);
    }

    // Runs before each test function and again before each data row, so a row never inherits the
    // phase or the panels of the row before it.
    void init()
    {
        // The mode is reset first, so the handlers called below run in automatic mode and no test
        // starts with exercise mode on. Tests that need questions turn it on themselves.
        setExercise(false);
        // The close handler is called only when the panel is open, since closing a panel also
        // shows the entry panel again and enables the menus.
        if (!FormTrad->PanelLegende->isHidden())
            FormTrad->ButFermerLegendeClick();
        if (!FormTrad->PanelAbout->isHidden())
            FormTrad->ButFermerAboutClick();
        FormTrad->EditSeq->SetText(QString());
        FormTrad->Nouvelle1Click();
        // This has to come after Nouvelle1Click, which leaves the "veuillezSaisir" message in the
        // bar. Without it the rows of transitions that expect an empty bar would find that
        // message.
        FormTrad->PanelInfo->SetCaption(QString());
    }

    // init() has already run by now, so this sees the forms after one reset. What it checks is
    // geometry and properties that the reset is expected to leave alone.
    void atCreation()
    {
        QCOMPARE(FormTrad->Left(), (1024 - FormTrad->Width()) / 2);
        QCOMPARE(FormTrad->ClientWidth(), 644);
        QCOMPARE(FormTrad->ClientHeight(), 440);
        QVERIFY(FormTrad->PanelLegende->isHidden());
        QVERIFY(FormTrad->PanelAbout->isHidden());
        // Rafrachir1 is enabled and invisible at the same time. Both halves are checked, so hiding
        // it by disabling it would be noticed.
        QVERIFY(FormTrad->Rafrachir1->Enabled() && !FormTrad->Rafrachir1->Visible());
        QVERIFY(FormTrad->EditSeq->isEnabled());
        // The limit of 33 letters is eleven whole codons. The full-length sequence of
        // pastedAndUnusualText and the notice tested in entryFullNotice both depend on this
        // number.
        QCOMPARE(FormTrad->EditSeq->MaxLength(), 33);
    }

    // The captions keep their ampersands, which mark the mnemonic letter, so moving a mnemonic
    // breaks the row even though the visible text is the same. An empty QKeySequence states that
    // the item has no shortcut, and is compared like any other value.
    void menu_data()
    {
        QTest::addColumn<ui::MenuItem*>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QKeySequence>("key");
        QTest::newRow("Nouvelle1") << FormTrad->Nouvelle1 << "&Nouvelle séquence" << QKeySequence(Qt::CTRL | Qt::Key_N);
        QTest::newRow("Modifier1") << FormTrad->Modifier1 << "&Modifier la séquence" << QKeySequence(Qt::CTRL | Qt::Key_M);
        QTest::newRow("Saisietermine1") << FormTrad->Saisietermine1 << "&Saisie terminée" << QKeySequence(Qt::Key_Return);
        QTest::newRow("Quitter1") << FormTrad->Quitter1 << "&Quitter" << QKeySequence();
        // The four phase commands use bare letters without Ctrl. That is why the tests with a
        // panel open check that I, E, T and R really stop acting when their menu is disabled.
        QTest::newRow("Init1") << FormTrad->Init1 << "&Initiation" << QKeySequence(Qt::Key_I);
        QTest::newRow("Elongation1") << FormTrad->Elongation1 << "&Elongation" << QKeySequence(Qt::Key_E);
        QTest::newRow("Terminaison1") << FormTrad->Terminaison1 << "&Terminaison" << QKeySequence(Qt::Key_T);
        QTest::newRow("Relancer1") << FormTrad->Relancer1 << "&Relancer" << QKeySequence(Qt::Key_R);
        QTest::newRow("Exercice1") << FormTrad->Exercice1 << "E&xercice" << QKeySequence();
        QTest::newRow("VERROUILLER1") << FormTrad->VERROUILLER1 << "&VERROUILLER" << QKeySequence();
        QTest::newRow("Rafrachir1") << FormTrad->Rafrachir1 << "&Rafraîchir" << QKeySequence();
        QTest::newRow("ToutRedessiner1") << FormTrad->ToutRedessiner1 << "ToutRedessiner" << QKeySequence(Qt::Key_F5);
        QTest::newRow("Lacomplmentaritdesbases1") << FormTrad->Lacomplmentaritdesbases1
                                                  << "La complémentarité des bases" << QKeySequence();
        QTest::newRow("Obtenirdelaide1") << FormTrad->Obtenirdelaide1 << "&Légende" << QKeySequence(Qt::Key_F1);
        QTest::newRow("Codegntique1") << FormTrad->Codegntique1 << "Code &génétique" << QKeySequence();
        QTest::newRow("Apropos1") << FormTrad->Apropos1 << "A &propos" << QKeySequence();
    }
    void menu()
    {
        QFETCH(ui::MenuItem*, item);
        QFETCH(QString, caption);
        QFETCH(QKeySequence, key);
        QCOMPARE(item->Caption(), caption);
        QCOMPARE(item->ShortCut(), key);
    }

    // The order is read from the native menu bar actions, so it is what the user sees. The first
    // six titles are compared, the sixth being a single space; the seventh is only counted, and
    // its text is not checked.
    void menuBarOrder()
    {
        QStringList titles;
        for (QAction* a : FormTrad->menuBar()->actions())
            titles << a->text();
        QCOMPARE(titles.mid(0, 6), QStringList({"&Fichier", "Tra&duction", "M&ode", "E&cran", "&Aide", " "}));
        QCOMPARE(titles.size(), 7);
        QCOMPARE(FormTrad->Ensavoirplussur1->items().size(), 1);
    }

    // One row per button with its place inside its parent, so the two closing buttons are measured
    // from their panels and not from the window. Each row holds five values in the order of the
    // columns; a missing one would shift the rest.
    void buttons_data()
    {
        QTest::addColumn<ui::SpeedButton*>("button");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<Qt::CursorShape>("cursor");
        const Qt::CursorShape up = Qt::UpArrowCursor;
        auto* f = FormTrad;
        QTest::newRow("ButInit") << f->ButInit << QRect(16, 4, 150, 20) << "I - &INITIATION" << "Commencer la traduction" << up;
        QTest::newRow("Butelong") << f->Butelong << QRect(168, 4, 150, 20) << "II - &ELONGATION" << "Poursuivre la traduction" << up;
        QTest::newRow("ButTerm") << f->ButTerm << QRect(320, 4, 150, 20) << "III - &TERMINAISON" << "Terminer la traduction" << up;
        QTest::newRow("ButRelancer") << f->ButRelancer << QRect(480, 4, 153, 20) << "(&RELANCER)" << "Recommencer du début" << up;
        QTest::newRow("ButSaisieTerminee") << f->ButSaisieTerminee << QRect(272, 28, 121, 20) << "&Saisie terminée"
            << "Cliquer ici lorsque vous avez terminé votre saisie, ou appuyez sur Entrée" << up;
        QTest::newRow("SpeedButton2") << f->SpeedButton2 << QRect(400, 28, 137, 20) << "&Nouvelle séquence"
                                      << "Effacer la séquence et en saisir une nouvelle" << up;
        QTest::newRow("ButModif") << f->ButModif << QRect(544, 28, 89, 20) << "&Modifier" << "Modifier la séquence" << up;
        QTest::newRow("ButVer") << f->ButVer << QRect(16, 88, 25, 25) << ""
                                << "Verrouiller le mode (pour dévérouiller, relancer le logiciel)" << up;
        QTest::newRow("ButXX") << f->ButXX << QRect(40, 88, 113, 25) << "Automatique" << "Activer / désactiver le mode exercice" << up;
        QTest::newRow("ButX") << f->ButX << QRect(152, 88, 121, 25) << "Mode exercice" << "Activer / désactiver le mode exercice" << up;
        QTest::newRow("ButAbout") << f->ButAbout << QRect(295, 88, 80, 25) << "A propos" << "Informations sur ce logiciel" << up;
        QTest::newRow("ButCode") << f->ButCode << QRect(375, 88, 81, 25) << "Code" << "Voir le tableau du code génétique" << up;
        QTest::newRow("ButLegende") << f->ButLegende << QRect(455, 88, 81, 25) << "Légende" << "Voir la légende" << up;
        QTest::newRow("SpeedButton1") << f->SpeedButton1 << QRect(544, 88, 89, 25) << "&Quitter" << "Quitter ce logiciel" << up;
        // The one button here that keeps the plain arrow. ButFermerAbout has no hint either, but
        // shows the up arrow like the others, so the two closing buttons are not interchangeable
        // rows.
        QTest::newRow("ButFermerLegende") << f->ButFermerLegende << QRect(120, 152, 153, 25) << "&Fermer cette fenêtre" << "" << Qt::ArrowCursor;
        QTest::newRow("ButFermerAbout") << f->ButFermerAbout << QRect(128, 184, 153, 25) << "&Fermer cette fenêtre" << "" << up;
    }
    void buttons()
    {
        QFETCH(ui::SpeedButton*, button);
        QFETCH(QRect, place);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(Qt::CursorShape, cursor);
        QCOMPARE(button->geometry(), place);
        QCOMPARE(button->Caption(), caption);
        QCOMPARE(button->toolTip(), hint);
        QCOMPARE(button->cursor().shape(), cursor);
    }

    // Panels, labels, pictures and circles of the window: place (no size
    // for a label sized to its text), text, and for labels the font and
    // colour.
    void windowControls_data()
    {
        // The column holds plain QWidget pointers, so the panels, labels, pictures and circles can
        // share one table. The casts in the rows are needed because a data column accepts its
        // exact type only.
        QTest::addColumn<QWidget*>("control");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels"); // 0: no font to check
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QColor>("colour");
        auto* f = FormTrad;
        const QColor none;
        // A default QSize is -1 by -1, so a rectangle built here has an invalid size.
        // windowControls takes that as "do not compare the size", which suits labels whose width
        // depends on the fonts installed.
        const auto at = [](int x, int y) { return QRect(QPoint(x, y), QSize()); };
        QTest::newRow("PanelInfo") << (QWidget*)f->PanelInfo << QRect(0, 0, 644, 25) << "" << 16 << true << false
                                   << ui::clMaroon;
        QTest::newRow("LabelComment") << (QWidget*)f->LabelComment << QRect(0, 24, 633, 49) << "" << 16 << true
                                      << false << ui::clYellow;
        QTest::newRow("PanelSaisie") << (QWidget*)f->PanelSaisie << QRect(0, 322, 644, 118) << "" << 13 << false
                                     << false << ui::clBlack;
        QTest::newRow("Label1") << (QWidget*)f->Label1 << at(16, 24) << "Saisir l'ARNm de 5\u2032 vers 3\u2032 :" << 13
                                << true << false << ui::clMaroon;
        QTest::newRow("Label13") << (QWidget*)f->Label13 << at(16, 40)
                                 << "(appuyer sur Entrée lorsque la saisie est terminée)" << 11 << false << false
                                 << ui::clMaroon;
        QTest::newRow("EditSeq") << (QWidget*)f->EditSeq << QRect(16, 58, 617, 27) << "" << 16 << true << false
                                 << ui::clBlack;
        QTest::newRow("PanelLegende") << (QWidget*)f->PanelLegende << QRect(144, 72, 377, 185) << "" << 13 << false
                                      << false << ui::clBlack;
        QTest::newRow("Label8") << (QWidget*)f->Label8 << QRect(1, 1, 375, 18) << "LEGENDE" << 16 << true << true
                                << ui::clNavy;
        QTest::newRow("Label2") << (QWidget*)f->Label2 << at(8, 48) << "RIBOSOME" << 13 << false << false << ui::clBlack;
        // A zero in the pixels column switches off all four font checks, so the false, false and
        // none that follow are only fillers here and claim nothing about the picture.
        QTest::newRow("Image1") << (QWidget*)f->Image1 << QRect(32, 72, 65, 73) << "" << 0 << false << false << none;
        QTest::newRow("Label5") << (QWidget*)f->Label5 << at(104, 80) << "Grande sous-unité" << 13 << false << false
                                << ui::clBlack;
        QTest::newRow("Label6") << (QWidget*)f->Label6 << at(104, 120) << "Petite sous-unité" << 13 << false << false
                                << ui::clBlack;
        QTest::newRow("Label4") << (QWidget*)f->Label4 << at(256, 32) << "ACIDE AMINE" << 13 << false << false
                                << ui::clBlack;
        QTest::newRow("Shape3") << (QWidget*)f->Shape3 << QRect(280, 48, 41, 41) << "" << 0 << false << false << none;
        QTest::newRow("Label3") << (QWidget*)f->Label3 << at(288, 56) << "Phe" << 13 << true << false << ui::clYellow;
        QTest::newRow("Label7") << (QWidget*)f->Label7 << at(264, 104) << "POLYPEPTIDE" << 13 << false << false
                                << ui::clBlack;
        // Eight circles 17 pixels wide stand 16 pixels apart, so neighbours overlap by one pixel
        // and read as a chain: Shape4 starts at x = 240 and Shape11 at 240 + 16 * 7 = 352. The
        // array starts at 0 while the names start at 4, hence j + 4.
        for (int j = 0; j < 8; ++j)
            QTest::addRow("Shape%d", j + 4) << (QWidget*)f->Shapes4a11[j] << QRect(240 + 16 * j, 120, 17, 17) << ""
                                            << 0 << false << false << none;
        QTest::newRow("PanelAbout") << (QWidget*)f->PanelAbout << QRect(144, 72, 385, 217) << "" << 13 << false
                                    << false << ui::clBlack;
        QTest::newRow("Label9") << (QWidget*)f->Label9 << QRect(24, 16, 329, 25) << "Traduction de l'ARNm" << 21
                                << false << false << ui::clMaroon;
        // The null text means that Label10's caption is not compared at all. The row still fixes
        // its place, its font and its colour.
        QTest::newRow("Label10") << (QWidget*)f->Label10 << QRect(24, 56, 329, 16) << QString() << 13 << false << true
                                 << ui::clBlack;
        QTest::newRow("Label11") << (QWidget*)f->Label11 << QRect(24, 80, 329, 16)
                                 << "(cette version est distribuée gratuitement)" << 13 << false << true << ui::clBlack;
    }
    void windowControls()
    {
        QFETCH(QWidget*, control);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QColor, colour);
        QCOMPARE(control->pos(), place.topLeft());
        // QRect::size() gives back the invalid size made by the "at" helper, and then only the
        // position counts. Fixed-size controls have both compared.
        if (place.size().isValid())
            QCOMPARE(control->size(), place.size());
        // An empty expected text means "not checked", never "must be empty". Giving a text to a
        // row is thus also a claim that the control is a ui::Label, and the cast below fails the
        // row if it is not.
        if (!text.isEmpty()) {
            auto* label = dynamic_cast<ui::Label*>(control);
            QVERIFY(label);
            QCOMPARE(label->Caption(), text);
        }
        // Bold, italic and colour are looked at only when a pixel size is given, so a row cannot
        // check a colour without also stating its font size.
        if (pixels) {
            QCOMPARE(control->font().pixelSize(), pixels);
            QCOMPARE(control->font().bold(), bold);
            QCOMPARE(control->font().italic(), italic);
            QCOMPARE(control->palette().color(QPalette::WindowText), colour);
        }
    }

    void dialogsLayout_data()
    {
        QTest::addColumn<QWidget*>("control");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        auto* q = FormQuestion;
        // A line under the answer field tells a classic confusion: the bevel
        // and the buttons are 20 pixels lower for it.
        QTest::newRow("Bevel1") << (QWidget*)q->Bevel1 << QRect(8, 8, 537, 109) << "";
        QTest::newRow("Edit1") << (QWidget*)q->Edit1 << QRect(112, 56, 121, 30) << "";
        // The rectangle of this line, x 16 to 536 and y 94 to 111, is the one confusionRefused
        // scans for white pixels. Moving the label means changing that scan as well.
        QTest::newRow("LabelRemarque") << (QWidget*)q->LabelRemarque << QRect(16, 94, 521, 18) << "";
        QTest::newRow("OKBtn") << (QWidget*)q->OKBtn << QRect(32, 128, 77, 27) << "OK";
        QTest::newRow("BitBtn1") << (QWidget*)q->BitBtn1 << QRect(207, 127, 139, 27) << "Code génétique";
        QTest::newRow("CancelBtn") << (QWidget*)q->CancelBtn << QRect(436, 128, 77, 27) << "Annuler";
        QTest::newRow("Image1") << (QWidget*)FormCode->Image1 << QRect(0, 0, 400, 315) << "";
        QTest::newRow("Button1") << (QWidget*)FormCode->Button1 << QRect(125, 320, 151, 25) << "&Fermer cette fenêtre";
    }
    void dialogsLayout()
    {
        QFETCH(QWidget*, control);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        // geometry() is relative to the parent, so these numbers hold wherever the dialog is
        // placed on the screen.
        QCOMPARE(control->geometry(), place);
        // Only push buttons have their text compared. The rows of the other controls pass an empty
        // text that is never looked at, so a text added to one of them would not be tested.
        if (auto* b = qobject_cast<QPushButton*>(control))
            QCOMPARE(b->text(), text);
    }

    void questionTexts()
    {
        auto* q = FormQuestion;
        QCOMPARE(q->ClientWidth(), 553);
        QCOMPARE(q->ClientHeight(), 162);
        // The answer field cleans what is pasted before its limit applies:
        // the limit is its own, not the line edit's.  It holds a whole name.
        QCOMPARE(q->Edit1->MaxLength(), 30);
        // Only the position is checked, because the caption of this label changes with the codon
        // asked.
        QCOMPARE(q->LabelCodon->pos(), QPoint(16, 16));
        QCOMPARE(q->Label2->Caption(), QStringLiteral("Quel sera le prochain acide aminé incorporé ?"));
        QCOMPARE(q->Label3->Caption(), QStringLiteral("Acide aminé :"));
        QCOMPARE(q->Label4->Caption(), QStringLiteral("(nom abrégé en 3 lettres, exemple : LYS)"));
        QCOMPARE(q->Label5->Caption(), QStringLiteral("(utiliser NS s'il s'agit d'un codon STOP)"));
        // The default button is what makes Return in the answer field validate the answer. The
        // tests that answer with Key_Return depend on it.
        QVERIFY(q->OKBtn->isDefault());
        QCOMPARE(FormCode->Quitter1->Caption(), QStringLiteral("&Quitter"));
        QCOMPARE(FormCode->Quitter1->ShortCut(), QKeySequence(Qt::Key_Escape));
        QCOMPARE(FormCode->Button1->cursor().shape(), Qt::UpArrowCursor);
        QCOMPARE(FormCode->ClientWidth(), 400);
        QCOMPARE(FormCode->ClientHeight(), 349);
    }

    // Every glyph the window names is a resource the glyph reader can draw.
    void glyphResources()
    {
        // The names are resource names under :/glyphs, without the extension. A glyph added to the
        // window should be added to this list, since nothing here finds it by itself.
        for (const char* name : {"check", "hand_writing", "new_sheet", "relaunch", "door", "help_ball", "hand_pen",
                                 "table", "padlock", "pencil", "gears"}) {
            const auto svg = ui::VectorGlyph::fromFile(QStringLiteral(":/glyphs/%1.svg").arg(QLatin1String(name)));
            // The name is passed as the message because the loop would otherwise report a failure
            // without saying which glyph could not be read.
            QVERIFY2(svg.isValid(), name);
            QCOMPARE(svg.defaultSize(), QSizeF(16, 16));
        }
    }

    // Each row is an entry, a command string for run() and the state expected at the end. None of
    // these entries may open the information box: transitions() has no ShowScript to close it, and
    // a modal box would hold the test. Entries that start with another sense codon than AUG belong
    // in remarkWhenNotAUG_data.
    void transitions_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("commands");
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<int>("codon");
        QTest::addColumn<QString>("text");    // EditSeq afterwards
        QTest::addColumn<QString>("info");    // PanelInfo
        QTest::addColumn<QString>("comment"); // LabelComment
        const QString none;
        QTest::newRow("entry with spaces accepted")
            << "AUG GCU UAA" << "S" << Phase::Initiation << 1 << "AUGGCUUAA" << none << none;
        QTest::newRow("eight letters") << "AUGGCUUA" << "S" << Phase::Saisie << 0 << "AUGGCUUA" << textes::auMoins9 << none;
        QTest::newRow("nine letters") << "AUGGCUUAA" << "S" << Phase::Initiation << 1 << "AUGGCUUAA" << none << none;
        // The entry is cleaned before it is judged, so the spaces go even when the sequence is
        // refused: "AUG GCT UAA" stays in the field as "AUGGCTUAA" with the message about the
        // letters.
        QTest::newRow("a T: spaces gone all the same")
            << "AUG GCT UAA" << "S" << Phase::Saisie << 0 << "AUGGCTUAA" << textes::seulsAUCG << none;
        // "AUGT" breaks two rules, being too short and holding a T. The length message expected
        // here fixes the order of the two checks.
        QTest::newRow("short with a wrong letter: length message")
            << "AUGT" << "S" << Phase::Saisie << 0 << "AUGT" << textes::auMoins9 << none;
        QTest::newRow("UAG first") << "UAGGCUGCU" << "S" << Phase::Saisie << 0 << "UAGGCUGCU" << textes::premierNonSens << none;
        QTest::newRow("initiation") << "AUGGCUUAA" << "SI" << Phase::Elongation << 1 << "AUGGCUUAA" << none
                                    << textes::initiation;
        QTest::newRow("one elongation step")
            << "AUGGCUGCUUAA" << "SIE" << Phase::Elongation << 2 << "AUGGCUGCUUAA" << none << textes::elongation;
        QTest::newRow("AUGUUUUAAGGG stops at codon 3")
            << "AUGUUUUAAGGG" << "SIEE" << Phase::Terminaison << 3 << "AUGUUUUAAGGG" << none << textes::codonStop;
        QTest::newRow("AUGUUUUAA: stop text only")
            << "AUGUUUUAA" << "SIEE" << Phase::Terminaison << 3 << "AUGUUUUAA" << none << textes::codonStop;
        // Ten letters hold three whole codons and one letter over, eleven hold three and two over.
        // The leftover letters form no codon, so both entries end on codon 3 with the end-of-mRNA
        // text in place of the stop text.
        QTest::newRow("10 letters end on codon 3")
            << "AUGGCUGCUG" << "SIEE" << Phase::Terminaison << 3 << "AUGGCUGCUG" << none << textes::finARNm;
        QTest::newRow("11 letters end on codon 3")
            << "AUGGCUGCUGC" << "SIEE" << Phase::Terminaison << 3 << "AUGGCUGCUGC" << none << textes::finARNm;
        QTest::newRow("termination") << "AUGGCUUAA" << "SIEET" << Phase::Relancer << 3 << "AUGGCUUAA" << none
                                     << textes::terminaison;
        QTest::newRow("termination without a stop codon")
            << "AUGGCUGCUG" << "SIEET" << Phase::Relancer << 3 << "AUGGCUGCUG" << none << textes::sansStop;
        QTest::newRow("relaunch") << "AUGGCUUAA" << "SIEETR" << Phase::Initiation << 1 << "AUGGCUUAA" << none << none;
        QTest::newRow("modify during elongation")
            << "AUGGCUGCUUAA" << "SIEM" << Phase::Saisie << 0 << "AUGGCUGCUUAA" << none << none;
        // The counterpart of the row above: N empties the entry and puts up the invitation to
        // type, where M keeps the letters and leaves the bar empty. In both cases the accepted
        // sequence is dropped.
        QTest::newRow("new sequence during elongation")
            << "AUGGCUGCUUAA" << "SIEN" << Phase::Saisie << 0 << "" << textes::veuillezSaisir << none;
        // M pressed while the entry is already open changes nothing, not even the message of the
        // check that has just failed.
        QTest::newRow("modify after a failed check")
            << "AUGGCUUA" << "SM" << Phase::Saisie << 0 << "AUGGCUUA" << textes::auMoins9 << none;
        QTest::newRow("accepted again after modifying")
            << "AUGGCUUAA" << "SIEMS" << Phase::Initiation << 1 << "AUGGCUUAA" << none << none;
    }
    void transitions()
    {
        QFETCH(QString, entry);
        QFETCH(QString, commands);
        QFETCH(Phase, phase);
        QFETCH(int, codon);
        QFETCH(QString, text);
        QFETCH(QString, info);
        QFETCH(QString, comment);
        // The text is set directly, not typed, so the letters reach the check as written in the
        // row. The cleaning seen afterwards in EditSeq also covers what happens without key
        // events.
        FormTrad->EditSeq->SetText(entry);
        run(commands);
        QCOMPARE(FormTrad->Etat.phase, phase);
        // Works because enabledCommand() names each command by the phase it belongs to. It also
        // fails when a second command is left enabled or when a button and its item differ.
        QCOMPARE(enabledCommand(), phase);
        QCOMPARE(FormTrad->EditSeq->isEnabled(), phase == Phase::Saisie);
        QCOMPARE(FormTrad->Etat.CodonCourant, codon);
        // The accepted sequence exists exactly while the entry is closed. Checking it together
        // with EditSeq->isEnabled() keeps the two from drifting apart.
        QCOMPARE(FormTrad->Etat.SeqARNm.isEmpty(), phase == Phase::Saisie);
        QCOMPARE(FormTrad->EditSeq->Text(), text);
        QCOMPARE(FormTrad->PanelInfo->Caption(), info);
        QCOMPARE(FormTrad->LabelComment->Caption(), comment);
        // The band shows a drawing once a sequence is accepted, and is blank
        // while the entry is being typed.
        QCOMPARE(bandIsBlack(), phase == Phase::Saisie);
    }

    // Only keys typed in the entry count as typed in it.  A key typed there
    // empties the information bar, the release of Enter leaves the message of
    // the check it started; the releases of the main menu's key that opened
    // the window and of Ctrl and N after Ctrl+N leave the bar alone.
    void keysPressedElsewhere()
    {
        // init() has emptied the bar, so the invitation is brought back first. The test needs a
        // message in place to tell which keys remove it.
        FormTrad->Nouvelle1Click();
        QCOMPARE(FormTrad->PanelInfo->Caption(), textes::veuillezSaisir);
        auto focused = [] {
            QWidget* w = QApplication::focusWidget();
            return w ? w : static_cast<QWidget*>(FormTrad);
        };
        // All of this runs while the window is open. A failing QCOMPARE in here returns from this
        // lambda only, so the step below still closes the window and the test can end.
        auto inside = [&] {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(FormTrad->EditSeq));
            // The press of 4 went to the main menu; its release comes here.
            QTest::keyRelease(focused(), '4');
            QCOMPARE(FormTrad->PanelInfo->Caption(), textes::veuillezSaisir);
            QTest::keyClicks(focused(), QStringLiteral("aug"));
            QCOMPARE(FormTrad->PanelInfo->Caption(), QString());
            QTest::keyClick(focused(), Qt::Key_Return);
            QCOMPARE(FormTrad->PanelInfo->Caption(), textes::auMoins9);
            QTest::keyClick(focused(), Qt::Key_End);
            QCOMPARE(FormTrad->PanelInfo->Caption(), QString());

            // The two orders in which a hand can let go of Ctrl+N. With Ctrl released first, the
            // release of N arrives without a modifier and looks like that of an ordinary letter,
            // yet it must not empty the bar.
            for (bool nFirst : {true, false}) {
                // The typed letter gives Ctrl+N something to erase and clears the message left by
                // the round before, so the checks after the press prove that the command really
                // acted.
                QTest::keyClicks(focused(), QStringLiteral("g"));
                QTest::keyPress(focused(), Qt::Key_Control, Qt::ControlModifier);
                QTest::keyPress(focused(), Qt::Key_N, Qt::ControlModifier);
                // Checked between press and release, because the command acts on the press. The
                // releases sent afterwards are the part that could wrongly wipe the new message.
                QCOMPARE(FormTrad->EditSeq->Text(), QString());
                QCOMPARE(FormTrad->PanelInfo->Caption(), textes::veuillezSaisir);
                if (nFirst) {
                    QTest::keyRelease(focused(), Qt::Key_N, Qt::ControlModifier);
                    QTest::keyRelease(focused(), Qt::Key_Control);
                } else {
                    QTest::keyRelease(focused(), Qt::Key_Control, Qt::ControlModifier);
                    QTest::keyRelease(focused(), Qt::Key_N);
                }
                QCOMPARE(FormTrad->PanelInfo->Caption(), textes::veuillezSaisir);
            }
        };
        FormNoir->show();
        FormNoir->activateWindow();
        // The main menu has to be the active window before the key is sent. Otherwise the press of
        // 4 might not be handled as a user's key would be.
        QTRY_VERIFY(QApplication::activeWindow() == FormNoir);
        ShowScript script({[&](QWidget* w) {
            inside();
            ShowScript::close(w);
        }});
        // Only the press is sent here. It opens the translation window, inside() runs there, and
        // the matching release is sent from within, as happens when a finger is still on the key
        // while the new window takes the focus.
        QTest::keyPress(keyTarget(FormNoir), '4');
        FormNoir->hide();
        // value(0) gives a null pointer when no window opened, so that case fails the comparison
        // instead of reading past the end of the list.
        QCOMPARE(script.shown.value(0), FormTrad);
    }

    // Text pasted from the menu counts as typed: it empties the information
    // bar.  A sequence pasted from a document loses its spaces, tabs, line
    // breaks and no-break spaces before the 33-character limit applies.
    // Characters are counted, an emoji being one; an upper case that is
    // longer than its letter (ß, the ligature fi) breaks no check.
    void pastedAndUnusualText()
    {
        // AUG, nine times GCU and UAA: 33 letters, exactly the limit of the entry. Any separator
        // counted against the limit would push out a letter at the end.
        const QString seq33 = QStringLiteral("AUGGCUGCUGCUGCUGCUGCUGCUGCUGCUUAA");
        auto inside = [&] {
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(FormTrad->EditSeq));
            QTest::keyClicks(focused(), QStringLiteral("aug"));
            QTest::keyClick(focused(), Qt::Key_Return);
            QCOMPARE(FormTrad->PanelInfo->Caption(), textes::auMoins9);
            // Ctrl+A selects the refused "AUG", so the paste replaces it. Without the selection
            // the pasted letters would be added to the three already there.
            QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
            pasteFromContextMenu(QStringLiteral("aug\u00A0GCU\u00A0UAA"));
            QCOMPARE(FormTrad->EditSeq->Text(), QStringLiteral("AUGGCUUAA"));
            QCOMPARE(FormTrad->PanelInfo->Caption(), QString());
            QTest::keyClick(focused(), Qt::Key_Return);
            QCOMPARE(FormTrad->Etat.phase, Phase::Initiation);
            QCOMPARE(FormTrad->Etat.SeqARNm.str(), QStringLiteral("AUGGCUUAA"));

            // Pasted with the keys, over three lines, with a tab.
            QTest::keyClick(focused(), Qt::Key_M, Qt::ControlModifier);
            QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
            // Three times eleven letters plus five separators (\r\n, \n\t and a last \n) make 38
            // characters. Cutting to 33 before cleaning would lose letters, so the full sequence
            // is found in the entry only when the cleaning comes first.
            QGuiApplication::clipboard()->setText(seq33.left(11) + "\r\n" + seq33.mid(11, 11) + "\n\t"
                                                  + seq33.mid(22) + "\n");
            QTest::keySequence(focused(), QKeySequence::Paste);
            QCOMPARE(FormTrad->EditSeq->Text(), seq33);
            QTest::keyClick(focused(), Qt::Key_Return);
            QCOMPARE(FormTrad->Etat.phase, Phase::Initiation);
            QCOMPARE(FormTrad->Etat.SeqARNm.str(), seq33);

            QTest::keyClick(focused(), Qt::Key_N, Qt::ControlModifier);
            QTest::keyClicks(focused(), QStringLiteral("AUGGCUU"));
            // Seven letters and an emoji are eight characters but nine UTF-16 units. The length
            // message is expected, which shows that characters are counted: by units the entry
            // would pass as nine long and get the message about the letters.
            typeCharacter(Qt::Key_unknown, QStringLiteral("\U0001F600"));
            QTest::keyClick(focused(), Qt::Key_Return);
            QCOMPARE(FormTrad->PanelInfo->Caption(), textes::auMoins9);

            QTest::keyClick(focused(), Qt::Key_N, Qt::ControlModifier);
            QTest::keyClicks(focused(), QStringLiteral("AUGGCUUA"));
            // The upper case of ß is "SS", so eight letters and one key give ten characters. The
            // length check then passes and the wrong letters are what the message reports.
            typeCharacter(Qt::Key_ssharp, QStringLiteral("\u00DF"));
            QCOMPARE(FormTrad->EditSeq->Text(), QStringLiteral("AUGGCUUASS"));
            QTest::keyClick(focused(), Qt::Key_Return);
            QCOMPARE(FormTrad->PanelInfo->Caption(), textes::seulsAUCG);
            QTest::keyClick(focused(), Qt::Key_N, Qt::ControlModifier);
            // The ligature becomes the two letters "FI", which makes 35 characters with the
            // sequence behind it. The limit applies after this growth and keeps "FI" with the
            // first 31 letters.
            pasteFromContextMenu(QStringLiteral("\uFB01") + seq33);
            QCOMPARE(FormTrad->EditSeq->Text(), QStringLiteral("FI") + seq33.left(31));
        };
        FormNoir->show();
        FormNoir->activateWindow();
        QTRY_VERIFY(QApplication::activeWindow() == FormNoir);
        ShowScript script({[&](QWidget* w) {
            inside();
            ShowScript::close(w);
        }});
        // Calls the handler of the main menu's button directly, where keysPressedElsewhere sends
        // the key. The test needs the window opened from the menu, not the key that opens it.
        FormNoir->Button3Click();
        FormNoir->hide();
        QCOMPARE(script.shown.value(0), FormTrad);
    }

    // Pasted with the context menu, a NUL and a right-to-left override go as
    // spaces do: the entry shows AUGGCUUAA in its order and accepts it.  The
    // answer field drops them too: "\u200Fm\0et" pasted reads MET.
    void invisibleCharactersPasted()
    {
        setExercise(false);
        whileShown(FormTrad, [] {
            QTest::keyClick(keyTarget(FormTrad), Qt::Key_N, Qt::ControlModifier);
            pasteThroughContextMenu(keyTarget(FormTrad),
                                    QStringLiteral("\u202EAUGGCU") + QChar(0) + QStringLiteral("UAA\u202C"));
            QCOMPARE(FormTrad->EditSeq->Text(), QStringLiteral("AUGGCUUAA"));
            QTest::keyClick(keyTarget(FormTrad), Qt::Key_Return);
            QCOMPARE(FormTrad->PanelInfo->Caption(), QString());
            QCOMPARE(FormTrad->Etat.phase, Phase::Initiation);
            QCOMPARE(FormTrad->Etat.SeqARNm.str(), QStringLiteral("AUGGCUUAA"));
        });
        // The dialog is one shared object shown here without a question being asked, so the field
        // is emptied by hand in case an earlier test left an answer in it.
        FormQuestion->Edit1->SetText(QString());
        whileShown(FormQuestion, [] {
            pasteThroughContextMenu(keyTarget(FormQuestion), QStringLiteral("\u200Fm") + QChar(0) + QStringLiteral("et"));
            QCOMPARE(FormQuestion->Edit1->Text(), QStringLiteral("MET"));
            // A whole name, typed or pasted, up to 30 characters.
            FormQuestion->Edit1->SetText(QString());
            // The space inside the name must survive here, while the mRNA entry removes spaces.
            // The two fields share the dropping of invisible characters but not this rule.
            QTest::keyClicks(FormQuestion->Edit1, QStringLiteral("acide glutamique"));
            QCOMPARE(FormQuestion->Edit1->Text(), QStringLiteral("ACIDE GLUTAMIQUE"));
            FormQuestion->Edit1->SetText(QString());
            // Forty letters against a limit of thirty: the field keeps the first thirty, in upper
            // case, and does not refuse the whole paste.
            pasteThroughContextMenu(keyTarget(FormQuestion), QString(40, u'a'));
            QCOMPARE(FormQuestion->Edit1->Text(), QString(30, u'A'));
        });
    }

    // The information box when the entry does not start with AUG; then the
    // ribosome starts at the first AUG, or nothing is translated.
    void remarkWhenNotAUG_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("remark");
        QTest::addColumn<Phase>("phase");
        QTest::addColumn<QString>("comment");
        QTest::newRow("GCU first, then AUG: remark, then accepted")
            << "GCUAUGUAA" << true << Phase::Initiation << textes::debutAUG;
        QTest::newRow("AUG first: no remark") << "AUGGCUUAA" << false << Phase::Initiation << QString();
        // With no AUG at all the box is shown first and then the entry is refused: the phase stays
        // Saisie, the letters stay in the field, and the reason appears in the comment label, not
        // in the information bar.
        QTest::newRow("no AUG: remark, then nothing translated")
            << "GCUGCUUAA" << true << Phase::Saisie << textes::sansAUG;
    }
    void remarkWhenNotAUG()
    {
        QFETCH(QString, entry);
        QFETCH(bool, remark);
        QFETCH(Phase, phase);
        QFETCH(QString, comment);
        QString title, text;
        // Starts at a value no phase compares equal to, so a step that never ran cannot pass for
        // one that saw Phase::Saisie.
        Phase phaseWhileShown = Phase(-1);
        ShowScript script({[&](QWidget* w) {
            title = w->windowTitle();
            if (auto* box = qobject_cast<QMessageBox*>(w))
                text = box->text();
            // Recorded while the box is still open. Phase::Saisie at this moment shows that the
            // sequence is accepted only after the remark has been dismissed.
            phaseWhileShown = FormTrad->Etat.phase;
            QTest::keyClick(w, Qt::Key_Return);
        }});
        FormTrad->EditSeq->SetText(entry);
        run(QStringLiteral("S"));
        // For an entry starting with AUG the prepared step stays unused, and an empty list of
        // windows shown is the proof that no box appeared.
        QCOMPARE(script.shown.size(), remark ? 1 : 0);
        if (remark) {
            QCOMPARE(title, QStringLiteral("Information"));
            QCOMPARE(text, QStringLiteral("Remarque : dans les conditions naturelles,\nle premier codon est toujours AUG."));
            QCOMPARE(phaseWhileShown, Phase::Saisie);
        }
        QCOMPARE(FormTrad->Etat.phase, phase);
        QCOMPARE(enabledCommand(), phase);
        QCOMPARE(FormTrad->LabelComment->Caption(), comment);
        QCOMPARE(FormTrad->EditSeq->Text(), entry);
        QCOMPARE(FormTrad->EditSeq->isEnabled(), phase == Phase::Saisie);
        QCOMPARE(bandIsBlack(), phase == Phase::Saisie);
    }

    void relaunchRemarksAgain()
    {
        // Codons are counted from the first AUG, not from the first letter: AUG is 1, GCU 2 and
        // UAA 3. Two E are therefore enough to reach Terminaison before T and R.
        FormTrad->EditSeq->SetText(QStringLiteral("GCUAUGGCUUAA"));
        // Two steps for two boxes, one opened by S and one by R. With a single step the second box
        // would be left with nobody to close it.
        ShowScript script({[](QWidget* w) { ShowScript::close(w); }, [](QWidget* w) { ShowScript::close(w); }});
        run(QStringLiteral("SIEETR"));
        QCOMPARE(script.shown.size(), 2);
        QCOMPARE(FormTrad->Etat.phase, Phase::Initiation);
        QCOMPARE(FormTrad->Etat.CodonCourant, 1);
        QCOMPARE(FormTrad->LabelComment->Caption(), textes::debutAUG);
    }

    // The question, answered wrong then right, through the real dialog.
    void questionWrongThenRight()
    {
        setExercise(true);
        // S asks no question even in exercise mode, so it can run before any script is set up. The
        // first question comes with I.
        FormTrad->EditSeq->SetText(QStringLiteral("AUGGCUUAA"));
        run(QStringLiteral("S"));
        QStringList titles, labels, fields;
        QString typed;
        // Called at the start of each step, before typing, so it catches the dialog as the pupil
        // finds it: the title, the codon and the field, which should be empty again each time.
        auto record = [&] {
            titles << FormQuestion->Caption();
            labels << FormQuestion->LabelCodon->Caption();
            fields << FormQuestion->Edit1->Text();
        };
        {
            // The inner block ends this script before the next one is created below, so two
            // scripts are never waiting for windows at the same time.
            ShowScript script({[&](QWidget*) {
                                   record();
                                   QTest::keyClicks(FormQuestion->Edit1, QStringLiteral("lys"));
                                   QTest::keyClick(FormQuestion->Edit1, Qt::Key_Return);
                               },
                               [&](QWidget*) {
                                   record();
                                   // Space on the focused button presses it with nothing typed.
                                   // The dialog coming back with the error title shows that an
                                   // empty answer counts as wrong and not as giving up.
                                   QTest::keyClick(FormQuestion->OKBtn, Qt::Key_Space); // empty answer
                               },
                               [&](QWidget*) {
                                   record();
                                   // The accented letter needs typeText, which gives é the key of
                                   // É. The full French name is accepted as well as the
                                   // abbreviation MET.
                                   typeText(FormQuestion->Edit1, QStringLiteral("méthionine"));
                                   typed = FormQuestion->Edit1->Text();
                                   FormQuestion->OKBtn->click();
                               }});
            run(QStringLiteral("I"));
        }
        QCOMPARE(titles, QStringList({textes::titreQuestion, textes::titreErreur, textes::titreErreur}));
        QCOMPARE(labels, QStringList(3, QStringLiteral("Prochain codon : AUG")));
        QCOMPARE(fields, QStringList(3, QString()));
        QCOMPARE(typed, QStringLiteral("MÉTHIONINE")); // upper case, accents kept
        QCOMPARE(FormTrad->Etat.phase, Phase::Elongation);
        QCOMPARE(FormTrad->LabelComment->Caption(), textes::initiation);

        // The next question starts again with the first title.
        QString title, label;
        // The dialog object is reused, so the error title of the previous round has to be replaced
        // when a new question starts. Only the first title of this new question is recorded.
        ShowScript next({[&](QWidget* w) {
            title = FormQuestion->Caption();
            label = FormQuestion->LabelCodon->Caption();
            answerRight(w);
        }});
        run(QStringLiteral("E"));
        QCOMPARE(title, textes::titreQuestion);
        QCOMPARE(label, QStringLiteral("Prochain codon : GCU"));
        QCOMPARE(FormTrad->Etat.CodonCourant, 2);
    }

    void questionGivenUp_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("right answer then Cancel") << "cancel";
        QTest::newRow("Esc") << "esc";
        QTest::newRow("close box") << "close";
        QTest::newRow("wrong answer then Cancel") << "wrong";
    }
    void questionGivenUp()
    {
        QFETCH(QString, how);
        setExercise(true);
        FormTrad->EditSeq->SetText(QStringLiteral("AUGGCUUAA"));
        run(QStringLiteral("S"));
        // Three exits that must act alike: Esc, the close box and the Cancel button. Both "cancel"
        // and "wrong" fall to the last branch. It holds "how" by reference, which is valid since
        // the script ends within this function.
        ShowScript::Step giveUp = [&](QWidget*) {
            if (how == QLatin1String("esc"))
                QTest::keyClick(FormQuestion->Edit1, Qt::Key_Escape);
            else if (how == QLatin1String("close"))
                FormQuestion->close();
            else
                FormQuestion->CancelBtn->click();
        };
        // The "wrong" row puts one refused answer in front, after which the dialog opens again, so
        // its script has two steps where the others have one.
        QList<ShowScript::Step> steps;
        if (how == QLatin1String("wrong"))
            steps << [](QWidget*) {
                QTest::keyClicks(FormQuestion->Edit1, QStringLiteral("ALA"));
                FormQuestion->OKBtn->click();
            };
        // The right answer is typed before giving up, so the field holds MET when the dialog
        // closes. The checks below show that what is in the field does not count unless it is
        // validated.
        steps << [&](QWidget* w) {
            QTest::keyClicks(FormQuestion->Edit1, QStringLiteral("MET"));
            giveUp(w);
        };
        ShowScript script(steps);
        run(QStringLiteral("I"));
        QCOMPARE(script.remaining(), 0);
        QCOMPARE(FormTrad->LabelComment->Caption(), textes::erreurEssayez);
        QCOMPARE(FormTrad->Etat.phase, Phase::Initiation);
        QCOMPARE(FormTrad->Etat.CodonCourant, 1);
        QVERIFY(!FormQuestion->isVisible());
    }

    void elongationGivenUpKeepsCodon()
    {
        FormTrad->EditSeq->SetText(QStringLiteral("AUGGCUUAA"));
        run(QStringLiteral("SI"));
        setExercise(true);
        QString label;
        ShowScript script({[&](QWidget*) {
            label = FormQuestion->LabelCodon->Caption();
            FormQuestion->CancelBtn->click();
        }});
        run(QStringLiteral("E"));
        QCOMPARE(label, QStringLiteral("Prochain codon : GCU"));
        // The question was about codon 2, but the move is made only after a right answer. After
        // Cancel the ribosome is still on codon 1 and E can be tried again.
        QCOMPARE(FormTrad->Etat.CodonCourant, 1);
        QCOMPARE(FormTrad->Etat.phase, Phase::Elongation);
        QCOMPARE(FormTrad->LabelComment->Caption(), textes::erreurEssayez);
    }

    // The genetic code window opened from the question keeps the question
    // open, gives the focus back to the answer and repaints the translation
    // window.
    void codeFromQuestion()
    {
        setExercise(true);
        FormTrad->EditSeq->SetText(QStringLiteral("AUGGCUUAA"));
        run(QStringLiteral("S"));
        bool questionOpenUnderCode = false, codePicture = false, focusBack = false;
        // The click opens the code window from inside the first step, so the second step runs
        // while the first has not yet returned. Both windows are open at that moment, which is
        // what questionOpenUnderCode records.
        ShowScript script({[&](QWidget*) { FormQuestion->BitBtn1->click(); },
                           [&](QWidget* w) {
                               questionOpenUnderCode = w == FormCode && FormQuestion->isVisible();
                               codePicture = !FormCode->Image1->Picture().isNull();
                               // The focus returns only once the code window has closed, and this
                               // step is still running before that. The timer fires later, when
                               // the question has the event loop again. It also gives the answer,
                               // without which run() would not return; the locals it refers to
                               // live until then.
                               QTimer::singleShot(30, [&] {
                                   focusBack = QApplication::focusWidget() == FormQuestion->Edit1;
                                   answerRight(nullptr);
                               });
                               QTest::keyClick(FormCode, Qt::Key_Escape);
                           }});
        run(QStringLiteral("I"));
        QVERIFY(questionOpenUnderCode);
        QVERIFY(codePicture);
        QVERIFY(focusBack);
        QCOMPARE(FormTrad->Etat.phase, Phase::Elongation);
    }

    void codeWindowRepaintsTranslation_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Esc") << "esc";
        QTest::newRow("button") << "button";
        QTest::newRow("menu item") << "menu";
        QTest::newRow("close box") << "close";
    }
    void codeWindowRepaintsTranslation()
    {
        QFETCH(QString, how);
        // A band left dirty is drawn again when the code window closes.
        FormTrad->client()->image().fill(Qt::red);
        ShowScript script({[&](QWidget*) {
            if (how == QLatin1String("esc"))
                QTest::keyClick(FormCode, Qt::Key_Escape);
            else if (how == QLatin1String("button"))
                FormCode->Button1->click();
            else if (how == QLatin1String("menu"))
                FormCode->Quitter1->displayAction()->trigger();
            else
                FormCode->close();
        }});
        FormTrad->ButCode->click();
        // The whole list is compared, so a second window opened by the click would fail the test
        // as well as none.
        QCOMPARE(script.shown, QList<QWidget*>({FormCode}));
        QVERIFY(!FormCode->isVisible());
        QVERIFY(bandIsBlack());
    }

    void modeSwitch_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("ButX") << "ButX";
        QTest::newRow("ButXX") << "ButXX";
        QTest::newRow("menu item") << "menu";
    }
    void modeSwitch()
    {
        QFETCH(QString, trigger);
        // Two rounds, there and back, so each trigger is tried from both modes. Both buttons
        // switch over whatever their caption: ButXX, "Automatique", pressed in automatic mode
        // turns the exercise on.
        for (int round = 0; round < 2; ++round) {
            const bool before = FormTrad->Etat.exercice;
            if (trigger == QLatin1String("ButX"))
                FormTrad->ButX->click();
            else if (trigger == QLatin1String("ButXX"))
                FormTrad->ButXX->click();
            else
                FormTrad->Exercice1->Click();
            const bool on = FormTrad->Etat.exercice;
            QCOMPARE(on, !before);
            // One flag is shown in three places: the check of the menu item, ButX down for
            // exercise and ButXX down for automatic. They are compared after each switch, so none
            // can lag behind the flag.
            QCOMPARE(FormTrad->Exercice1->Checked(), on);
            QCOMPARE(FormTrad->ButX->Down(), on);
            QCOMPARE(FormTrad->ButXX->Down(), !on);
        }
    }

    void automaticModeAsksNothing()
    {
        setExercise(false);
        FormTrad->EditSeq->SetText(QStringLiteral("AUGGCUUAA"));
        run(QStringLiteral("S"));
        // An empty script prepares no answer and only records the windows. The list must stay
        // empty through one initiation and two elongations.
        ShowScript script({});
        run(QStringLiteral("IEE"));
        QVERIFY(script.shown.isEmpty());
        QCOMPARE(FormTrad->Etat.phase, Phase::Terminaison);
        // No question and no redraw: a band left dirty stays so.
        FormTrad->client()->image().fill(Qt::red);
        // Calls the check behind the question directly. In automatic mode it says yes at once, and
        // the red pixel read next shows that it did not paint.
        QVERIFY(FormTrad->Tester(2));
        QCOMPARE(FormTrad->client()->image().pixelColor(300, 150), QColor(Qt::red));
    }

    // In exercise mode the window is drawn again after the question, even
    // when the pupil gives up.
    void questionRedraws()
    {
        FormTrad->EditSeq->SetText(QStringLiteral("AUGGCUUAA"));
        run(QStringLiteral("S"));
        // Turned on after S and before the direct call of Tester, so the dialog opened is that of
        // Tester(1) and no other.
        setExercise(true);
        FormTrad->client()->image().fill(Qt::red);
        ShowScript script({[](QWidget*) { FormQuestion->CancelBtn->click(); }});
        QVERIFY(!FormTrad->Tester(1));
        // The image is read after Tester returns. The point (300, 100) is in the band and clear of
        // the scene at codon 1, so black there means that the red fill was painted over.
        const QImage& img = FormTrad->client()->image();
        const qreal dpr = img.devicePixelRatio();
        QCOMPARE(img.pixelColor(qRound(300 * dpr), qRound(100 * dpr)), QColor(Qt::black));
    }

    // F5 before initiation draws the same; the partial redraw does nothing.
    void redrawsBeforeInitiation()
    {
        FormTrad->EditSeq->SetText(QStringLiteral("AUGGCUUAA"));
        run(QStringLiteral("S"));
        // A copy is needed because image() refers to the picture the window goes on painting.
        // Comparing it with itself would be true whatever the two redraws did.
        const QImage before = FormTrad->client()->image().copy();
        FormTrad->Timer1Timer();
        QCOMPARE(FormTrad->client()->image(), before);
        FormTrad->ToutRedessiner1Click();
        QCOMPARE(FormTrad->client()->image(), before);
    }

    void panels()
    {
        auto* f = FormTrad;
        // The three menus are disabled and enabled together, so "not all enabled" is enough to see
        // the legend's effect. Mode1 and Aide1 are checked apart because they must stay usable.
        auto menusEnabled = [f] { return f->Fichier1->Enabled() && f->Traduction1->Enabled() && f->Ecran1->Enabled(); };
        f->ButLegende->click();
        QVERIFY(!f->PanelLegende->isHidden());
        QCOMPARE(f->Image1->Picture().deviceIndependentSize().toSize(), QSize(60, 62));
        QVERIFY(f->PanelSaisie->isHidden());
        QVERIFY(!menusEnabled());
        QVERIFY(f->Mode1->Enabled() && f->Aide1->Enabled());
        // EffectivelyEnabled is asked here rather than Enabled: what blocks these items is the
        // disabled menu above them.
        QVERIFY(!f->Saisietermine1->EffectivelyEnabled() && !f->ToutRedessiner1->EffectivelyEnabled());
        // The help menu is still active while the legend is up, so both panels can be open at the
        // same time. The rest of the test closes them one by one.
        f->Apropos1->Click();
        QVERIFY(!f->PanelLegende->isHidden() && !f->PanelAbout->isHidden());
        f->ButFermerLegende->click();
        QVERIFY(f->PanelLegende->isHidden() && !f->PanelSaisie->isHidden());
        // Closing one panel brings back the entry and the menus even though the other panel is
        // still open. Closing the second must leave that state as it is.
        QVERIFY(!f->PanelAbout->isHidden());
        QVERIFY(menusEnabled());
        f->ButFermerAbout->click();
        QVERIFY(f->PanelAbout->isHidden() && !f->PanelSaisie->isHidden());
        QVERIFY(menusEnabled());
    }

    // While the legend or the information panel hides the entry, the keys
    // of the three disabled menus do nothing, the hidden entry takes no key
    // (letters, Backspace, releases) and F1 still acts.  Closing the panel
    // gives the keyboard back to the entry when it takes input.
    void keysWhilePanelShown_data()
    {
        QTest::addColumn<bool>("legend");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("commands"); // run before the panel opens
        QTest::addColumn<Phase>("phase");
        // Eight letters, one short of the minimum, so S refuses the entry: the field stays open
        // and the message about nine letters stands in the bar. That message is what the keys sent
        // behind the panel must not erase.
        QTest::newRow("legend, entry refused") << true << "AUGGCUGC" << "S" << Phase::Saisie;
        QTest::newRow("information, entry refused") << false << "AUGGCUGC" << "S" << Phase::Saisie;
        QTest::newRow("legend, elongation") << true << "AUGGCUGCUUAA" << "SI" << Phase::Elongation;
        QTest::newRow("information, elongation") << false << "AUGGCUGCUUAA" << "SI" << Phase::Elongation;
    }
    void keysWhilePanelShown()
    {
        QFETCH(bool, legend);
        QFETCH(QString, entry);
        QFETCH(QString, commands);
        QFETCH(Phase, phase);
        FormTrad->EditSeq->SetText(entry);
        run(commands);
        QCOMPARE(FormTrad->Etat.phase, phase);
        if (phase == Phase::Saisie)
            QCOMPARE(FormTrad->PanelInfo->Caption(), textes::auMoins9);
        // The text and the message are taken before the panel opens, so the comparison afterwards
        // holds for every row without repeating the expected values.
        const QString text = FormTrad->EditSeq->Text();
        const QString info = FormTrad->PanelInfo->Caption();
        auto focused = [] {
            QWidget* w = QApplication::focusWidget();
            return w ? w : static_cast<QWidget*>(FormTrad);
        };
        ui::Panel* panel = legend ? FormTrad->PanelLegende : FormTrad->PanelAbout;
        auto inside = [&] {
            if (phase == Phase::Saisie)
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(FormTrad->EditSeq));
            // The legend has a key, F1, and the information panel has none, so that one is opened
            // with the mouse. The two rows thus also cover both ways in.
            if (legend)
                QTest::keyClick(focused(), Qt::Key_F1);
            else
                QTest::mouseClick(FormTrad->ButAbout, Qt::LeftButton);
            QVERIFY(!panel->isHidden());
            QVERIFY(FormTrad->PanelSaisie->isHidden());
            // Hiding the entry panel must also take the focus from the field. A hidden field that
            // kept it would still receive the letters and the Backspace sent next.
            QVERIFY(QApplication::focusWidget() != FormTrad->EditSeq);

            QTest::keyClicks(focused(), QStringLiteral("gg"));
            QTest::keyClick(focused(), Qt::Key_Backspace);
            // The shortcuts of the three disabled menus. Nothing may move: the codon stays 0 in
            // the entry phase, or 1 after S and I, where a working E would have made it 2.
            for (const QKeySequence& k :
                 {QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_M), QKeySequence(Qt::Key_Return),
                  QKeySequence(Qt::Key_I), QKeySequence(Qt::Key_E), QKeySequence(Qt::Key_T), QKeySequence(Qt::Key_R),
                  QKeySequence(Qt::Key_F5)})
                QTest::keySequence(focused(), k);
            QCOMPARE(FormTrad->Etat.phase, phase);
            QCOMPARE(FormTrad->Etat.CodonCourant, phase == Phase::Saisie ? 0 : 1);
            QCOMPARE(FormTrad->EditSeq->Text(), text);
            QCOMPARE(FormTrad->PanelInfo->Caption(), info);
            // With the legend already open F1 leaves it open; with the information panel open it
            // adds the legend. Both rows therefore end with the legend shown, and the second has
            // two panels to close.
            QTest::keyClick(focused(), Qt::Key_F1);
            QVERIFY(!FormTrad->PanelLegende->isHidden());

            QTest::mouseClick(FormTrad->ButFermerLegende, Qt::LeftButton);
            if (!legend)
                QTest::mouseClick(FormTrad->ButFermerAbout, Qt::LeftButton);
            QVERIFY(FormTrad->PanelLegende->isHidden() && FormTrad->PanelAbout->isHidden());
            // With the entry open the keyboard goes back to the field, and C makes the eight
            // letters nine and empties the bar. In elongation the field is disabled, so the proof
            // is that the E command works again.
            if (phase == Phase::Saisie) {
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(FormTrad->EditSeq));
                QTest::keyClick(focused(), Qt::Key_C);
                QCOMPARE(FormTrad->EditSeq->Text(), text + QStringLiteral("C"));
                QCOMPARE(FormTrad->PanelInfo->Caption(), QString());
            } else {
                // With the panel closed, E acts again.
                QTest::keyClick(focused(), Qt::Key_E);
                QCOMPARE(FormTrad->Etat.CodonCourant, 2);
            }
        };
        // Opened from the main menu, which is active again when it closes.
        FormNoir->show();
        FormNoir->activateWindow();
        ShowScript script({[&](QWidget* w) {
            inside();
            ShowScript::close(w);
        }});
        FormNoir->Button3Click();
        FormNoir->hide();
        QCOMPARE(script.shown.value(0), FormTrad);
        QVERIFY(FormTrad->PanelLegende->isHidden() && FormTrad->PanelAbout->isHidden());
    }

    void structureViewerLink()
    {
        FormTrad->EditSeq->SetText(QStringLiteral("AUGGCUUAA"));
        run(QStringLiteral("SI"));
        // The window is shown first because the link hides it and brings it back. With the window
        // hidden from the start, the check made inside the script would prove nothing.
        FormTrad->Show();
        bool tradHidden = false;
        // -1 is no page, so the comparison with 2 fails if the viewer never opened.
        int page = -1;
        ShowScript script({[&](QWidget* w) {
            tradHidden = !FormTrad->isVisible();
            page = FormStruct->Tab->PageIndex();
            ShowScript::close(w);
        }});
        FormTrad->Lacomplmentaritdesbases1->Click();
        QCOMPARE(script.shown.value(0), FormStruct);
        QVERIFY(tradHidden);
        QCOMPARE(page, 2);
        QVERIFY(FormTrad->isVisible());
        QCOMPARE(FormTrad->Etat.phase, Phase::Elongation);
        FormTrad->Hide();
    }

    // Typed and driven by keys only, opened from the main menu, in exercise
    // mode: the mRNA, Enter, I and E answered, T, R.
    void endToEndWithKeys()
    {
        setExercise(true);
        FormTrad->EditSeq->SetText(QString());
        QList<Phase> phases;
        QStringList comments;
        // Records the phase and the comment after each command that matters. The notes are
        // compared as whole lists at the end, because a check failing inside the script would
        // leave the window open.
        auto note = [&] {
            phases << FormTrad->Etat.phase;
            comments << FormTrad->LabelComment->Caption();
        };
        // As a pupil would, each key waits for the window to be active again
        // after a question closes.
        auto key = [](Qt::Key k) {
            QVERIFY(QTest::qWaitForWindowActive(FormTrad));
            QTest::keyClick(keyTarget(FormTrad), k);
        };
        ShowScript script({[&](QWidget*) {
                               // The spaces are typed too and must be dropped as they arrive: the
                               // entry reads AUGGCUGGUUAA at the end.
                               QTest::keyClicks(FormTrad->EditSeq, QStringLiteral("aug gcu ggu uaa"));
                               key(Qt::Key_Return);
                               note();
                               key(Qt::Key_I);
                               note();
                               key(Qt::Key_E);
                               key(Qt::Key_E);
                               note();
                               key(Qt::Key_E);
                               note();
                               key(Qt::Key_T);
                               note();
                               key(Qt::Key_R);
                               note();
                               // The window is left with its own Quit button. This ends the first
                               // step, which has been running all along while the other four steps
                               // answered the dialogs it opened.
                               FormTrad->SpeedButton1->click();
                           },
                           answerRight, answerRight, answerRight, answerRight});
        FormNoir->Button3Click();
        QCOMPARE(script.remaining(), 0);
        QCOMPARE(script.shown.value(0), FormTrad);
        QCOMPARE(phases, QList<Phase>({Phase::Initiation, Phase::Elongation, Phase::Elongation, Phase::Terminaison,
                                       Phase::Relancer, Phase::Initiation}));
        QCOMPARE(comments, QStringList({QString(), textes::initiation, textes::elongation, textes::codonStop,
                                        textes::terminaison, QString()}));
        QCOMPARE(FormTrad->EditSeq->Text(), QStringLiteral("AUGGCUGGUUAA"));
        QVERIFY(!FormTrad->isVisible());
    }

    // Back to the entry (Ctrl+M) after a scene was drawn, nothing stays
    // drawn, not even where the entry panel hid the subunits' lower rows:
    // F1 puts the legend in the entry panel's place, and around it the band
    // is black.
    void nothingDrawnBackInTheEntry()
    {
        setExercise(false);
        whileShown(FormTrad, [] {
            QTest::keyClicks(keyTarget(FormTrad), QStringLiteral("augcccuga"));
            QTest::keyClick(keyTarget(FormTrad), Qt::Key_Return);
            QCOMPARE(FormTrad->Etat.phase, Phase::Initiation);
            QTest::keyClick(keyTarget(FormTrad), Qt::Key_M, Qt::ControlModifier);
            QCOMPARE(FormTrad->Etat.phase, Phase::Saisie);
            QTest::keyClick(keyTarget(FormTrad), Qt::Key_F1);
            QVERIFY(FormTrad->PanelLegende->isVisible());
            QVERIFY(!FormTrad->PanelSaisie->isVisible());
            // The kept picture, under every panel, from the band's top down.
            const QImage& kept = FormTrad->client()->image();
            int drawn = 0;
            for (int y = qRound(74 * kept.devicePixelRatio()); y < kept.height(); ++y)
                for (int x = 0; x < kept.width(); ++x)
                    drawn += (kept.pixel(x, y) & 0xffffff) != 0;
            QCOMPARE(drawn, 0);
            // As the window shows it: the strip left of the legend where the
            // entry panel was.
            const QImage shown =
                FormTrad->client()->grab(QRect(0, 322, 144, FormTrad->ClientHeight() - 322)).toImage();
            int lit = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    lit += (shown.pixel(x, y) & 0xffffff) != 0;
            QCOMPARE(lit, 0);
            QTest::mouseClick(FormTrad->ButFermerLegende, Qt::LeftButton);
        });
    }

    // The picture after Terminaison, as the window keeps it: the subunits
    // apart one codon past the stop codon, the polypeptide released 60 px
    // further left, the whole mRNA, and nothing left of the ribosome that
    // stood on the stop codon.  Each piece is checked at its exact pixel.
    void pictureAfterTermination()
    {
        setExercise(false);
        whileShown(FormTrad, [] {
            // Met, Ala, Tyr, then the stop codon UAA.
            QTest::keyClicks(keyTarget(FormTrad), QStringLiteral("auggcuuacuaa"));
            // The three E go from codon 1 to codon 4, the stop codon, so the next key is T. A
            // different number of codons would need a different number of E here and other
            // coordinates below.
            for (Qt::Key k : {Qt::Key_Return, Qt::Key_I, Qt::Key_E, Qt::Key_E, Qt::Key_E})
                QTest::keyClick(keyTarget(FormTrad), k);
            QCOMPARE(FormTrad->Etat.phase, Phase::Terminaison);
            // The scene before: the ribosome assembled on codon 4.
            const QImage before = FormTrad->client()->image().copy();
            QTest::keyClick(keyTarget(FormTrad), Qt::Key_T);
            QCOMPARE(FormTrad->Etat.phase, Phase::Relancer);
            const QImage img = FormTrad->client()->image().copy();
            // The coordinates below are used directly as pixels, so they hold only at a ratio of
            // 1. This check makes another ratio fail plainly here instead of at some odd pixel
            // further down.
            QCOMPARE(img.devicePixelRatio(), 1.0);
            QVERIFY(img != before);

            // The subunits apart at p = 5: left 48 * 5 - 42 = 198, top 132,
            // copied whole; above the mRNA row (y 242) nothing covers them.
            const QImage& dissoc = FormTrad->ImageRiboDissoc->Picture();
            // The expected picture takes the size and format of the real one and is painted with
            // the same smoothing, so the scaled subunits can be compared pixel for pixel without a
            // tolerance.
            QImage expected(img.size(), img.format());
            expected.fill(Qt::black);
            {
                QPainter p(&expected);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.drawImage(QRectF(198, 132, 117, 226), dissoc, QRectF(QPointF(0, 0), QSizeF(dissoc.size())));
            }
            const QRect subunits(198, 132, 117, 242 - 132);
            QCOMPARE(img.copy(subunits), expected.copy(subunits));
            // Guards the comparison above. If the picture were uniform, a wrong position would
            // pass unseen; that a shift of one pixel already differs shows that the test can tell
            // the exact place.
            QVERIFY(img.copy(subunits) != expected.copy(subunits.translated(1, 0)));

            // Where the assembled ribosome stood (left 150), between the
            // released chain and the subunits, is black now.
            int wasDrawn = 0;
            // The area lies between the released chain, whose last red column is 166, and the
            // subunits, which start at 198. It holds 30 by 84, or 2520 pixels.
            for (int y = 158; y < 242; ++y)
                for (int x = 168; x < 198; ++x) {
                    wasDrawn += (before.pixel(x, y) & 0xffffff) != 0;
                    QVERIFY2((img.pixel(x, y) & 0xffffff) == 0, qPrintable(QStringLiteral("(%1, %2)").arg(x).arg(y)));
                }
            // Black pixels prove an erasure only if something was there before. More than 1000 of
            // the 2520 must have been lit in the earlier picture.
            QVERIFY(wasDrawn > 1000);

            // Three circles, Tyr, Ala, Met, centred at (152, 166), (124, 176)
            // and (96, 188), 60 px left of where the chain starts: a red
            // outline of radius 15 around navy, black just outside it.
            struct Circle {
                QPoint centre;
                const char* label;
            };
            for (const Circle& c : {Circle{{152, 166}, "Tyr"}, Circle{{124, 176}, "Ala"}, Circle{{96, 188}, "Met"}}) {
                // Nine pixels below the centre is inside the outline of radius 15 and under the
                // label, which ends near the centre line. The fill can be compared exactly there,
                // with no letter in the way.
                QCOMPARE(img.pixelColor(c.centre + QPoint(0, 9)), ui::clNavy);
                QCOMPARE(img.pixelColor(c.centre + QPoint(-3, 9)), ui::clNavy);
            }
            // The outline's outer edge on the row of each end's centre.
            const auto red = [&](int x, int y) { return img.pixelColor(x, y).red() > 150; };
            const auto black = [&](int x, int y) { return (img.pixel(x, y) & 0xffffff) == 0; };
            // The outline spans from 15 pixels before the centre to 14 after it: Met at 96 begins
            // at 81, Tyr at 152 ends at 166. That is why the left and top checks use 15 and the
            // right and bottom ones 14.
            QVERIFY(red(81, 188) && black(80, 188));   // Met, left
            QVERIFY(red(166, 166) && black(167, 166)); // Tyr, right
            QVERIFY(red(152, 151) && black(152, 150)); // Tyr, top
            QVERIFY(red(96, 202) && black(96, 203));   // Met, bottom
            // Each label's white letters start 4 px inside its circle's box.
            for (const Circle& c : {Circle{{152, 166}, "Tyr"}, Circle{{124, 176}, "Ala"}, Circle{{96, 188}, "Met"}}) {
                // For Met the label should start at 96 - 15 + 4 = 85. The search begins three
                // pixels earlier, so letters drawn too far left are found too and not skipped.
                const int left = c.centre.x() - 15 + 4, top = c.centre.y() - 10;
                int first = -1;
                for (int x = left - 3; x < left + 20 && first < 0; ++x)
                    for (int y = top; y < top + 11; ++y)
                        if (img.pixelColor(x, y).red() > 128 && img.pixelColor(x, y).blue() > 128) {
                            // White is told from its surroundings by being strong in red and blue
                            // together: the outline is red without blue, and the navy fill has no
                            // red. The first column with such a pixel is the start of the label.
                            first = x;
                            break;
                        }
                // One pixel of play is allowed, since the first letter need not fill the very
                // first column of its cell.
                QVERIFY2(first == left || first == left + 1,
                         qPrintable(QStringLiteral("%1 starts at %2, not %3").arg(c.label).arg(first).arg(left)));
            }

            // Twelve nucleotides from x = 80, one every 16 px, each letter in
            // green; the column between two pieces stays black.
            for (int n = 1; n <= 12; ++n) {
                // Nucleotide 1 starts at 80 and nucleotide 12 at 256, each 15 pixels wide with one
                // black column after it: 95 follows the first. More than four green pixels in its
                // lower rows count as a letter.
                const int x = 16 * n + 64;
                int green = 0;
                for (int y = 262; y < 272; ++y)
                    for (int dx = 0; dx < 15; ++dx) {
                        const QColor px = img.pixelColor(x + dx, y);
                        green += px.green() > 100 && px.red() < 60 && px.blue() < 60;
                    }
                QVERIFY2(green > 4, qPrintable(QStringLiteral("nucleotide %1").arg(n)));
                for (int y = 242; y < 272; ++y)
                    QVERIFY2(black(x + 15, y), qPrintable(QStringLiteral("gap after nucleotide %1, row %2").arg(n).arg(y)));
            }
            // The gap test alone would pass on an empty strand, and so the last piece is looked
            // for at its two ends, x = 256 and x = 270. One of them lit is enough.
            QVERIFY(!black(16 * 12 + 64 + 14, 258) || !black(16 * 12 + 64, 258));
        });
    }

    // An mRNA whose first AUG is inside it, typed and driven by keys: the
    // letters before the AUG are drawn and not read, the comment says why,
    // and the ribosome, the chain and the questions start at the AUG.
    void firstAUGInsideByKeys()
    {
        setExercise(true);
        FormTrad->EditSeq->SetText(QString());
        QStringList asked, comments;
        QString remarkBox;
        bool apartBeforeAUG = false, metOnAUG = false, ends = false;
        // Grey means red and blue nearly equal at a middle brightness. The limits keep out black
        // background, white letters and the coloured circles, leaving the shaded ribosome.
        const auto grey = [](const QImage& img, int x, int y) {
            const QColor c = img.pixelColor(x, y);
            return qAbs(c.red() - c.blue()) < 8 && c.red() > 70 && c.red() < 225;
        };
        const auto key = [](Qt::Key k) {
            QVERIFY(QTest::qWaitForWindowActive(FormTrad));
            QTest::keyClick(keyTarget(FormTrad), k);
        };
        // Builds one step per expected question. The text is captured by value because the
        // parameter is gone when the step runs, while the list is captured by reference so that
        // all three steps write to the same one.
        const auto answer = [&](const char* typed) {
            return [&asked, typed](QWidget*) {
                asked << FormQuestion->LabelCodon->Caption();
                typeText(FormQuestion->Edit1, QString::fromUtf8(typed));
                QTest::keyClick(FormQuestion->Edit1, Qt::Key_Return);
            };
        };
        // The steps are taken in the order in which windows appear: the translation window, the
        // information box opened by Return, then the questions of I, E and E. The first step is
        // still running while the others are used.
        ShowScript script({[&](QWidget*) {
                               // GCU, then AUG GAA UAA.
                               QTest::keyClicks(FormTrad->EditSeq, QStringLiteral("gcuauggaauaa"));
                               key(Qt::Key_Return);
                               comments << FormTrad->LabelComment->Caption();
                               const QImage before = FormTrad->client()->image().copy();
                               // The subunits apart just before the AUG (left 6): the large
                               // subunit stands over x 100, where it would not from the
                               // first letter (left -42).
                               apartBeforeAUG = grey(before, 100, 177) && !grey(before, 0, 177);
                               // 5' and 3' at the strand's ends.
                               int white5 = 0, white3 = 0;
                               // The marks stand outside the strand: 65 to 76 is left of the first
                               // nucleotide at 80, and 275 to 286 is right of the twelfth, which
                               // ends at 270. More than 15 bright pixels on each side count as a
                               // mark drawn.
                               for (int y = 250; y < 265; ++y)
                                   for (int dx = 0; dx < 12; ++dx) {
                                       white5 += before.pixelColor(65 + dx, y).lightness() > 200;
                                       white3 += before.pixelColor(16 * 12 + 83 + dx, y).lightness() > 200;
                                   }
                               ends = white5 > 15 && white3 > 15;
                               key(Qt::Key_I);
                               comments << FormTrad->LabelComment->Caption();
                               // Met on the AUG: its circle centred at (68, 166).
                               const QImage after = FormTrad->client()->image().copy();
                               // The first point is nine pixels under the centre of the circle, on
                               // its navy fill. The second is 48 pixels, one codon, further left,
                               // where Met would stand if the chain began at the first letter.
                               metOnAUG = after.pixelColor(68, 175) == ui::clNavy
                                          && after.pixelColor(20, 175) != ui::clNavy;
                               key(Qt::Key_E);
                               key(Qt::Key_E);
                               comments << FormTrad->LabelComment->Caption();
                               FormTrad->SpeedButton1->click();
                           },
                           [&](QWidget* w) {
                               if (auto* box = qobject_cast<QMessageBox*>(w))
                                   remarkBox = box->text();
                               QTest::keyClick(w, Qt::Key_Return);
                           },
                           answer("met"), answer("glu"), answer("stop")});
        FormNoir->Button3Click();
        QCOMPARE(script.remaining(), 0);
        QCOMPARE(remarkBox, QStringLiteral("Remarque : dans les conditions naturelles,\nle premier codon est toujours AUG."));
        QCOMPARE(comments, QStringList({textes::debutAUG, textes::initiation, textes::codonStop}));
        QCOMPARE(asked, QStringList({QStringLiteral("Prochain codon : AUG"), QStringLiteral("Prochain codon : GAA"),
                                     QStringLiteral("Prochain codon : UAA")}));
        QVERIFY(apartBeforeAUG);
        QVERIFY(ends);
        QVERIFY(metOnAUG);
        QCOMPARE(FormTrad->Etat.phase, Phase::Terminaison);
        // Counted from the AUG, UAA is codon 3, although it is the fourth triplet of the typed
        // text.
        QCOMPARE(FormTrad->Etat.CodonCourant, 3);
    }

    // Without a stop codon the elongation ends at the end of the mRNA, and
    // Terminaison says the chain stays on the stalled ribosome, as drawn.
    void noStopCodonByKeys()
    {
        setExercise(false);
        whileShown(FormTrad, [] {
            QTest::keyClick(keyTarget(FormTrad), Qt::Key_N, Qt::ControlModifier);
            QTest::keyClicks(keyTarget(FormTrad), QStringLiteral("auggcugcug"));
            // One key per command, the same path as the "termination without a stop codon" row of
            // transitions. Ten letters give three whole codons, so two E bring the ribosome to the
            // last one.
            for (Qt::Key k : {Qt::Key_Return, Qt::Key_I, Qt::Key_E, Qt::Key_E})
                QTest::keyClick(keyTarget(FormTrad), k);
            QCOMPARE(FormTrad->Etat.phase, Phase::Terminaison);
            QCOMPARE(FormTrad->LabelComment->Caption(), textes::finARNm);
            QTest::keyClick(keyTarget(FormTrad), Qt::Key_T);
            QCOMPARE(FormTrad->Etat.phase, Phase::Relancer);
            QCOMPARE(FormTrad->LabelComment->Caption(), textes::sansStop);
            // The assembled ribosome stays on codon 3 (left 102): its small
            // subunit under the mRNA at (162, 278), where subunits apart leave
            // black; the chain's Met where it was, centred at (57, 172).
            const QImage& img = FormTrad->client()->image();
            // This point tells the two drawings apart: it is bright under an assembled ribosome on
            // codon 3 and black when the subunits are apart. The second check finds the navy fill
            // nine pixels under the centre of Met.
            QVERIFY(img.pixelColor(162, 278).lightness() > 150);
            QCOMPARE(img.pixelColor(57, 181), ui::clNavy);
        });
    }

    // A wrong answer that is a classic confusion, through the real dialog:
    // the question comes again with one line saying so, in the dialog.
    void confusionRefused_data()
    {
        QTest::addColumn<QString>("mrna");
        QTest::addColumn<QString>("wrong");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("right");
        QTest::newRow("Glutamine for GAA") << "auggaauaa" << "Glutamine" << textes::confusionGlnGlu << "acide glutamique";
        QTest::newRow("Asparagine for GAU") << "auggauuaa" << "Asparagine" << textes::confusionAsnAsp << "aspartate";
        QTest::newRow("acide glutamique for CAA") << "augcaauaa" << "acide glutamique" << textes::confusionGlnGlu
                                                  << "glutamine";
        // The control row: a wrong answer that is no listed confusion brings the question back
        // with the error title and an empty remark.
        QTest::newRow("Lysine for GAA: no remark") << "auggaauaa" << "Lysine" << QString() << "GLU";
    }
    void confusionRefused()
    {
        QFETCH(QString, mrna);
        QFETCH(QString, wrong);
        QFETCH(QString, remark);
        QFETCH(QString, right);
        setExercise(false);
        FormTrad->EditSeq->SetText(mrna.toUpper());
        run(QStringLiteral("SI"));
        setExercise(true);
        QString titleAgain, remarkAgain, remarkFirst;
        bool remarkShown = false;
        int lit = 0, remaining = -1;
        // The window must really be shown for isVisible() and the grabbed picture to mean
        // something. The script lives inside this block, and its count of unused steps is
        // therefore copied out before it ends.
        whileShown(FormTrad, [&] {
            ShowScript script({[&](QWidget*) {
                                   remarkFirst = FormQuestion->LabelRemarque->Caption();
                                   QTest::keyClicks(FormQuestion->Edit1, wrong);
                                   QTest::keyClick(FormQuestion->Edit1, Qt::Key_Return);
                               },
                               [&](QWidget*) {
                                   titleAgain = FormQuestion->Caption();
                                   remarkAgain = FormQuestion->LabelRemarque->Caption();
                                   remarkShown = FormQuestion->LabelRemarque->isVisible();
                                   // The line is drawn, in white on the teal.
                                   const QImage shot = FormQuestion->client()->grab().toImage();
                                   // Scans exactly the rectangle of LabelRemarque, 521 by 18.
                                   // Reading pixels shows that the line is visible to the pupil,
                                   // which the caption alone cannot tell.
                                   for (int y = 94; y < 112; ++y)
                                       for (int x = 16; x < 537; ++x)
                                           lit += shot.pixelColor(x, y).lightness() > 200;
                                   QTest::keyClicks(FormQuestion->Edit1, right);
                                   QTest::keyClick(FormQuestion->Edit1, Qt::Key_Return);
                               }});
            QTest::keyClick(keyTarget(FormTrad), Qt::Key_E);
            remaining = script.remaining();
        });
        QCOMPARE(remaining, 0);
        QCOMPARE(remarkFirst, QString());
        QCOMPARE(titleAgain, textes::titreErreur);
        QCOMPARE(remarkAgain, remark);
        // True in every row, the control row included: the label stays visible and only its text
        // is empty.
        QVERIFY(remarkShown);
        // A two-way check. Rows with a remark need more than 100 bright pixels, and the row
        // without one must stay at or below that.
        QCOMPARE(lit > 100, !remark.isEmpty());
        QCOMPARE(FormTrad->Etat.CodonCourant, 2);
    }

    // More letters than the entry takes, typed or pasted: the information
    // bar says that 33 nucleotides at most fit, while the entry is full; the
    // same in the transcription window.
    void entryFullNotice_data()
    {
        QTest::addColumn<bool>("translation");
        QTest::addColumn<bool>("paste");
        QTest::newRow("translation, typed") << true << false;
        QTest::newRow("translation, pasted") << true << true;
        QTest::newRow("transcription, typed") << false << false;
        QTest::newRow("transcription, pasted") << false << true;
    }
    void entryFullNotice()
    {
        QFETCH(bool, translation);
        QFETCH(bool, paste);
        setExercise(false);
        // Both branches need the cast, because the two pointers have unrelated types for the
        // conditional operator until they are turned into their common base.
        ui::Form* form = translation ? static_cast<ui::Form*>(FormTrad) : static_cast<ui::Form*>(FormTrans);
        ui::Edit* entry = translation ? FormTrad->EditSeq : FormTrans->EditSeq;
        ui::Panel* info = translation ? FormTrad->PanelInfo : FormTrans->PanelInfo;
        const QString letters = translation ? QStringLiteral("AUGGCU") : QStringLiteral("ATGGCT");
        QString full;
        // Eight copies of six letters make 48, cut to 45: twelve more than fit. The alphabet
        // differs by window, U for the mRNA and T for the DNA, so each entry gets letters it
        // accepts.
        while (full.size() < 45)
            full += letters;
        full.truncate(45);
        const QString notice = QStringLiteral("Au plus 33 nucléotides : la suite a été ignorée !");
        FormTrans->Tag = 1;
        whileShown(form, [&] {
            QTest::keyClick(keyTarget(form), Qt::Key_N, Qt::ControlModifier);
            QTest::keyClicks(keyTarget(form), full.left(33).toLower());
            QCOMPARE(entry->Text(), full.left(33));
            // Exactly 33 letters fill the entry without a notice. The message is about a letter
            // that was dropped, so it needs one more.
            QCOMPARE(info->Caption(), QString());
            if (paste) {
                // With everything selected the paste starts from an empty field, keeps the first
                // 33 of its 45 letters and drops twelve. The text looks unchanged, and only the
                // notice shows that something was lost.
                QTest::keyClick(keyTarget(form), Qt::Key_A, Qt::ControlModifier);
                QGuiApplication::clipboard()->setText(full);
                QTest::keySequence(keyTarget(form), QKeySequence::Paste);
            } else {
                QTest::keyClicks(keyTarget(form), full.mid(33, 1).toLower());
            }
            QCOMPARE(entry->Text(), full.left(33));
            QCOMPARE(info->Caption(), notice);
            // Moving in the full entry keeps the notice; a letter taken out
            // makes room, and the next key empties the bar as usual.
            QTest::keyClick(keyTarget(form), Qt::Key_Home);
            QCOMPARE(info->Caption(), notice);
            QTest::keyClick(keyTarget(form), Qt::Key_Delete);
            // Home and Delete take out the first letter, so letters 2 to 33 remain, which is
            // mid(1, 32).
            QCOMPARE(entry->Text(), full.mid(1, 32));
            QCOMPARE(info->Caption(), QString());
        });
    }

    // Opening the window again shows the state left, with an empty comment.
    void reopenKeepsState()
    {
        FormTrad->EditSeq->SetText(QStringLiteral("AUGGCUGCUUAA"));
        run(QStringLiteral("SIE"));
        QCOMPARE(FormTrad->LabelComment->Caption(), textes::elongation);
        QString comment;
        Phase phase = Phase(-1);
        bool drawn = false;
        // The state is read while the window is open, before the step closes it. The three start
        // values are ones the checks below refuse, except the comment, whose expected value is
        // empty anyway.
        ShowScript script({[&](QWidget* w) {
            comment = FormTrad->LabelComment->Caption();
            phase = FormTrad->Etat.phase;
            drawn = !bandIsBlack();
            ShowScript::close(w);
        }});
        // The handler opens the window again on the same form object, so the phase and the codon
        // survive. The comment is the one thing expected to be cleared on the way.
        FormNoir->Button3Click();
        QCOMPARE(comment, QString());
        QCOMPARE(phase, Phase::Elongation);
        QVERIFY(drawn);
        QCOMPARE(FormTrad->Etat.CodonCourant, 2);
    }

    // Last: nothing unlocks the mode until the program ends.
    void lockSurvivesReopening()
    {
        // The lock is tried in exercise mode because that is not the default: a reopening that
        // reset the mode would show here.
        setExercise(true);
        FormTrad->ButVer->click();
        QVERIFY(FormTrad->ButVer->Down());
        // The lock button takes the down state from the two mode buttons, so for the moment none
        // of them shows the mode. The flag checked below still holds it.
        QVERIFY(!FormTrad->ButX->Down() && !FormTrad->ButXX->Down());
        // Four controls could change the mode or the lock, and all must be off. It is a lambda
        // because the same question is asked again after the window has been reopened.
        auto locked = [] {
            return !FormTrad->Mode1->Enabled() && !FormTrad->ButVer->isEnabled() && !FormTrad->ButX->isEnabled()
                   && !FormTrad->ButXX->isEnabled();
        };
        QVERIFY(locked());
        QVERIFY(FormTrad->Etat.exercice);
        bool lockedWhenReopened = false;
        QList<ui::SpeedButton*> downWhenReopened;
        ShowScript script({[&](QWidget* w) {
            lockedWhenReopened = locked() && FormTrad->Etat.exercice;
            // Goes through the whole group instead of asking ButX alone, so a second button left
            // down, such as the lock itself, would be found.
            for (ui::SpeedButton* b : FormTrad->Groupe1.buttons())
                if (b->Down())
                    downWhenReopened << b;
            ShowScript::close(w);
        }});
        FormNoir->Button3Click();
        QVERIFY(lockedWhenReopened);
        // ButX shows the mode, and is the only button of its group down.
        QCOMPARE(downWhenReopened, QList<ui::SpeedButton*>({FormTrad->ButX}));
        // Exercice1 is blocked through its disabled parent menu Mode1. A test added after this one
        // would find the mode controls dead: modeSwitch, for instance, could not click its buttons
        // any more.
        QVERIFY(!FormTrad->Exercice1->EffectivelyEnabled());
    }
};

// Creates the QApplication that the widgets need, then runs the class. The moc file is included
// below because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestTradWindow)
#include "tst_tradwindow.moc"
