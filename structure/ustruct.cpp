#include "structure/ustruct.h"

TFormStruct* FormStruct = nullptr;

namespace {
vcl::FormSpec structSpec()
{
    vcl::FormSpec s;
    s.caption = QStringLiteral("Structure des acides nucléiques");
    s.client = QSize(625, 465);
    s.colour = vcl::clWhite;
    return s;
}
} // namespace

TFormStruct::TFormStruct() : vcl::Form(structSpec())
{
    Tab = new vcl::TabbedNotebook(client(), 0, 0, 625, 465);
    Tab->addPage(QStringLiteral("Structure d'un nucléotide"));
    Tab->addPage(QStringLiteral("La double hélice d'ADN"));
    Tab->addPage(QStringLiteral("Complémentarité des bases"));
}
