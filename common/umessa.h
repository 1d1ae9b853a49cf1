// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal message window: a text of a few lines in large bold letters
// above an OK button.  Esc, Enter, the space bar and a click on OK close it.
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menu.h"

class TFormMessage : public ui::Form {
public:
    TFormMessage();

    ui::Label* Label1;
    ui::BitBtn* BitBtn1;
    ui::MenuItem* MainMenu1;
    ui::MenuItem* Quit1;

    void Quit1Click();
    void BitBtn1Click();

protected:
    void FormShow() override;
};

extern TFormMessage* FormMessage;
