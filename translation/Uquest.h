#pragma once
// The exercise question dialog.
#include "platform/form.h"

class TFormQuestion : public vcl::Form {
public:
    TFormQuestion();
};

extern TFormQuestion* FormQuestion;
