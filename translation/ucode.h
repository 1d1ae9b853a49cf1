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
    vcl::MenuItem* Quitter1;
    // Esc, as the key of Quitter1 (never displayed).
    vcl::MenuItem* Touches1;
    vcl::MenuItem* Echap1;

    void Quitter1Click();

protected:
    void FormShow() override;
    void FormClose() override;
};

extern TFormCode* FormCode;
