// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pause banner: "APPUYER SUR LA BARRE D'ESPACEMENT POUR CONTINUER" until
// the pupil presses the space bar or clicks the banner.  Its caller gives it
// its bounds.
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menu.h"

class TFormEspace : public ui::Form {
public:
    TFormEspace();

    ui::Label* Label1;
    ui::MenuItem* MainMenu1;
    ui::MenuItem* Quitter1;

    void Quitter1Click();

protected:
    void ClientResized() override;
};

extern TFormEspace* FormEspace;
