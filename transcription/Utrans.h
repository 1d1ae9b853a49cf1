#pragma once
// The transcription window.
#include "platform/controls.h"
#include "platform/form.h"

class TFormTrans : public vcl::Form {
public:
    TFormTrans();

    // The mRNA handed to the main menu when the window closes; never shown.
    vcl::Edit* Edit1;

    void FormCreate();
};

extern TFormTrans* FormTrans;
