// SPDX-License-Identifier: GPL-3.0-or-later
#include "transcription/Utrans.h"
#include "common/credits.h"
#include "transcription/description.h"
#include "transcription/dessin.h"

#include "platform/accessibility/accessibility.h"
#include "platform/widgets/application.h"
#include "common/icon.h"
#include "common/uespace.h"
#include "structure/ustruct.h"

#include <QAction>
#include <QApplication>

// Builds the transcription window in code and ties its controls to the workflow functions of the
// transcription namespace. A button, menu item or key reaches one of the click methods, which
// passes etat_ and the Fenetre adapter to the workflow; the workflow answers by reading and
// setting controls through that adapter. The picture and its spoken description are both worked
// out from etat_, and the description also depends on the caption of the prompt. The constructor
// has to create the controls before anything goes through the adapter, and FormActivate places the
// pause banner before it starts the workflow.
TFormTrans* FormTrans = nullptr;

namespace {

ui::FormSpec transSpec()
{
    return {.caption = QStringLiteral("Transcription de l'ADN en ARNm"),
            .client = QSize(632, 406),
            .colour = ui::clBlack,
            .fontPixels = 13,
            .fontBold = true,
            .fontColour = ui::clWhite};
}

// Initialised with the program's globals, normally before main runs, so AuthorCredit must not need
// a QApplication or globals of other source files. The text serves both the about panel and the
// menu bar.
const QString authorCredit = common::AuthorCredit();

// Sets four fields and leaves alignment, word wrap and automatic size at their defaults; callers
// that need those change the returned copy before building the label.
ui::Label::Style labelStyle(int px, bool bold, bool italic, const QColor& colour)
{
    ui::Label::Style s;
    s.pixelSize = px;
    s.bold = bold;
    s.italic = italic;
    s.colour = colour;
    return s;
}

// The position is relative to the parent. The glyph is a bare name, completed here into a resource
// path: "check" becomes ":/glyphs/check.svg", so a new name needs an SVG of that name in the
// resources.
ui::SpeedButton* speedButton(QWidget* parent, int left, int top, int width, int height,
                              const QString& caption, const QString& hint, const QString& glyph,
                              std::function<void()> onClick)
{
    auto* b = new ui::SpeedButton(parent, left, top, width, height, caption, hint);
    b->SetGlyph(ui::glyphFromSvg(QStringLiteral(":/glyphs/%1.svg").arg(glyph)));
    b->onClick = std::move(onClick);
    return b;
}

} // namespace

// The workflow's view of the window: each call reads or sets one control.
class TFormTrans::Fenetre : public transcription::TransWindow {
public:
    // The form creates this adapter before its own controls exist, so the constructor may store
    // the pointer but must not follow it. The form owns the adapter, and f_ is a plain pointer
    // back.
    explicit Fenetre(TFormTrans* f) : f_(f) {}
    int Mode() const override { return f_->Tag; }
    QString Saisie() const override { return f_->EditSeq->Text(); }
    void SetSaisie(const QString& text) override { f_->EditSeq->SetText(text); }
    void SetSaisieEnabled(bool on) override
    {
        f_->EditSeq->setEnabled(on);
        // The finished entry gives the keyboard to the drawing, even while a
        // pause banner is over the window.
        if (!on && f_->isVisible())
            ui::keepFocusIn(f_);
    }
    // The entry takes the focus only where it can be seen: under the about
    // panel it stays with the panel.
    void FocusSaisie() override
    {
        // isVisibleTo asks whether the entry would show if the form were shown, so the test also
        // holds while the form itself is still hidden. It fails once PanelSaisie is hidden.
        if (f_->EditSeq->isVisibleTo(f_))
            f_->EditSeq->setFocus();
    }
    bool BoutonSaisieEnabled() const override { return f_->ButSaisieTerminee->isEnabled(); }
    void SetBoutonSaisieEnabled(bool on) override { f_->ButSaisieTerminee->setEnabled(on); }
    // Enter on either part of the keyboard goes through this menu item, while the button has its
    // own flag; to stop the entry from being submitted, both must be turned off.
    void SetMenuSaisieEnabled(bool on) override { f_->Saisietermine1->SetEnabled(on); }
    QString Invite() const override { return f_->LabelTermine->Caption(); }
    void SetInvite(const QString& text) override
    {
        // The caption goes first because decrireScene reads the stage back from it; in the other
        // order the description would lag one stage behind.
        f_->LabelTermine->SetCaption(text);
        f_->decrireScene();
    }
    void SetInfo(const QString& text) override { f_->PanelInfo->SetCaption(text); }
    void SetCommentaire(const QString& text) override { f_->LabelComment->SetCaption(text); }
    void SetTransmis(const QString& text) override { f_->Edit1->SetText(text); }
    void SetPanneauSaisieVisible(bool on) override { f_->PanelSaisie->setVisible(on); }
    void Redessiner() override { f_->Rafrachir1Click(); }
    // The banner is modal, so the workflow resumes after it is closed. Its place on the screen was
    // set by FormActivate.
    void Pause() override { FormEspace->ShowModal(); }
    void Remarque(const QString& text) override { ui::MessageDlgInformation(text); }

private:
    TFormTrans* f_;
};

