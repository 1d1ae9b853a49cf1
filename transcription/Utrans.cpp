#include "transcription/Utrans.h"

TFormTrans* FormTrans = nullptr;

namespace {
vcl::FormSpec transSpec()
{
    vcl::FormSpec s;
    s.caption = QStringLiteral("Transcription de l'ADN en ARNm");
    s.client = QSize(632, 406);
    s.colour = vcl::clBlack;
    s.fontPixels = 13;
    s.fontBold = true;
    s.fontColour = vcl::clWhite;
    return s;
}
} // namespace

TFormTrans::TFormTrans() : vcl::Form(transSpec())
{
    Edit1 = new vcl::Edit(client(), 16, 184, 121, 24, 0, false);
    Edit1->hide();
    FormCreate();
}

void TFormTrans::FormCreate() { CentreOnScreen(); }
