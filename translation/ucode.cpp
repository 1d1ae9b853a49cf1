#include "translation/ucode.h"

TFormCode* FormCode = nullptr;

namespace {
vcl::FormSpec codeSpec()
{
    vcl::FormSpec s;
    s.caption = QStringLiteral("Code génétique : correspondance codon <-> acide aminé");
    s.client = QSize(400, 349);
    s.colour = vcl::clWhite;
    s.frame = vcl::Frame::Dialog;
    s.stayOnTop = true;
    return s;
}
} // namespace

TFormCode::TFormCode() : vcl::Form(codeSpec()) {}