// Defined here because Fenetre is incomplete in the header, and unique_ptr needs the full type to
// delete it.
TFormTrans::~TFormTrans() = default;

TFormTrans::TFormTrans() : ui::Form(transSpec()), fenetre_(std::make_unique<Fenetre>(this))
{
    QWidget* c = client();

    PanelInfo = new ui::Panel(c, 0, 0, 632, 25);
    PanelInfo->setCaptionStyle(16, true, ui::clMaroon);

    ui::Label::Style comment = labelStyle(16, true, false, ui::clYellow);
    comment.align = Qt::AlignHCenter | Qt::AlignTop;
    comment.wordWrap = true;
    LabelComment = new ui::Label(c, 0, 24, 633, 49, QString(), comment);

    PanelAbout = new ui::Panel(c, 144, 48, 385, 217);
    ui::setFontAndColour(PanelAbout, 13, false, false, ui::clBlack);
    PanelAbout->hide();

    // Fills the bottom of the client area: 304 + 102 = 406, the client height. Its top edge is
    // also the lower limit of the drawing.
    PanelSaisie = new ui::Panel(c, 0, 304, 632, 102);
    ui::setFontAndColour(PanelSaisie, 13, false, false, ui::clBlack);

    Edit1 = new ui::Edit(c, 16, 184, 121, 24, 0, false);
    Edit1->hide();

    ui::Label::Style prompt = labelStyle(15, true, false, ui::clMaroon);
    prompt.autoSize = true;
    LabelTermine = new ui::Label(PanelSaisie, 16, 8, 0, 0, QString(), prompt);
    ui::Label::Style help = labelStyle(12, false, false, ui::clMaroon);
    help.autoSize = true;
    Label1 = new ui::Label(PanelSaisie, 16, 26, 0, 0,
                            QStringLiteral("(appuyer sur Entrée lorsque la saisie est terminée)"), help);

    EditSeq = new ui::Edit(PanelSaisie, 16, 44, 609, 26, 33, true);
    ui::setFontAndColour(EditSeq, 15, true, false, ui::clBlack);
    EditSeq->onKeyUp = [this](int key) { EditSeqKeyUp(key); };
    // Text pasted or dropped is cleaned of every kind of space before the
    // 33-character limit applies, and counts as a key released.
    EditSeq->setPastedTextCleaner(transcription::SansEspaces);
    EditSeq->onTextArrived = [this] { EditSeqKeyUp(0); };
    // Typing does not end with this notice: EditSeqKeyUp recognises it in the bar and asks for it
    // to be kept.
    EditSeq->onCut = [this] { PanelInfo->SetCaption(common::AvisLimite(EditSeq->MaxLength())); };

    SpeedButton2 = speedButton(PanelSaisie, 16, 72, 137, 25, QStringLiteral("&Nouvelle séquence"),
                               QStringLiteral("Effacer la séquence et en saisir une nouvelle"),
                               QStringLiteral("sheet_folded"), [this] { Nouvelle1Click(); });
    ButSaisieTerminee = speedButton(
        PanelSaisie, 168, 72, 137, 25, QStringLiteral("&Saisie terminée"),
        QStringLiteral("Cliquer ici lorsque vous avez terminé votre saisie, ou appuyez sur Entrée"),
        QStringLiteral("check"), [this] { Saisietermine1Click(); });
    ButAbout = speedButton(PanelSaisie, 448, 72, 80, 25, QStringLiteral("A propos"),
                           QStringLiteral("Informations sur ce logiciel"), QStringLiteral("hand_pen"),
                           [this] { Apropos1Click(); });
    SpeedButton1 = speedButton(PanelSaisie, 544, 72, 81, 25, QStringLiteral("&Quitter"),
                               QStringLiteral("Quitter ce logiciel"), QStringLiteral("door"),
                               [this] { Quitter1Click(); });

    // The image is requested at a scale of at least 2: a screen of ratio 1 still gets 2.0, one of
    // ratio 3 gets 3.0. This reads qApp, so the application object must exist before the form.
    const QImage icon = common::programIconImage(qMax<qreal>(2.0, qApp->devicePixelRatio()));
    Image1 = new ui::Image(PanelAbout, 8, 8, 32, 32);
    Image1->SetPicture(icon);
    Image2 = new ui::Image(PanelAbout, 344, 8, 32, 32);
    Image2->SetPicture(icon);
    ui::Label::Style title = labelStyle(21, false, false, ui::clMaroon);
    title.align = Qt::AlignHCenter | Qt::AlignTop;
    Label9 = new ui::Label(PanelAbout, 24, 16, 329, 25, QStringLiteral("Transcription de l'ADN en ARN"), title);
    const ui::Label::Style credit = labelStyle(13, false, true, ui::clBlack);
    Label10 = new ui::Label(PanelAbout, 24, 56, 329, 16, authorCredit, credit);
    Label11 = new ui::Label(PanelAbout, 24, 80, 329, 16,
                             QStringLiteral("(cette version est distribuée gratuitement)"), credit);
    ButFermerAbout = speedButton(PanelAbout, 128, 184, 153, 25, QStringLiteral("&Fermer cette fenêtre"),
                                 QStringLiteral("Fermer cette fenêtre"), QStringLiteral("door"),
                                 [this] { ButFermerAboutClick(); });

    Fichier1 = new ui::MenuItem(this, QStringLiteral("&Fichier"));
    Nouvelle1 = new ui::MenuItem(Fichier1, QStringLiteral("&Nouvelle séquence"),
                                  QKeySequence(Qt::CTRL | Qt::Key_N), [this] { Nouvelle1Click(); });
    Saisietermine1 = new ui::MenuItem(Fichier1, QStringLiteral("&Saisie terminée"), QKeySequence(Qt::Key_Return),
                                       [this] { Saisietermine1Click(); });
    N1 = ui::MenuItem::separator(Fichier1);
    Quitter1 = new ui::MenuItem(Fichier1, QStringLiteral("&Quitter"), {}, [this] { Quitter1Click(); });
    Ecran1 = new ui::MenuItem(this, QStringLiteral("E&cran"));
    Rafrachir1 = new ui::MenuItem(Ecran1, QStringLiteral("&Rafraîchir"), QKeySequence(Qt::Key_F5),
                                   [this] { Rafrachir1Click(); });
    // The item and its menu are not shown, but the enabled state of Ecran1 still matters:
    // Apropos1Click turns it off to hold back F5.
    Rafrachir1->SetVisible(false);
    Ecran1->SetVisible(false);
    Aide1 = new ui::MenuItem(this, QStringLiteral("&Aide"));
    Ensavoirplussur1 = new ui::MenuItem(Aide1, QStringLiteral("En savoir plus sur"));
    Lacomplmentaritdesbases1 = new ui::MenuItem(Ensavoirplussur1, QStringLiteral("La complémentarité des bases"),
                                                 {}, [this] { Lacomplmentaritdesbases1Click(); });
    N3 = ui::MenuItem::separator(Aide1);
    Apropos1 = new ui::MenuItem(Aide1, QStringLiteral("A &propos"), {}, [this] { Apropos1Click(); });
    // A blank title that keeps the credit apart from the help menu; neither this item nor the next
    // has an action.
    N2 = new ui::MenuItem(this, QStringLiteral(" "));
    Auteur1 = new ui::MenuItem(this, authorCredit);

    // Enter on the keypad is the same key for the pupil; it follows the
    // menu item, so it is dead while the menu is disabled.
    enterPave_ = new QAction(this);
    // Qt gives the keypad's Enter a different key code from Return, so the shortcut of the menu
    // item does not cover it.
    enterPave_->setShortcut(QKeySequence(Qt::Key_Enter));
    enterPave_->setShortcutContext(Qt::WindowShortcut);
    // Without this, holding the key down would submit again and again, running on into the next
    // stage.
    enterPave_->setAutoRepeat(false);
    addAction(enterPave_);
    connect(enterPave_, &QAction::triggered, this, [this] {
        if (Saisietermine1->EffectivelyEnabled())
            Saisietermine1->Click();
    });

    // Comes after the controls are built, since it follows pointers to the labels, panels and
    // images.
    nommerPourLecteurs();
    FormCreate();
}

