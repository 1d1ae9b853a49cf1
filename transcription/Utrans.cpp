#include "transcription/Utrans.h"
#include "shell/credits.h"
#include "transcription/dessin.h"

#include "platform/application.h"
#include "shell/icon.h"
#include "shell/uespace.h"
#include "structure/ustruct.h"

#include <QAction>
#include <QApplication>

TFormTrans* FormTrans = nullptr;

namespace {

vcl::FormSpec transSpec()
{
    return {.caption = QStringLiteral("Transcription de l'ADN en ARNm"),
            .client = QSize(632, 406),
            .colour = vcl::clBlack,
            .fontPixels = 13,
            .fontBold = true,
            .fontColour = vcl::clWhite};
}

const QString authorCredit = shell::AuthorCredit();

vcl::Label::Style labelStyle(int px, bool bold, bool italic, const QColor& colour)
{
    vcl::Label::Style s;
    s.pixelSize = px;
    s.bold = bold;
    s.italic = italic;
    s.colour = colour;
    return s;
}

vcl::SpeedButton* speedButton(QWidget* parent, int left, int top, int width, int height,
                              const QString& caption, const QString& hint, const QString& glyph,
                              std::function<void()> onClick)
{
    auto* b = new vcl::SpeedButton(parent, left, top, width, height, caption, hint);
    b->SetGlyph(vcl::glyphFromSvg(QStringLiteral(":/glyphs/%1.svg").arg(glyph)));
    b->onClick = std::move(onClick);
    return b;
}

} // namespace

// The workflow's view of the window: each call reads or sets one control.
class TFormTrans::Fenetre : public transcription::TransWindow {
public:
    explicit Fenetre(TFormTrans* f) : f_(f) {}
    int Mode() const override { return f_->Tag; }
    QString Saisie() const override { return f_->EditSeq->Text(); }
    void SetSaisie(const QString& text) override { f_->EditSeq->SetText(text); }
    void SetSaisieEnabled(bool on) override { f_->EditSeq->setEnabled(on); }
    void FocusSaisie() override { f_->EditSeq->setFocus(); }
    bool BoutonSaisieEnabled() const override { return f_->ButSaisieTerminee->isEnabled(); }
    void SetBoutonSaisieEnabled(bool on) override { f_->ButSaisieTerminee->setEnabled(on); }
    void SetMenuSaisieEnabled(bool on) override { f_->Saisietermine1->SetEnabled(on); }
    QString Invite() const override { return f_->LabelTermine->Caption(); }
    void SetInvite(const QString& text) override { f_->LabelTermine->SetCaption(text); }
    void SetInfo(const QString& text) override { f_->PanelInfo->SetCaption(text); }
    void SetCommentaire(const QString& text) override { f_->LabelComment->SetCaption(text); }
    void SetTransmis(const QString& text) override { f_->Edit1->SetText(text); }
    void SetPanneauSaisieVisible(bool on) override { f_->PanelSaisie->setVisible(on); }
    void Redessiner() override { f_->Rafrachir1Click(); }
    void Pause() override { FormEspace->ShowModal(); }
    void Remarque(const QString& text) override { vcl::MessageDlgInformation(text); }

private:
    TFormTrans* f_;
};

