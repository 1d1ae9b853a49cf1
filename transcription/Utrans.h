// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transcription window: the pupil types a DNA strand, its complementary
// strand and the mRNA; each entry is checked, and the strands, the RNA
// polymerase and the mRNA are drawn step by step with commentary.
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menu.h"
#include "transcription/transcription.h"

#include <memory>

class QAction;

class TFormTrans : public ui::Form {
public:
    TFormTrans();
    ~TFormTrans() override;

    ui::Panel* PanelInfo;
    ui::Label* LabelComment;
    ui::Panel* PanelAbout;
    ui::Panel* PanelSaisie;
    // The mRNA handed to the main menu when the window closes; never shown.
    ui::Edit* Edit1;

    ui::Label* LabelTermine;
    ui::Label* Label1;
    ui::Edit* EditSeq;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* ButSaisieTerminee;
    ui::SpeedButton* ButAbout;
    ui::SpeedButton* SpeedButton1;

    ui::Image* Image1;
    ui::Image* Image2;
    ui::Label* Label9;
    ui::Label* Label10;
    ui::Label* Label11;
    ui::SpeedButton* ButFermerAbout;

    ui::MenuItem* Fichier1;
    ui::MenuItem* Nouvelle1;
    ui::MenuItem* Saisietermine1;
    ui::MenuItem* N1;
    ui::MenuItem* Quitter1;
    ui::MenuItem* Ecran1;
    ui::MenuItem* Rafrachir1;
    ui::MenuItem* Aide1;
    ui::MenuItem* Ensavoirplussur1;
    ui::MenuItem* Lacomplmentaritdesbases1;
    ui::MenuItem* N3;
    ui::MenuItem* Apropos1;
    ui::MenuItem* N2;
    ui::MenuItem* Auteur1;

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
    void DessinerSur(ui::Canvas& canvas) const;

private:
    // Names for screen readers, and the drawing told in words.
    void nommerPourLecteurs();
    void decrireScene();

    class Fenetre;
    transcription::EtatTrans etat_;
    std::unique_ptr<Fenetre> fenetre_;
    // The keypad's Enter acts as Enter.
    QAction* enterPave_;
};

extern TFormTrans* FormTrans;
