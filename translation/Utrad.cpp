// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/Utrad.h"
#include "common/credits.h"
#include "translation/Uquest.h"
#include "translation/description.h"
#include "translation/tradpictures.h"
#include "translation/ucode.h"

#include "platform/accessibility/accessibility.h"
#include "platform/widgets/application.h"
#include "structure/ustruct.h"

#include <QAction>
#include <QApplication>

// Runs the window in which an mRNA is typed and then translated step by step. The constructor
// builds the controls and menus; the phase handlers change `Etat` through functions of the trad
// namespace, then call appliquerPhase to enable the controls of the new phase and redessiner to
// draw the picture from the state. In exercise mode Tester puts a question before initiation and
// before each elongation step. The legend and about panels take the place of the entry panel and
// keep several menus disabled until they are closed.
TFormTrad* FormTrad = nullptr;

using trad::Phase;
namespace textes = trad::textes;

namespace {

ui::FormSpec tradSpec()
{
    return {.caption = QStringLiteral("Traduction de l'ARNm"),
            .client = QSize(644, 440),
            .colour = ui::clBlack,
            .fontPixels = 13,
            .fontBold = true,
            .fontColour = ui::clWhite};
}

// The name is an SVG in the application's resources: "check" loads :/glyphs/check.svg.
ui::Glyph glyph(const char* name)
{
    return ui::glyphFromSvg(QStringLiteral(":/glyphs/%1.svg").arg(QLatin1String(name)));
}

ui::Label* label(QWidget* parent, int left, int top, const QString& caption, int pixels = 13,
                  bool bold = false, bool italic = false, const QColor& colour = ui::clBlack)
{
    ui::Label::Style st;
    st.pixelSize = pixels;
    st.bold = bold;
    st.italic = italic;
    st.colour = colour;
    st.autoSize = true;
    return new ui::Label(parent, left, top, 0, 0, caption, st);
}

ui::Panel* panel(QWidget* parent, int left, int top, int width, int height)
{
    auto* p = new ui::Panel(parent, left, top, width, height);
    ui::setFontAndColour(p, 13, false, false, ui::clBlack);
    return p;
}

} // namespace

