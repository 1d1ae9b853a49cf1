#pragma once
// The structure viewer.
#include "platform/controls.h"
#include "platform/form.h"

class TFormStruct : public vcl::Form {
public:
    TFormStruct();

    vcl::TabbedNotebook* Tab;
};

extern TFormStruct* FormStruct;
