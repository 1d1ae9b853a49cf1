// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/umessa.h"
#include "platform/accessibility/accessibility.h"

TFormMessage* FormMessage = nullptr;

namespace {
ui::FormSpec messageSpec()
{
    return {.client = QSize(469, 180),
            .colour = ui::clTeal};
}
} // namespace

TFormMessage::TFormMessage() : ui::Form(messageSpec())
{
    // A message: screen readers read its text as it opens.
    ui::setWindowRole(this, ui::WindowRole::Alert);
    ui::Label::Style style;
    style.pixelSize = 16;
    style.bold = true;
    style.colour = ui::clBlack;
    style.align = Qt::AlignHCenter | Qt::AlignTop;
    style.wordWrap = true;
    Label1 = new ui::Label(client(), 8, 16, 457, 121, QStringLiteral("Label1"), style);

    BitBtn1 = new ui::BitBtn(client(), 200, 144, 75, 25, ui::BitBtnKind::Ok);
    BitBtn1->setDefault(true);
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    // A menu that is never displayed: it only binds Esc to the window.
    MainMenu1 = new ui::MenuItem(this, QStringLiteral("MainMenu1"), false);
    Quit1 = new ui::MenuItem(MainMenu1, QStringLiteral("&Quit"), QKeySequence(Qt::Key_Escape),
                              [this] { Quit1Click(); });
}

void TFormMessage::FormShow() { BitBtn1->setFocus(); }

void TFormMessage::Quit1Click() { Close(); }

void TFormMessage::BitBtn1Click() { Quit1Click(); }