TFormTrans::TFormTrans() : vcl::Form(transSpec()), fenetre_(new Fenetre(this))
{
    QWidget* c = client();

    PanelInfo = new vcl::Panel(c, 0, 0, 632, 25);
    PanelInfo->setCaptionStyle(16, true, vcl::clMaroon);

    vcl::Label::Style comment = labelStyle(16, true, false, vcl::clYellow);
    comment.align = Qt::AlignHCenter | Qt::AlignTop;
    comment.wordWrap = true;
    LabelComment = new vcl::Label(c, 0, 24, 633, 49, QString(), comment);

    PanelAbout = new vcl::Panel(c, 144, 48, 385, 217);
    vcl::setFontAndColour(PanelAbout, 13, false, false, vcl::clBlack);
    PanelAbout->hide();

    PanelSaisie = new vcl::Panel(c, 0, 304, 632, 102);
    vcl::setFontAndColour(PanelSaisie, 13, false, false, vcl::clBlack);

    Edit1 = new vcl::Edit(c, 16, 184, 121, 24, 0, false);
    Edit1->hide();

    vcl::Label::Style prompt = labelStyle(15, true, false, vcl::clMaroon);
    prompt.autoSize = true;
    LabelTermine = new vcl::Label(PanelSaisie, 16, 8, 0, 0, QString(), prompt);
    vcl::Label::Style help = labelStyle(12, false, false, vcl::clMaroon);
    help.autoSize = true;
    Label1 = new vcl::Label(PanelSaisie, 16, 26, 0, 0,
                            QStringLiteral("(appuyer sur Entrée lorsque la saisie est terminée)"), help);

    EditSeq = new vcl::Edit(PanelSaisie, 16, 44, 609, 26, 33, true);
    vcl::setFontAndColour(EditSeq, 15, true, false, vcl::clBlack);
    EditSeq->onKeyUp = [this](int key) { EditSeqKeyUp(key); };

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

    const QImage icon = noir::programIconImage(qMax<qreal>(2.0, qApp->devicePixelRatio()));
    Image1 = new vcl::Image(PanelAbout, 8, 8, 32, 32);
    Image1->SetPicture(icon);
    Image2 = new vcl::Image(PanelAbout, 344, 8, 32, 32);
    Image2->SetPicture(icon);
    vcl::Label::Style title = labelStyle(21, false, false, vcl::clMaroon);
    title.align = Qt::AlignHCenter | Qt::AlignTop;
    Label9 = new vcl::Label(PanelAbout, 24, 16, 329, 25, QStringLiteral("Transcription de l'ADN en ARN"), title);
    const vcl::Label::Style credit = labelStyle(13, false, true, vcl::clBlack);
    Label10 = new vcl::Label(PanelAbout, 24, 56, 329, 16, authorCredit, credit);
    Label11 = new vcl::Label(PanelAbout, 24, 80, 329, 16,
                             QStringLiteral("(cette version est distribuée gratuitement)"), credit);
    ButFermerAbout = speedButton(PanelAbout, 128, 184, 153, 25, QStringLiteral("&Fermer cette fenêtre"),
                                 QStringLiteral("Fermer cette fenêtre"), QStringLiteral("door"),
                                 [this] { ButFermerAboutClick(); });

    Fichier1 = new vcl::MenuItem(this, QStringLiteral("&Fichier"));
    Nouvelle1 = new vcl::MenuItem(Fichier1, QStringLiteral("&Nouvelle séquence"),
                                  QKeySequence(Qt::CTRL | Qt::Key_N), [this] { Nouvelle1Click(); });
    Saisietermine1 = new vcl::MenuItem(Fichier1, QStringLiteral("&Saisie terminée"), QKeySequence(Qt::Key_Return),
                                       [this] { Saisietermine1Click(); });
    N1 = vcl::MenuItem::separator(Fichier1);
    Quitter1 = new vcl::MenuItem(Fichier1, QStringLiteral("&Quitter"), {}, [this] { Quitter1Click(); });
    Ecran1 = new vcl::MenuItem(this, QStringLiteral("E&cran"));
    Rafrachir1 = new vcl::MenuItem(Ecran1, QStringLiteral("&Rafraîchir"), QKeySequence(Qt::Key_F5),
                                   [this] { Rafrachir1Click(); });
    Rafrachir1->SetVisible(false);
    Ecran1->SetVisible(false);
    Aide1 = new vcl::MenuItem(this, QStringLiteral("&Aide"));
    Ensavoirplussur1 = new vcl::MenuItem(Aide1, QStringLiteral("En savoir plus sur"));
    Lacomplmentaritdesbases1 = new vcl::MenuItem(Ensavoirplussur1, QStringLiteral("La complémentarité des bases"),
                                                 {}, [this] { Lacomplmentaritdesbases1Click(); });
    N3 = vcl::MenuItem::separator(Aide1);
    Apropos1 = new vcl::MenuItem(Aide1, QStringLiteral("A &propos"), {}, [this] { Apropos1Click(); });
    N2 = new vcl::MenuItem(this, QStringLiteral(" "));
    Auteur1 = new vcl::MenuItem(this, authorCredit);

    // Enter on the keypad is the same key for the pupil; it follows the
    // menu item, so it is dead while the menu is disabled.
    enterPave_ = new QAction(this);
    enterPave_->setShortcut(QKeySequence(Qt::Key_Enter));
    enterPave_->setShortcutContext(Qt::WindowShortcut);
    enterPave_->setAutoRepeat(false);
    addAction(enterPave_);
    connect(enterPave_, &QAction::triggered, this, [this] {
        if (Saisietermine1->EffectivelyEnabled())
            Saisietermine1->Click();
    });

    FormCreate();
}

void TFormTrans::FormCreate() { CentreOnScreen(); }

void TFormTrans::FormActivate()
{
    // The pause banner covers the entry panel exactly; the window has no
    // border, so the difference of its two heights is the menu bar.
    FormEspace->SetBounds(Left(), Top() + (Height() - ClientHeight()) + PanelSaisie->y(), Width(),
                          PanelSaisie->height());
    const int basCommentaire = LabelComment->y() + LabelComment->height();
    transcription::Activation(etat_, *fenetre_, transcription::MilieuEntre(basCommentaire, PanelSaisie->y()));
}

void TFormTrans::Saisietermine1Click() { transcription::SaisieTerminee(etat_, *fenetre_); }

void TFormTrans::Nouvelle1Click() { transcription::NouvelleSequence(etat_, *fenetre_); }

void TFormTrans::EditSeqKeyUp(int key)
{
    transcription::ToucheRelachee(*fenetre_, key == Qt::Key_Return || key == Qt::Key_Enter);
}

void TFormTrans::Apropos1Click()
{
    PanelSaisie->hide();
    PanelAbout->show();
    // Ctrl+N, Enter and F5 do nothing while the panel is shown.
    Fichier1->SetEnabled(false);
    Ecran1->SetEnabled(false);
}

void TFormTrans::ButFermerAboutClick()
{
    PanelAbout->hide();
    PanelSaisie->show();
    Fichier1->SetEnabled(true);
    Ecran1->SetEnabled(true);
    if (EditSeq->isEnabled())
        EditSeq->setFocus();
    Rafrachir1Click();
}

void TFormTrans::Lacomplmentaritdesbases1Click()
{
    // The window's picture is kept on its surface, so it shows again as it
    // was when the window comes back.
    Hide();
    FormStruct->Tab->SetPageIndex(2);
    FormStruct->ShowModal();
    Show();
}

void TFormTrans::Quitter1Click() { Close(); }

void TFormTrans::DessinerSur(vcl::Canvas& canvas) const
{
    const transcription::GeometrieTrans g{ClientWidth(), LabelComment->y() + LabelComment->height(),
                                          PanelSaisie->y()};
    transcription::DessinerTranscription(canvas, etat_, g);
}

void TFormTrans::Rafrachir1Click()
{
    DessinerSur(canvas());
    client()->update();
}
