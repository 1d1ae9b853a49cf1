#pragma once
// The transcription window: the pupil types a DNA strand, its complementary
// strand and the mRNA; each entry is checked, and the strands, the RNA
// polymerase and the mRNA are drawn step by step with commentary.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menu.h"
#include "transcription/transcription.h"

class QAction;

class TFormTrans : public vcl::Form {
public:
    TFormTrans();

    vcl::Panel* PanelInfo;
    vcl::Label* LabelComment;
    vcl::Panel* PanelAbout;
    vcl::Panel* PanelSaisie;
    // The mRNA handed to the main menu when the window closes; never shown.
    vcl::Edit* Edit1;

    vcl::Label* LabelTermine;
    vcl::Label* Label1;
    vcl::Edit* EditSeq;
    vcl::SpeedButton* SpeedButton2;
    vcl::SpeedButton* ButSaisieTerminee;
    vcl::SpeedButton* ButAbout;
    vcl::SpeedButton* SpeedButton1;

    vcl::Image* Image1;
    vcl::Image* Image2;
    vcl::Label* Label9;
    vcl::Label* Label10;
    vcl::Label* Label11;
    vcl::SpeedButton* ButFermerAbout;

    vcl::MenuItem* Fichier1;
    vcl::MenuItem* Nouvelle1;
    vcl::MenuItem* Saisietermine1;
    vcl::MenuItem* N1;
    vcl::MenuItem* Quitter1;
    vcl::MenuItem* Ecran1;
    vcl::MenuItem* Rafrachir1;
    vcl::MenuItem* Aide1;
    vcl::MenuItem* Ensavoirplussur1;
    vcl::MenuItem* Lacomplmentaritdesbases1;
    vcl::MenuItem* N3;
    vcl::MenuItem* Apropos1;
    vcl::MenuItem* N2;
    vcl::MenuItem* Auteur1;

    void FormCreate();
    void FormActivate() override;
    void Saisietermine1Click();
    void Nouvelle1Click();
    void EditSeqKeyUp(int key);
    void Apropos1Click();
    void ButFermerAboutClick();
    void Lacomplmentaritdesbases1Click();
    void Quitter1Click();
    void Rafrachir1Click();

    // The strands, the flags and the middle row, as the workflow left them.
    const transcription::EtatTrans& Etat() const { return etat_; }
    // The picture of the current state, drawn on any canvas.
    void DessinerSur(vcl::Canvas& canvas) const;

private:
    class Fenetre;
    transcription::EtatTrans etat_;
    Fenetre* fenetre_;
    // The keypad's Enter acts as Enter.
    QAction* enterPave_;
};

extern TFormTrans* FormTrans;
