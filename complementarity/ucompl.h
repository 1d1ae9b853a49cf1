#pragma once
// The base-pairing exercise.
#include "platform/form.h"

class TFormCompl : public vcl::Form {
public:
    TFormCompl();
};

extern TFormCompl* FormCompl;
