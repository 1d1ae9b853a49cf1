#pragma once
// The main menu: a full-screen window with a drawn background and, in its
// centre, a panel with the title, the program icon twice and six buttons.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/shortstring.h"

#include <QList>

namespace vcl {
class Image;
}

// The mRNA handed from the transcription window to the translation window.
extern vcl::ShortString<48> ARNmTransmis;

class TFormNoir : public vcl::Form {
public:
    TFormNoir();

    vcl::Image* Image3;
    vcl::Panel* Panel1;
    vcl::Label* Label1;
    vcl::Image* Image1;
    vcl::Image* Image2;
    vcl::Label* Label2;
    vcl::Label* Label3;
    vcl::Button* Button1;
    vcl::Button* Button4;
    vcl::Button* Button2;
    vcl::Button* Button5;
    vcl::Button* Button3;
    vcl::Button* ButtonQ;

    void FormCreate();
    void FormActivate() override;
    void Button1Click();
    void Button4Click();
    void Button2Click();
    void Button5Click();
    void Button3Click();
    void ButtonQClick();

    // The buttons in tab order (also the order of the arrow keys).
    const QList<vcl::Button*>& tabOrder() const { return tabOrder_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void transcription(int tag);
    QList<vcl::Button*> tabOrder_;
};

extern TFormNoir* FormNoir;