// Controls come first, then the menu, then the keypad action. The closing calls rely on all of
// them: appliquerPhase sets the state of buttons and menu items alike, and nommerPourLecteurs
// reads a caption already written.
TFormTrad::TFormTrad() : ui::Form(tradSpec())
{
    QWidget* c = client();

    PanelInfo = new ui::Panel(c, 0, 0, 644, 25);
    PanelInfo->setCaptionStyle(16, true, ui::clMaroon);

    ui::Label::Style comment;
    comment.pixelSize = 16;
    comment.bold = true;
    comment.colour = ui::clYellow;
    comment.align = Qt::AlignHCenter | Qt::AlignTop;
    comment.wordWrap = true;
    comment.transparent = false;
    comment.background = ui::clBlack;
    LabelComment = new ui::Label(c, 0, 24, 633, 49, QString(), comment);

    // ----- the entry panel
    PanelSaisie = panel(c, 0, 322, 644, 118);
    auto speed = [this](QWidget* parent, int l, int t, int w, int h, const QString& caption,
                        const QString& hint, void (TFormTrad::*handler)()) {
        auto* b = new ui::SpeedButton(parent, l, t, w, h, caption, hint);
        // `this` and the member pointer are captured by value, because the click comes long after
        // the constructor's locals are gone.
        b->onClick = [this, handler] { (this->*handler)(); };
        return b;
    };
    auto phaseButton = [&](int left, const QString& caption, const QString& hint, void (TFormTrad::*h)()) {
        auto* b = speed(PanelSaisie, left, 4, 150, 20, caption, hint, h);
        ui::setFontAndColour(b, 13, true, false, ui::clBlack);
        // Starts disabled; appliquerPhase decides at the end of the constructor and after each
        // change of phase.
        b->setEnabled(false);
        return b;
    };
    ButInit = phaseButton(16, QStringLiteral("I - &INITIATION"), QStringLiteral("Commencer la traduction"),
                          &TFormTrad::Init1Click);
    Butelong = phaseButton(168, QStringLiteral("II - &ELONGATION"), QStringLiteral("Poursuivre la traduction"),
                           &TFormTrad::Elongation1Click);
    ButTerm = phaseButton(320, QStringLiteral("III - &TERMINAISON"), QStringLiteral("Terminer la traduction"),
                          &TFormTrad::Terminaison1Click);
    ButRelancer = speed(PanelSaisie, 480, 4, 153, 20, QStringLiteral("(&RELANCER)"),
                        QStringLiteral("Recommencer du début"), &TFormTrad::Relancer1Click);
    ButRelancer->SetGlyph(glyph("relaunch"));
    ButRelancer->setEnabled(false);

    // The direction to type in, as the drawing shows the strand: from its 5'
    // end on the left to its 3' end on the right.
    Label1 = label(PanelSaisie, 16, 24, QStringLiteral("Saisir l'ARNm de 5\u2032 vers 3\u2032 :"), 13, true, false,
                   ui::clMaroon);
    Label13 = label(PanelSaisie, 16, 40, QStringLiteral("(appuyer sur Entrée lorsque la saisie est terminée)"),
                    11, false, false, ui::clMaroon);

    ButSaisieTerminee = speed(PanelSaisie, 272, 28, 121, 20, QStringLiteral("&Saisie terminée"),
                              QStringLiteral("Cliquer ici lorsque vous avez terminé votre saisie, ou appuyez sur Entrée"),
                              &TFormTrad::Saisietermine1Click);
    ButSaisieTerminee->SetGlyph(glyph("check"));
    SpeedButton2 = speed(PanelSaisie, 400, 28, 137, 20, QStringLiteral("&Nouvelle séquence"),
                         QStringLiteral("Effacer la séquence et en saisir une nouvelle"), &TFormTrad::Nouvelle1Click);
    SpeedButton2->SetGlyph(glyph("new_sheet"));
    ButModif = speed(PanelSaisie, 544, 28, 89, 20, QStringLiteral("&Modifier"),
                     QStringLiteral("Modifier la séquence"), &TFormTrad::Modifier1Click);
    ButModif->SetGlyph(glyph("hand_writing"));

    EditSeq = new ui::Edit(PanelSaisie, 16, 58, 617, 27, 33, true);
    ui::setFontAndColour(EditSeq, 16, true, false, ui::clBlack);
    EditSeq->onKeyUp = [this](int key) { EditSeqKeyUp(key); };
    // Text pasted or dropped is cleaned of every kind of space before the
    // 33-character limit applies, and counts as a key released.
    EditSeq->setPastedTextCleaner(trad::SansEspaces);
    // Key 0 is neither Return nor Enter, so EditSeqKeyUp treats the arrival as an ordinary key and
    // may clear the message.
    EditSeq->onTextArrived = [this] { EditSeqKeyUp(0); };
    // Letters beyond the limit are not taken: the pupil is told.
    EditSeq->onCut = [this] { PanelInfo->SetCaption(common::AvisLimite(EditSeq->MaxLength())); };

    ButVer = speed(PanelSaisie, 16, 88, 25, 25, QString(),
                   QStringLiteral("Verrouiller le mode (pour dévérouiller, relancer le logiciel)"),
                   &TFormTrad::VERROUILLER1Click);
    ButVer->SetGlyph(glyph("padlock"));
    ButXX = speed(PanelSaisie, 40, 88, 113, 25, QStringLiteral("Automatique"),
                  QStringLiteral("Activer / désactiver le mode exercice"), &TFormTrad::Exercice1Click);
    ButXX->SetGlyph(glyph("gears"));
    ButX = speed(PanelSaisie, 152, 88, 121, 25, QStringLiteral("Mode exercice"),
                 QStringLiteral("Activer / désactiver le mode exercice"), &TFormTrad::Exercice1Click);
    ButX->SetGlyph(glyph("pencil"));
    Groupe1.add(ButVer);
    Groupe1.add(ButXX);
    Groupe1.add(ButX);
    ButX->SetDown(Etat.exercice);

    ButAbout = speed(PanelSaisie, 295, 88, 80, 25, QStringLiteral("A propos"),
                     QStringLiteral("Informations sur ce logiciel"), &TFormTrad::Apropos1Click);
    ButAbout->SetGlyph(glyph("hand_pen"));
    ButCode = speed(PanelSaisie, 375, 88, 81, 25, QStringLiteral("Code"),
                    QStringLiteral("Voir le tableau du code génétique"), &TFormTrad::Codegntique1Click);
    ButCode->SetGlyph(glyph("table"));
    ButLegende = speed(PanelSaisie, 455, 88, 81, 25, QStringLiteral("Légende"), QStringLiteral("Voir la légende"),
                       &TFormTrad::Obtenirdelaide1Click);
    ButLegende->SetGlyph(glyph("help_ball"));
    SpeedButton1 = speed(PanelSaisie, 544, 88, 89, 25, QStringLiteral("&Quitter"),
                         QStringLiteral("Quitter ce logiciel"), &TFormTrad::Quitter1Click);
    SpeedButton1->SetGlyph(glyph("door"));

    // ----- the legend panel
    PanelLegende = panel(c, 144, 72, 377, 185);
    {
        ui::Label::Style title;
        title.pixelSize = 16;
        title.bold = true;
        title.italic = true;
        title.colour = ui::clNavy;
        title.align = Qt::AlignHCenter | Qt::AlignTop;
        Label8 = new ui::Label(PanelLegende, 1, 1, 375, 18, QStringLiteral("LEGENDE"), title);
    }
    Label2 = label(PanelLegende, 8, 48, QStringLiteral("RIBOSOME"));
    Image1 = new ui::Image(PanelLegende, 32, 72, 65, 73);
    Image1->setStretch(true);
    Image1->setTransparentColour(ui::clBlack);
    Label5 = label(PanelLegende, 104, 80, QStringLiteral("Grande sous-unité"));
    Label6 = label(PanelLegende, 104, 120, QStringLiteral("Petite sous-unité"));
    Label4 = label(PanelLegende, 256, 32, QStringLiteral("ACIDE AMINE"));
    Shape3 = new ui::Shape(PanelLegende, 280, 48, 41, 41, ui::Shape::Circle);
    Shape3->setCircleStyle(ui::clBlue, ui::clRed, 2);
    Label3 = label(PanelLegende, 288, 56, QStringLiteral("Phe"), 13, true, false, ui::clYellow);
    Label7 = label(PanelLegende, 264, 104, QStringLiteral("POLYPEPTIDE"));
    for (int j = 0; j < 8; ++j) {
        // A step of 16 for circles 17 wide makes neighbours overlap by one pixel, like beads on a
        // chain; the left edges run from 240 to 352.
        Shapes4a11[j] = new ui::Shape(PanelLegende, 240 + 16 * j, 120, 17, 17, ui::Shape::Circle);
        Shapes4a11[j]->setCircleStyle(ui::clBlue, ui::clRed, 2);
    }
    ButFermerLegende = speed(PanelLegende, 120, 152, 153, 25, QStringLiteral("&Fermer cette fenêtre"), QString(),
                             &TFormTrad::ButFermerLegendeClick);
    ButFermerLegende->SetGlyph(glyph("door"));
    // Unlike the buttons of the entry panel and ButFermerAbout, this one
    // keeps the ordinary arrow.
    ButFermerLegende->unsetCursor();
    PanelLegende->hide();

    // ----- the about panel
    PanelAbout = panel(c, 144, 72, 385, 217);
    {
        ui::Label::Style title;
        title.pixelSize = 21;
        title.colour = ui::clMaroon;
        title.align = Qt::AlignHCenter | Qt::AlignTop;
        Label9 = new ui::Label(PanelAbout, 24, 16, 329, 25, QStringLiteral("Traduction de l'ARNm"), title);
        ui::Label::Style italic;
        italic.italic = true;
        Label10 = new ui::Label(PanelAbout, 24, 56, 329, 16,
                                 common::AuthorCredit(), italic);
        Label11 = new ui::Label(PanelAbout, 24, 80, 329, 16,
                                 QStringLiteral("(cette version est distribuée gratuitement)"), italic);
    }
    ButFermerAbout = speed(PanelAbout, 128, 184, 153, 25, QStringLiteral("&Fermer cette fenêtre"), QString(),
                           &TFormTrad::ButFermerAboutClick);
    ButFermerAbout->SetGlyph(glyph("door"));
    PanelAbout->hide();

    // ----- the pictures the drawing copies, made on the first drawing
    ImageAUCG = new ui::Image(c, 0, 0, 64, 30);
    ImageR = new ui::Image(c, 0, 0, 120, 124);
    ImageRiboDissoc = new ui::Image(c, 0, 0, 117, 226);
    // These controls stay hidden: Images fills them, and the drawing gets the same pictures from
    // images_.
    for (ui::Image* i : {ImageAUCG, ImageR, ImageRiboDissoc})
        i->hide();

    // ----- the menu
    auto item = [this](ui::MenuItem* parent, const QString& caption, const QKeySequence& key,
                       void (TFormTrad::*handler)()) {
        return new ui::MenuItem(parent, caption, key, [this, handler] { (this->*handler)(); });
    };
    Fichier1 = new ui::MenuItem(this, QStringLiteral("&Fichier"));
    Nouvelle1 = item(Fichier1, QStringLiteral("&Nouvelle séquence"), QKeySequence(Qt::CTRL | Qt::Key_N),
                     &TFormTrad::Nouvelle1Click);
    Modifier1 = item(Fichier1, QStringLiteral("&Modifier la séquence"), QKeySequence(Qt::CTRL | Qt::Key_M),
                     &TFormTrad::Modifier1Click);
    Saisietermine1 = item(Fichier1, QStringLiteral("&Saisie terminée"), QKeySequence(Qt::Key_Return),
                          &TFormTrad::Saisietermine1Click);
    N1 = ui::MenuItem::separator(Fichier1);
    Quitter1 = item(Fichier1, QStringLiteral("&Quitter"), {}, &TFormTrad::Quitter1Click);

    Traduction1 = new ui::MenuItem(this, QStringLiteral("Tra&duction"));
    // Bare letters work as shortcuts because appliquerPhase enables these commands only outside
    // the entry phase, when EditSeq is disabled and takes no typing.
    Init1 = item(Traduction1, QStringLiteral("&Initiation"), QKeySequence(Qt::Key_I), &TFormTrad::Init1Click);
    Elongation1 = item(Traduction1, QStringLiteral("&Elongation"), QKeySequence(Qt::Key_E),
                       &TFormTrad::Elongation1Click);
    Terminaison1 = item(Traduction1, QStringLiteral("&Terminaison"), QKeySequence(Qt::Key_T),
                        &TFormTrad::Terminaison1Click);
    Relancer1 = item(Traduction1, QStringLiteral("&Relancer"), QKeySequence(Qt::Key_R), &TFormTrad::Relancer1Click);

    Mode1 = new ui::MenuItem(this, QStringLiteral("M&ode"));
    Exercice1 = item(Mode1, QStringLiteral("E&xercice"), {}, &TFormTrad::Exercice1Click);
    Exercice1->SetChecked(Etat.exercice);
    VERROUILLER1 = item(Mode1, QStringLiteral("&VERROUILLER"), {}, &TFormTrad::VERROUILLER1Click);

    Ecran1 = new ui::MenuItem(this, QStringLiteral("E&cran"));
    Rafrachir1 = item(Ecran1, QStringLiteral("&Rafraîchir"), {}, &TFormTrad::Rafrachir1Click);
    // The command is out of the menu, but other handlers still call its method.
    Rafrachir1->SetVisible(false);
    ToutRedessiner1 = item(Ecran1, QStringLiteral("ToutRedessiner"), QKeySequence(Qt::Key_F5),
                           &TFormTrad::ToutRedessiner1Click);

    Aide1 = new ui::MenuItem(this, QStringLiteral("&Aide"));
    Ensavoirplussur1 = new ui::MenuItem(Aide1, QStringLiteral("En savoir plus sur"));
    Lacomplmentaritdesbases1 = item(Ensavoirplussur1, QStringLiteral("La complémentarité des bases"), {},
                                    &TFormTrad::Lacomplmentaritdesbases1Click);
    Obtenirdelaide1 = item(Aide1, QStringLiteral("&Légende"), QKeySequence(Qt::Key_F1),
                           &TFormTrad::Obtenirdelaide1Click);
    Codegntique1 = item(Aide1, QStringLiteral("Code &génétique"), {}, &TFormTrad::Codegntique1Click);
    N3 = ui::MenuItem::separator(Aide1);
    Apropos1 = item(Aide1, QStringLiteral("A &propos"), {}, &TFormTrad::Apropos1Click);

    N2 = new ui::MenuItem(this, QStringLiteral(" "));
    Auteur1 = new ui::MenuItem(this, common::AuthorCredit());

    // The keypad's Enter confirms the entry like the main Enter key.
    enterPave_ = new QAction(this);
    enterPave_->setShortcut(QKeySequence(Qt::Key_Enter));
    enterPave_->setShortcutContext(Qt::WindowShortcut);
    addAction(enterPave_);
    QObject::connect(enterPave_, &QAction::triggered, this, [this] {
        // Checks the menu item as well, so the keypad's Enter does nothing when the command itself
        // is unavailable.
        if (Saisietermine1->EffectivelyEnabled())
            Saisietermine1Click();
    });

    appliquerPhase();
    nommerPourLecteurs();
    FormCreate();
}

