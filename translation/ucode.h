// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The genetic code window: a picture of the table, closed by its button,
// its menu item or Esc.
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menu.h"

class TFormCode : public ui::Form {
public:
    TFormCode();

    ui::Image* Image1;
    ui::Button* Button1;
    ui::MenuItem* Quitter1; // Esc

    void Quitter1Click();

protected:
    void FormShow() override;
    void FormClose() override;
};

extern TFormCode* FormCode;
