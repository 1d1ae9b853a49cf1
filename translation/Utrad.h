// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The translation window: the pupil types an mRNA, then walks a ribosome
// along it through initiation, elongation and termination, one command at a
// time.  The state and its transitions are in tradlogic.h and the drawing in
// tradscene.h; the handlers below delegate to them at once.
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menu.h"
#include "translation/tradlogic.h"
#include "translation/tradscene.h"

#include <array>

class QAction;

class TFormTrad : public ui::Form {
public:
    TFormTrad();

    // State of the window, kept from one opening to the next.
    trad::TradState Etat;

    ui::Panel* PanelInfo;
    ui::Label* LabelComment;
    ui::Panel* PanelSaisie;
    ui::SpeedButton* ButInit;
    ui::SpeedButton* Butelong;
    ui::SpeedButton* ButTerm;
    ui::SpeedButton* ButRelancer;
    ui::Label* Label1;
    ui::Label* Label13;
    ui::SpeedButton* ButSaisieTerminee;
    ui::SpeedButton* SpeedButton2;
    ui::SpeedButton* ButModif;
    ui::Edit* EditSeq;
    ui::SpeedButton* ButVer;
    ui::SpeedButton* ButXX;
    ui::SpeedButton* ButX;
    ui::SpeedButtonGroup Groupe1;
    ui::SpeedButton* ButAbout;
    ui::SpeedButton* ButCode;
    ui::SpeedButton* ButLegende;
    ui::SpeedButton* SpeedButton1;

    ui::Panel* PanelLegende;
    ui::Label* Label8;
    ui::Label* Label2;
    ui::Image* Image1;
    ui::Label* Label5;
    ui::Label* Label6;
    ui::Label* Label4;
    ui::Shape* Shape3;
    ui::Label* Label3;
    ui::Label* Label7;
    std::array<ui::Shape*, 8> Shapes4a11; // Shape4 to Shape11
    ui::SpeedButton* ButFermerLegende;

    ui::Panel* PanelAbout;
    ui::Label* Label9;
    ui::Label* Label10;
    ui::Label* Label11;
    ui::SpeedButton* ButFermerAbout;

    ui::Image* ImageAUCG;
    ui::Image* ImageR;
    ui::Image* ImageRiboDissoc;

    ui::MenuItem* Fichier1;
    ui::MenuItem* Nouvelle1;
    ui::MenuItem* Modifier1;
    ui::MenuItem* Saisietermine1;
    ui::MenuItem* N1;
    ui::MenuItem* Quitter1;
    ui::MenuItem* Traduction1;
    ui::MenuItem* Init1;
    ui::MenuItem* Elongation1;
    ui::MenuItem* Terminaison1;
    ui::MenuItem* Relancer1;
    ui::MenuItem* Mode1;
    ui::MenuItem* Exercice1;
    ui::MenuItem* VERROUILLER1;
    ui::MenuItem* Ecran1;
    ui::MenuItem* Rafrachir1;
    ui::MenuItem* ToutRedessiner1;
    ui::MenuItem* Aide1;
    ui::MenuItem* Ensavoirplussur1;
    ui::MenuItem* Lacomplmentaritdesbases1;
    ui::MenuItem* Obtenirdelaide1;
    ui::MenuItem* Codegntique1;
    ui::MenuItem* N3;
    ui::MenuItem* Apropos1;
    ui::MenuItem* N2;
    ui::MenuItem* Auteur1;

    void FormCreate();
    void Saisietermine1Click();
    void Modifier1Click();
    void Nouvelle1Click();
    void EditSeqKeyUp(int key);
    void Init1Click();
    void Elongation1Click();
    void Terminaison1Click();
    void Relancer1Click();
    void Exercice1Click();
    void VERROUILLER1Click();
    void Obtenirdelaide1Click();
    void ButFermerLegendeClick();
    void Apropos1Click();
    void ButFermerAboutClick();
    void Lacomplmentaritdesbases1Click();
    void Codegntique1Click();
    void Quitter1Click();

    // Drawing of the band between the comment line and the entry panel.
    void ToutRedessiner1Click();
    void Rafrachir1Click();
    void Timer1Timer();

    // In exercise mode, asks the pupil which amino acid codon n brings; true
    // when the step may go ahead.
    bool Tester(int n);

    // The newest mRNA from the transcription window: back to the entry with
    // it, to be confirmed as if typed.
    void RecevoirARNm(const QString& arnm);

    // The layout the drawing uses (the outer height includes the menu bar).
    trad::Geometry Geometrie() const;
    // The pictures the drawing copies, made when first needed.
    const trad::Pictures& Images();

    void FormActivate() override;

protected:
    void FormPaint() override;

private:
    // Enables the one command of the phase, with its button and menu item,
    // and the entry field in Saisie only.
    void appliquerPhase();
    void activerMenus(bool on);
    // The keyboard back to the entry shown again, when it takes input.
    void focusEntree();
    // Repaint, then draw again.
    void redessiner();
    // Names for screen readers, and the drawing told in words.
    void nommerPourLecteurs();
    void decrireScene();

    trad::Pictures images_;
    QAction* enterPave_ = nullptr; // keypad Enter, as Saisietermine1's key
};

extern TFormTrad* FormTrad;
