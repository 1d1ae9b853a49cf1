// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main menu: a full-screen window with a drawn background and, in its
// centre, a panel with the title, the program icon twice and six buttons.
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/system/shortstring.h"

#include <QList>

namespace ui {
class Image;
}

// The mRNA handed from the transcription window to the translation window.
extern ui::ShortString<48> ARNmTransmis;

class TFormNoir : public ui::Form {
public:
    TFormNoir();

    ui::Image* Image3;
    ui::Panel* Panel1;
    ui::Label* Label1;
    ui::Image* Image1;
    ui::Image* Image2;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Button* Button1;
    ui::Button* Button4;
    ui::Button* Button2;
    ui::Button* Button5;
    ui::Button* Button3;
    ui::Button* ButtonQ;

    void FormCreate();
    void FormActivate() override;
    void Button1Click();
    void Button4Click();
    void Button2Click();
    void Button5Click();
    void Button3Click();
    void ButtonQClick();

    // The buttons in tab order (also the order of the arrow keys).
    const QList<ui::Button*>& tabOrder() const { return tabOrder_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void transcription(int tag);
    // ARNmTransmis came from a transcription since the translation window
    // last opened.
    bool arnmNouveau_ = false;
    // Names and the description of the drawn background, for screen readers.
    void nommerPourLecteurs();
    QList<ui::Button*> tabOrder_;
};

extern TFormNoir* FormNoir;
