#pragma once
// The translation window: the pupil types an mRNA, then walks a ribosome
// along it through initiation, elongation and termination, one command at a
// time.  The state and its transitions are in tradlogic.h and the drawing in
// tradscene.h; the handlers below delegate to them at once.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menu.h"
#include "translation/tradlogic.h"
#include "translation/tradscene.h"

#include <array>

class QAction;

class TFormTrad : public vcl::Form {
public:
    TFormTrad();

    // State of the window, kept from one opening to the next.
    trad::TradState Etat;

    vcl::Panel* PanelInfo;
    vcl::Label* LabelComment;
    vcl::Panel* PanelSaisie;
    vcl::SpeedButton* ButInit;
    vcl::SpeedButton* Butelong;
    vcl::SpeedButton* ButTerm;
    vcl::SpeedButton* ButRelancer;
    vcl::Label* Label1;
    vcl::Label* Label13;
    vcl::SpeedButton* ButSaisieTerminee;
    vcl::SpeedButton* SpeedButton2;
    vcl::SpeedButton* ButModif;
    vcl::Edit* EditSeq;
    vcl::SpeedButton* ButVer;
    vcl::SpeedButton* ButXX;
    vcl::SpeedButton* ButX;
    vcl::SpeedButtonGroup Groupe1;
    vcl::SpeedButton* ButAbout;
    vcl::SpeedButton* ButCode;
    vcl::SpeedButton* ButLegende;
    vcl::SpeedButton* SpeedButton1;

    vcl::Panel* PanelLegende;
    vcl::Label* Label8;
    vcl::Label* Label2;
    vcl::Image* Image1;
    vcl::Label* Label5;
    vcl::Label* Label6;
    vcl::Label* Label4;
    vcl::Shape* Shape3;
    vcl::Label* Label3;
    vcl::Label* Label7;
    std::array<vcl::Shape*, 8> Shapes4a11; // Shape4 to Shape11
    vcl::SpeedButton* ButFermerLegende;

    vcl::Panel* PanelAbout;
    vcl::Label* Label9;
    vcl::Label* Label10;
    vcl::Label* Label11;
    vcl::SpeedButton* ButFermerAbout;

    vcl::Image* ImageAUCG;
    vcl::Image* ImageR;
    vcl::Image* ImageRiboDissoc;

    vcl::MenuItem* Fichier1;
    vcl::MenuItem* Nouvelle1;
    vcl::MenuItem* Modifier1;
    vcl::MenuItem* Saisietermine1;
    vcl::MenuItem* N1;
    vcl::MenuItem* Quitter1;
    vcl::MenuItem* Traduction1;
    vcl::MenuItem* Init1;
    vcl::MenuItem* Elongation1;
    vcl::MenuItem* Terminaison1;
    vcl::MenuItem* Relancer1;
    vcl::MenuItem* Mode1;
    vcl::MenuItem* Exercice1;
    vcl::MenuItem* VERROUILLER1;
    vcl::MenuItem* Ecran1;
    vcl::MenuItem* Rafrachir1;
    vcl::MenuItem* ToutRedessiner1;
    vcl::MenuItem* Aide1;
    vcl::MenuItem* Ensavoirplussur1;
    vcl::MenuItem* Lacomplmentaritdesbases1;
    vcl::MenuItem* Obtenirdelaide1;
    vcl::MenuItem* Codegntique1;
    vcl::MenuItem* N3;
    vcl::MenuItem* Apropos1;
    vcl::MenuItem* N2;
    vcl::MenuItem* Auteur1;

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
    // Repaint, then draw again.
    void redessiner();

    trad::Pictures images_;
    QAction* enterPave_ = nullptr; // keypad Enter, as Saisietermine1's key
};

extern TFormTrad* FormTrad;