void TFormTrans::FormCreate() { CentreOnScreen(); }

void TFormTrans::nommerPourLecteurs()
{
    // The entry is named by the prompt above it, which changes at each stage.
    LabelTermine->setBuddy(EditSeq);
    // Copied once: a later change to the caption of Label1 would not reach the screen reader.
    EditSeq->setAccessibleDescription(Label1->Caption());
    Edit1->setAccessibleName(QStringLiteral("ARNm transmis à la traduction"));
    for (ui::Image* icon : {Image1, Image2})
        icon->setAccessibleName(QStringLiteral("Icône du programme"));
    client()->setAccessibleName(QStringLiteral("Dessin de la transcription"));
    // The information bar and the commentary are read when they change,
    // wherever the focus is.
    ui::announceCaptionChanges(PanelInfo);
    ui::announceCaptionChanges(LabelComment);
    PanelAbout->setAccessibleName(QStringLiteral("A propos"));
    ui::closeWithKeys(PanelAbout, ButFermerAbout);
}

void TFormTrans::decrireScene()
{
    // The stage is not stored in the form but recovered from the prompt's wording, so a reworded
    // prompt must still be recognised by Etape.
    const QString text = transcription::DescriptionScene(etat_, transcription::Etape(LabelTermine->Caption()));
    // This runs at each prompt change and each redraw; an unchanged text is not set again, so
    // screen readers are not told of a change that did not happen.
    if (client()->accessibleDescription() != text)
        client()->setAccessibleDescription(text);
}

