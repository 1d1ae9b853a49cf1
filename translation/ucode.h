#pragma once
// The genetic code window.
#include "platform/form.h"

class TFormCode : public vcl::Form {
public:
    TFormCode();
};

extern TFormCode* FormCode;
