#include "complementarity/ucompl.h"

TFormCompl* FormCompl = nullptr;

namespace {
vcl::FormSpec complSpec()
{
    vcl::FormSpec s;
    s.caption = QStringLiteral("Complémentarité des bases");
    s.client = QSize(640, 460);
    s.colour = vcl::clBlack;
    return s;
}
} // namespace

TFormCompl::TFormCompl() : vcl::Form(complSpec()) {}
