#pragma once
// The pause banner: "APPUYER SUR LA BARRE D'ESPACEMENT POUR CONTINUER" until
// the pupil presses the space bar or clicks the banner.  Its caller gives it
// its bounds.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menu.h"

class TFormEspace : public vcl::Form {
public:
    TFormEspace();

    vcl::Label* Label1;
    vcl::MenuItem* MainMenu1;
    vcl::MenuItem* Quitter1;

    void Quitter1Click();

protected:
    void ClientResized() override;
};

extern TFormEspace* FormEspace;