void TFormTrad::FormCreate() { CentreOnScreen(); }

// Runs once from the constructor, after the controls exist. It gives names to parts whose picture
// or caption alone tells a screen reader little, then ends with the first description of the
// scene.
void TFormTrad::nommerPourLecteurs()
{
    EditSeq->setAccessibleName(QStringLiteral("Séquence de l'ARNm"));
    // Reuses the visible hint, so what is read aloud and what is shown stay the same.
    EditSeq->setAccessibleDescription(Label13->Caption());
    ButVer->setAccessibleName(QStringLiteral("Verrouiller le mode"));
    Image1->setAccessibleName(QStringLiteral("Ribosome : grande sous-unité au-dessus, petite sous-unité au-dessous"));
    client()->setAccessibleName(QStringLiteral("Dessin de la traduction"));
    // The information bar and the commentary are read when they change,
    // wherever the focus is.
    ui::announceCaptionChanges(PanelInfo);
    ui::announceCaptionChanges(LabelComment);
    PanelLegende->setAccessibleName(QStringLiteral("Légende"));
    PanelAbout->setAccessibleName(QStringLiteral("A propos"));
    Shape3->setAccessibleName(QStringLiteral("Acide aminé : cercle bleu bordé de rouge"));
    Label3->setAccessibleName(QStringLiteral("Phe, nom abrégé de l'acide aminé"));
    for (int j = 0; j < 8; ++j)
        Shapes4a11[j]->setAccessibleName(QStringLiteral("Acide aminé %1 sur 8 du polypeptide").arg(j + 1));
    ButFermerLegende->setAccessibleName(QStringLiteral("Fermer la légende"));
    ButFermerAbout->setAccessibleName(QStringLiteral("Fermer « A propos »"));
    ui::closeWithKeys(PanelLegende, ButFermerLegende);
    ui::closeWithKeys(PanelAbout, ButFermerAbout);
    decrireScene();
}