void TFormTrans::FormActivate()
{
    // The pause banner covers the entry panel exactly; the window has no
    // border, so the difference of its two heights is the menu bar.
    FormEspace->SetBounds(Left(), Top() + (Height() - ClientHeight()) + PanelSaisie->y(), Width(),
                          PanelSaisie->height());
    // With the constructor's sizes the commentary ends at 24 + 49 = 73 and the entry panel starts
    // at 304, so the middle row is sought between those two.
    const int basCommentaire = LabelComment->y() + LabelComment->height();
    transcription::Activation(etat_, *fenetre_, transcription::MilieuEntre(basCommentaire, PanelSaisie->y()));
}

void TFormTrans::Saisietermine1Click() { transcription::SaisieTerminee(etat_, *fenetre_); }

void TFormTrans::Nouvelle1Click() { transcription::NouvelleSequence(etat_, *fenetre_); }

// Key 0 stands for text that arrived without a key and is treated as an ordinary key. Enter acts
// when pressed, so its release comes after the workflow has answered; passing true for it keeps
// that answer on display.
void TFormTrans::EditSeqKeyUp(int key)
{
    // The notice of a full entry stays while it is full, as Enter's message does.
    const bool garder = common::AvisLimiteReste(PanelInfo->Caption(), EditSeq->Text(), EditSeq->MaxLength());
    transcription::ToucheRelachee(*fenetre_, garder || key == Qt::Key_Return || key == Qt::Key_Enter);
}

// Swaps the entry panel for the about panel. What is hidden and disabled here is restored by
// ButFermerAboutClick, so the two must change together.
void TFormTrans::Apropos1Click()
{
    PanelSaisie->hide();
    PanelAbout->show();
    // The hidden entry gives up the keyboard: the panel, which takes no key,
    // holds it until it closes.
    PanelAbout->setFocus();
    // Ctrl+N, Enter and F5 do nothing while the panel is shown.
    Fichier1->SetEnabled(false);
    Ecran1->SetEnabled(false);
}

void TFormTrans::ButFermerAboutClick()
{
    PanelAbout->hide();
    // Shown before the focus is set, because a hidden entry cannot take the keyboard.
    PanelSaisie->show();
    Fichier1->SetEnabled(true);
    Ecran1->SetEnabled(true);
    if (EditSeq->isEnabled())
        EditSeq->setFocus();
    else if (QWidget* f = focusWidget(); f && !f->isVisibleTo(this))
        f->clearFocus(); // the finished entry is disabled: the drawing takes the keyboard
    ui::keepFocusIn(this);
    Rafrachir1Click();
}

void TFormTrans::Lacomplmentaritdesbases1Click()
{
    // The window's picture is kept on its surface, so it shows again as it
    // was when the window comes back.
    Hide();
    // The page is chosen before ShowModal, which holds this method until the other window closes;
    // Show then brings this one back.
    FormStruct->Tab->SetPageIndex(2);
    FormStruct->ShowModal();
    Show();
}

void TFormTrans::Quitter1Click() { Close(); }

// Reads the state without changing it, so the same picture can be drawn on another canvas. The
// drawing is bounded by the client width, the bottom of the commentary and the top of the entry
// panel.
void TFormTrans::DessinerSur(ui::Canvas& canvas) const
{
    const transcription::GeometrieTrans g{ClientWidth(), LabelComment->y() + LabelComment->height(),
                                          PanelSaisie->y()};
    transcription::DessinerTranscription(canvas, etat_, g);
}

void TFormTrans::Rafrachir1Click()
{
    // Paints the kept surface first; update then asks Qt for a repaint, without which the new
    // picture would not be sure to appear.
    DessinerSur(canvas());
    client()->update();
    decrireScene();
}
