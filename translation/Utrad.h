#pragma once
// The translation window.
#include "platform/controls.h"
#include "platform/form.h"

class TFormTrad : public vcl::Form {
public:
    TFormTrad();

    vcl::Edit* EditSeq;

    void FormCreate();
};

extern TFormTrad* FormTrad;
