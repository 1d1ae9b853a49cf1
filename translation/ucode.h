#pragma once
// The genetic code window: a picture of the table, closed by its button,
// its menu item or Esc.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menu.h"

class TFormCode : public vcl::Form {
public:
    TFormCode();

    vcl::Image* Image1;
    vcl::Button* Button1;
    vcl::MenuItem* Quitter1; // Esc

    void Quitter1Click();

protected:
    void FormShow() override;
    void FormClose() override;
};

extern TFormCode* FormCode;
