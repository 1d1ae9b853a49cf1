#include "translation/Uquest.h"

TFormQuestion* FormQuestion = nullptr;

namespace {
vcl::FormSpec questionSpec()
{
    vcl::FormSpec s;
    s.caption = QStringLiteral("Veuillez répondre à cette question S.V.P.");
    s.client = QSize(553, 142);
    s.colour = vcl::clTeal;
    s.frame = vcl::Frame::Single;
    s.stayOnTop = true;
    s.fontPixels = 13;
    s.fontBold = true;
    s.fontColour = vcl::clBlack;
    return s;
}
} // namespace

TFormQuestion::TFormQuestion() : vcl::Form(questionSpec()) {}
