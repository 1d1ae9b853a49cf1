#include "translation/Utrad.h"

TFormTrad* FormTrad = nullptr;

namespace {
vcl::FormSpec tradSpec()
{
    vcl::FormSpec s;
    s.caption = QStringLiteral("Traduction de l'ARNm");
    s.client = QSize(644, 440);
    s.colour = vcl::clBlack;
    s.fontPixels = 13;
    s.fontBold = true;
    s.fontColour = vcl::clWhite;
    return s;
}
} // namespace

TFormTrad::TFormTrad() : vcl::Form(tradSpec())
{
    EditSeq = new vcl::Edit(client(), 16, 322 + 58, 617, 27, 33, true);
    FormCreate();
}

void TFormTrad::FormCreate() { CentreOnScreen(); }