// Each redraw comes through here, so the text is compared first and set only when it has changed.
void TFormTrad::decrireScene()
{
    const QString text = trad::DescriptionScene(Etat);
    if (client()->accessibleDescription() != text)
        client()->setAccessibleDescription(text);
}

// Makes the three pictures on the first call and keeps them. images_.R stands for all three: once
// it is set, later calls return at once, so a picture added here must be made in the same block.
// The pixel ratio is that of the first call.
const trad::Pictures& TFormTrad::Images()
{
    if (images_.R.isNull()) {
        const qreal dpr = trad::pictureRatio(qApp->devicePixelRatio());
        images_.R = trad::imageR(dpr);
        images_.RiboDissoc = trad::imageRiboDissoc(dpr);
        images_.AUCG = trad::imageAUCG(dpr);
        ImageR->SetPicture(images_.R);
        ImageRiboDissoc->SetPicture(images_.RiboDissoc);
        ImageAUCG->SetPicture(images_.AUCG);
    }
    return images_;
}

// Measured at each call rather than stored, so the drawing functions get the current window size
// and panel positions. The erasing calls take their limits from here too.
trad::Geometry TFormTrad::Geometrie() const
{
    trad::Geometry g;
    g.W = Width();
    g.H = Height();
    g.T = PanelSaisie->y();
    g.infoHeight = PanelInfo->height();
    g.commentTop = LabelComment->y();
    g.commentHeight = LabelComment->height();
    return g;
}

