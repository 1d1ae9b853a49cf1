/*
 * Builds the message window and routes both a click on OK and the Esc shortcut through Quit1Click,
 * which closes it.
 */
#include "shell/umessa.h"

TFormMessage* FormMessage = nullptr;

namespace {
vcl::FormSpec messageSpec()
{
    return {.client = QSize(469, 180),
            .colour = vcl::clTeal};
}
} // namespace

TFormMessage::TFormMessage() : vcl::Form(messageSpec())
{
    vcl::Label::Style style;
    style.pixelSize = 16;
    style.bold = true;
    style.colour = vcl::clBlack;
    style.align = Qt::AlignHCenter | Qt::AlignTop;
    style.wordWrap = true;
    Label1 = new vcl::Label(client(), 8, 16, 457, 121, QStringLiteral("Label1"), style);

    BitBtn1 = new vcl::BitBtn(client(), 200, 144, 75, 25, vcl::BitBtnKind::Ok);
    // As the default button, OK also answers Enter.
    BitBtn1->setDefault(true);
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    // A menu that is never displayed: it only binds Esc to the window.
    MainMenu1 = new vcl::MenuItem(this, QStringLiteral("MainMenu1"), false);
    Quit1 = new vcl::MenuItem(MainMenu1, QStringLiteral("&Quit"), QKeySequence(Qt::Key_Escape),
                              [this] { Quit1Click(); });
}

// The focus is set at each showing rather than once in the constructor, so that the space bar
// presses OK every time the window opens.
void TFormMessage::FormShow() { BitBtn1->setFocus(); }

void TFormMessage::Quit1Click() { Close(); }

void TFormMessage::BitBtn1Click() { Quit1Click(); }
