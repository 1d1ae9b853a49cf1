#pragma once
// The modal message window: a text of a few lines in large bold letters
// above an OK button.  Esc, Enter, the space bar and a click on OK close it.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menu.h"

class TFormMessage : public vcl::Form {
public:
    TFormMessage();

    vcl::Label* Label1;
    vcl::BitBtn* BitBtn1;
    vcl::MenuItem* MainMenu1;
    vcl::MenuItem* Quit1;

    void Quit1Click();
    void BitBtn1Click();

protected:
    void FormShow() override;
};

extern TFormMessage* FormMessage;