// Turns the phase into enabled controls; a handler must call it after changing Etat.phase. Each
// button goes with its menu item so that both offer the same command: in Phase::Elongation only
// Butelong and Elongation1 are on among the five pairs.
void TFormTrad::appliquerPhase()
{
    const Phase ph = Etat.phase;
    const auto set = [](ui::SpeedButton* b, ui::MenuItem* m, bool on) {
        b->setEnabled(on);
        m->SetEnabled(on);
    };
    set(ButSaisieTerminee, Saisietermine1, ph == Phase::Saisie);
    set(ButInit, Init1, ph == Phase::Initiation);
    set(Butelong, Elongation1, ph == Phase::Elongation);
    set(ButTerm, Terminaison1, ph == Phase::Terminaison);
    set(ButRelancer, Relancer1, ph == Phase::Relancer);
    enterPave_->setEnabled(ph == Phase::Saisie);
    EditSeq->setEnabled(ph == Phase::Saisie);
    // The accepted entry gives the keyboard to the drawing.
    if (ph != Phase::Saisie && isVisible())
        ui::keepFocusIn(this);
}

// Called with false when a panel opens and true when it closes. The entry panel's buttons are
// hidden in between, and the menus holding the same commands go with them. Mode1 is left out, so
// closing a panel does not undo VERROUILLER1Click.
void TFormTrad::activerMenus(bool on)
{
    Fichier1->SetEnabled(on);
    Traduction1->SetEnabled(on);
    Ecran1->SetEnabled(on);
    // The phase is tested again: closing a panel during elongation must not turn the keypad's
    // Enter back on.
    enterPave_->setEnabled(on && Etat.phase == Phase::Saisie);
}

// Call it after hiding the closed panel and showing the entry panel: the test on the focused
// widget looks for one that is no longer visible. EditSeq gets the keyboard only in the entry
// phase; in the others a hidden widget loses it.
void TFormTrad::focusEntree()
{
    if (EditSeq->isEnabled())
        EditSeq->setFocus();
    else if (QWidget* f = focusWidget(); f && !f->isVisibleTo(this))
        f->clearFocus(); // the closed panel keeps no key: the drawing takes the keyboard
    ui::keepFocusIn(this);
}

void TFormTrad::redessiner()
{
    Repaint();
    ToutRedessiner1Click();
}

// ------------------------------------------------------------------ entry

void TFormTrad::Saisietermine1Click()
{
    LabelComment->SetCaption(QString());
    const QString text = trad::SansEspaces(EditSeq->Text());
    // The cleaned text goes back into the field, so what the pupil sees is exactly what is checked
    // and accepted.
    EditSeq->SetText(text);
    // An empty result means the entry passed; otherwise it is the message to show, and the phase
    // stays as it was.
    const QString erreur = trad::VerifierSaisie(text);
    if (!erreur.isEmpty()) {
        PanelInfo->SetCaption(erreur);
        return;
    }
    if (trad::RemarqueAUG(text))
        ui::MessageDlgInformation(textes::remarqueAUG);
    const QString commentaire = trad::CommentaireAcceptation(text);
    if (trad::PremierAUG(text) < 0) {
        // No codon to start from: the entry stays open for another sequence.
        LabelComment->SetCaption(commentaire);
        return;
    }
    // The state changes first, because appliquerPhase and redessiner both read it.
    trad::Accepter(Etat, text);
    appliquerPhase();
    redessiner();
    LabelComment->SetCaption(commentaire);
}

// Goes back to the entry phase with the text left in the field. Nouvelle1Click and RecevoirARNm
// set the text themselves and then rely on this for the rest.
void TFormTrad::Modifier1Click()
{
    LabelComment->SetCaption(QString());
    trad::RetourSaisie(Etat);
    // Nothing is drawn while a sequence is typed, not even under the entry
    // panel, where the legend or the information panel would show it.
    trad::EffacerSousSaisie(canvas(), Geometrie());
    Rafrachir1Click();
    // Must precede setFocus: a disabled field cannot take the keyboard.
    appliquerPhase();
    if (isVisible() && EditSeq->isVisibleTo(this))
        EditSeq->setFocus();
}

void TFormTrad::Nouvelle1Click()
{
    Etat.CodonCourant = 0;
    Rafrachir1Click();
    Etat.SeqARNm.clear();
    EditSeq->SetText(QString());
    // Modifier1Click clears only the commentary, so this request to type stays on the information
    // bar.
    PanelInfo->SetCaption(textes::veuillezSaisir);
    Modifier1Click();
}

void TFormTrad::EditSeqKeyUp(int key)
{
    // The message written by the check that Enter started stays on screen,
    // and so does the notice of a full entry while it is full.
    if (key != Qt::Key_Return && key != Qt::Key_Enter
        && !common::AvisLimiteReste(PanelInfo->Caption(), EditSeq->Text(), EditSeq->MaxLength()))
        PanelInfo->SetCaption(QString());
}

void TFormTrad::RecevoirARNm(const QString& arnm)
{
    // As Modifier does, with the new text: the run of the previous mRNA is
    // over and its messages with it.
    PanelInfo->SetCaption(QString());
    // The text is only placed in the field: it is checked when the pupil confirms it.
    EditSeq->SetText(arnm);
    Modifier1Click();
}

// ------------------------------------------------------------------ phases

void TFormTrad::Init1Click()
{
    Etat.CodonCourant = 1;
    LabelComment->SetCaption(textes::initiation);
    // Codons are counted from 1. A wrong answer skips FinInitiation and leaves the commentary
    // asking for another try.
    if (!Tester(1)) {
        LabelComment->SetCaption(textes::erreurEssayez);
        return;
    }
    // An empty result keeps the commentary already set; a non-empty one replaces it.
    const QString fin = trad::FinInitiation(Etat);
    if (!fin.isEmpty())
        LabelComment->SetCaption(fin);
    appliquerPhase();
    redessiner();
}

void TFormTrad::Elongation1Click()
{
    LabelComment->SetCaption(textes::elongation);
    // The question is about the codon after the current one: with CodonCourant at 1 it asks for
    // codon 2. PasElongation runs only after a right answer, or at once outside exercise mode.
    if (!Tester(Etat.CodonCourant + 1)) {
        LabelComment->SetCaption(textes::erreurEssayez);
        return;
    }
    const QString fin = trad::PasElongation(Etat);
    if (!fin.isEmpty())
        LabelComment->SetCaption(fin);
    appliquerPhase();
    redessiner();
}

// Terminer changes the state and returns the commentary, which is shown once the picture is
// redrawn. No question is asked here, even in exercise mode.
void TFormTrad::Terminaison1Click()
{
    const QString commentaire = trad::Terminer(Etat);
    appliquerPhase();
    redessiner();
    LabelComment->SetCaption(commentaire);
}

// EditSeq is disabled after an accepted entry but keeps its text, so the same sequence goes
// through the check and Accepter again.
void TFormTrad::Relancer1Click() { Saisietermine1Click(); }

// Tells whether the step on codon n may go ahead: at once without exercise mode, otherwise by the
// outcome of Questionner. That function gets a callback that shows the dialog modally and hands
// back the answer, so the rules of the question stay apart from the window.
bool TFormTrad::Tester(int n)
{
    if (!Etat.exercice)
        return true;
    FormQuestion->SetCaption(textes::titreQuestion);
    const bool ok = trad::Questionner(Etat, n, [](const QString& codon, const QString& remarque) {
        FormQuestion->LabelCodon->SetCaption(textes::prochainCodon + codon);
        FormQuestion->LabelRemarque->SetCaption(remarque);
        FormQuestion->Edit1->SetText(QString());
        const ui::ModalResult r = FormQuestion->ShowModal();
        // Set after the dialog closes, so a question put again within this call appears under the
        // error title; the next call starts with the normal title.
        FormQuestion->SetCaption(textes::titreErreur);
        // Only closing with OK counts as an answer; the text is passed along in both cases.
        return trad::Reponse{r == ui::mrOk, FormQuestion->Edit1->Text()};
    });
    // Done here because the callers return without redrawing after a wrong answer.
    ToutRedessiner1Click();
    return ok;
}

// ------------------------------------------------------------------ mode

void TFormTrad::Exercice1Click()
{
    // The menu item and both mode buttons lead here. The controls are then set from Etat.exercice
    // and not from the click, so they show the mode really in force.
    trad::InverserMode(Etat);
    Exercice1->SetChecked(Etat.exercice);
    ButX->SetDown(Etat.exercice);
    ButXX->SetDown(!Etat.exercice);
}

// Shuts off the menu, ButX and ButXX, the ways this window offers to reach Exercice1Click, along
// with the lock button itself.
void TFormTrad::VERROUILLER1Click()
{
    // Nothing enables them again: the mode stays locked until the program ends.
    Etat.verrouille = true;
    Mode1->SetEnabled(false);
    ButXX->setEnabled(false);
    ButX->setEnabled(false);
    ButVer->setEnabled(false);
}

// ------------------------------------------------------------------ panels

void TFormTrad::Obtenirdelaide1Click()
{
    if (Image1->Picture().isNull())
        Image1->SetPicture(trad::imageRibosomeLegende(trad::pictureRatio(qApp->devicePixelRatio())));
    // The legend takes the place of the entry panel; ButFermerLegendeClick has to undo each step
    // made here.
    PanelSaisie->hide();
    PanelLegende->show();
    // The hidden entry gives up the keyboard to the panel, which takes no key.
    PanelLegende->setFocus();
    activerMenus(false);
}

// The panels are swapped before focusEntree, which tests what is visible, and the menus come back
// after that. The picture is then refreshed and drawn again from the state, since the panel lay
// over it.
void TFormTrad::ButFermerLegendeClick()
{
    PanelLegende->hide();
    PanelSaisie->show();
    focusEntree();
    activerMenus(true);
    Rafrachir1Click();
    Timer1Timer();
    ToutRedessiner1Click();
}

// Works like the legend: entry panel out, keyboard to the panel, menus off until
// ButFermerAboutClick.
void TFormTrad::Apropos1Click()
{
    PanelSaisie->hide();
    PanelAbout->show();
    PanelAbout->setFocus();
    activerMenus(false);
}

// Same order as for the legend, but with Repaint in place of the call to Rafrachir1Click.
void TFormTrad::ButFermerAboutClick()
{
    PanelAbout->hide();
    PanelSaisie->show();
    focusEntree();
    activerMenus(true);
    Timer1Timer();
    Repaint();
    ToutRedessiner1Click();
}

// ------------------------------------------------------------------ other windows

void TFormTrad::Lacomplmentaritdesbases1Click()
{
    Hide();
    // The page is chosen first because ShowModal returns only when that window is closed; Show
    // then brings this one back.
    FormStruct->Tab->SetPageIndex(2);
    FormStruct->ShowModal();
    Show();
}

void TFormTrad::Codegntique1Click() { FormCode->ShowModal(); }

void TFormTrad::Quitter1Click() { Close(); }

// Brings the mode buttons back in line with Etat.exercice and empties the commentary whenever the
// window becomes active.
void TFormTrad::FormActivate()
{
    // At most one button of the group is down: putting ButX down raises
    // ButVer, left down by a lock from its click, and ButXX.
    if (Etat.exercice)
        for (ui::SpeedButton* b : {ButVer, ButXX})
            b->SetDown(false);
    ButX->SetDown(Etat.exercice);
    LabelComment->SetCaption(QString());
    ToutRedessiner1Click();
}

// ------------------------------------------------------------------ drawing

void TFormTrad::ToutRedessiner1Click()
{
    // The amino acids are written in the window's font.
    ui::Canvas& c = canvas();
    c.SetFontPixels(font().pixelSize(), ui::FontStyle{font().bold(), font().italic()});
    c.SetFontColor(ui::clWhite);
    trad::ToutRedessiner(c, Etat, Images(), Geometrie());
    // The drawing goes to the canvas; update asks Qt to show it at its next paint.
    client()->update();
    decrireScene();
}

// Unlike ToutRedessiner1Click it passes no state: trad::Rafraichir gets the canvas and the layout
// alone.
void TFormTrad::Rafrachir1Click()
{
    trad::Rafraichir(canvas(), Geometrie());
    client()->update();
    decrireScene();
}

// Called directly when a panel closes. Unless RedessinPartielActif allows it for the present
// state, nothing happens; otherwise EffacerHaut runs before the repaint and the full drawing, so
// that it cannot erase what they draw.
void TFormTrad::Timer1Timer()
{
    if (!trad::RedessinPartielActif(Etat))
        return;
    trad::EffacerHaut(canvas(), Geometrie());
    Repaint();
    ToutRedessiner1Click();
}

void TFormTrad::FormPaint() { ToutRedessiner1Click(); }
