// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Noir.h"
#include "shell/background.h"
#include "common/credits.h"
#include "common/icon.h"

#include "complementarity/ucompl.h"
#include "structure/ustruct.h"
#include "transcription/Utrans.h"
#include "translation/Utrad.h"

#include "platform/system/screen.h"

#include <QApplication>
#include <QKeyEvent>

// Builds the full-screen main menu and opens the program's other windows from it. The constructor
// creates the controls and ends with FormCreate, which fits them to the screen; each activation
// then gives the background image its drawing for that layout. A button opens its window modally,
// so its handler continues only once that window has closed. The transcription handlers use this
// to collect the resulting mRNA in ARNmTransmis, and the translation handler passes it on, with
// arnmNouveau_ telling whether it is still undelivered.
ui::ShortString<48> ARNmTransmis;
TFormNoir* FormNoir = nullptr;

namespace {

ui::FormSpec noirSpec()
{
    // The client size is provisional, since FormCreate replaces it with the screen's. Centring is
    // off so that the window keeps the position FormCreate gives it.
    return {.caption = QStringLiteral("FormNoir"),
            .client = QSize(450, 434),
            .colour = ui::clNavy,
            .centred = false,
            .fontPixels = 13,
            .fontBold = true,
            .fontColour = ui::clBlack};
}

} // namespace

TFormNoir::TFormNoir() : ui::Form(noirSpec())
{
    QWidget* c = client();
    move(228, 3);

    // Created before Panel1, its sibling, so that the panel is stacked above the picture.
    Image3 = new ui::Image(c, 240, 16, 105, 105);

    Panel1 = new ui::Panel(c, 32, 24, 377, 393, 2);
    Panel1->setFont(font());

    ui::Label::Style title;
    title.pixelSize = 16;
    title.bold = true;
    title.colour = ui::clMaroon;
    title.align = Qt::AlignHCenter | Qt::AlignTop;
    Label1 = new ui::Label(Panel1, 48, 18, 272, 19, QStringLiteral("Transcription et traduction de l'ADN"), title);

    // The scale asked for is at least 2: a screen ratio of 1.25 gives 2, a ratio of 3 gives 3.
    const QImage icon = common::programIconImage(qMax<qreal>(2.0, qApp->devicePixelRatio()));
    Image1 = new ui::Image(Panel1, 8, 8, 32, 32);
    Image1->SetPicture(icon);
    Image2 = new ui::Image(Panel1, 328, 8, 32, 32);
    Image2->SetPicture(icon);

    ui::Label::Style credit;
    credit.pixelSize = 11;
    credit.italic = true;
    credit.colour = ui::clPurple;
    credit.align = Qt::AlignHCenter | Qt::AlignTop;
    Label2 = new ui::Label(Panel1, 122, 42, 120, 14, common::AuthorCredit(), credit);
    Label2->setCursor(Qt::CrossCursor);
    credit.colour = ui::clNavy;
    credit.wordWrap = true;
    Label3 = new ui::Label(Panel1, 96, 58, 177, 23, QStringLiteral("Mise à jour : décembre 2026"), credit);
    Label3->setCursor(Qt::CrossCursor);
    // The title and the credit line are sized to their texts and stay
    // centred where they were laid out.
    for (ui::Label* l : {Label1, Label2}) {
        // The centre is taken before adjustSize changes the width. For Label1 it is 48 + 272 / 2 =
        // 184; a text 300 wide would then start at 184 - 150 = 34. Label3 is left out because it
        // wraps within its fixed width.
        const int centre = l->x() + l->width() / 2;
        l->adjustSize();
        l->move(centre - l->width() / 2, l->y());
    }

    // The handler is captured by value because clicks come after the constructor has returned. The
    // event filter is what brings each button's arrow keys to eventFilter.
    auto button = [&](int top, const QString& text, const QString& hint, void (TFormNoir::*handler)()) {
        auto* b = new ui::Button(Panel1, 16, top, 345, 41, text, hint);
        b->setCursor(Qt::UpArrowCursor);
        b->installEventFilter(this);
        QObject::connect(b, &QPushButton::clicked, this, [this, handler] { (this->*handler)(); });
        return b;
    };
    Button1 = button(88, QStringLiteral("&1 - Structure des acides nucléiques"),
                     QStringLiteral("Structure des acides nucléiques"), &TFormNoir::Button1Click);
    Button4 = button(136, QStringLiteral("&2 - Complémentarité des bases"),
                     QStringLiteral("Complémentarité des bases"), &TFormNoir::Button4Click);
    Button2 = button(184, QStringLiteral("&3 - Transcription (commencer par le brin codant)"),
                     QStringLiteral("Transcription de l'ADN"), &TFormNoir::Button2Click);
    Button5 = button(232, QStringLiteral("3&' - Transcription (commencer par le brin transcrit)"),
                     QStringLiteral("Transcription de l'ADN"), &TFormNoir::Button5Click);
    Button3 = button(280, QStringLiteral("&4 - Traduction"), QStringLiteral("Traduction de l'ARN"),
                     &TFormNoir::Button3Click);
    ButtonQ = button(344, QStringLiteral("&Quitter"), QStringLiteral("Quitter ce programme"),
                     &TFormNoir::ButtonQClick);

    // This order is not the one from top to bottom: Down on the first button goes to Button2, the
    // third one on the panel, and Button4 comes only after ButtonQ. Both keyPressEvent and
    // eventFilter look buttons up here, so a button left out gets neither plain letter nor arrow
    // keys.
    tabOrder_ = {Button1, Button2, Button3, ButtonQ, Button4, Button5};
    for (int i = 0; i + 1 < tabOrder_.size(); ++i)
        QWidget::setTabOrder(tabOrder_[i], tabOrder_[i + 1]);
    Button1->setFocus();

    nommerPourLecteurs();
    FormCreate();
}

void TFormNoir::nommerPourLecteurs()
{
    for (ui::Image* icon : {Image1, Image2})
        icon->setAccessibleName(QStringLiteral("Icône du programme"));
    Image3->setAccessibleName(QStringLiteral("Fond du menu principal"));
    client()->setAccessibleName(QStringLiteral("Menu principal"));
    // This text repeats in words what DrawBackground paints and what the buttons offer, so it has
    // to change along with them.
    client()->setAccessibleDescription(QStringLiteral(
        "Menu principal sur fond bleu marine : des éventails de lignes noires dans les quatre coins et deux "
        "doubles hélices stylisées, vertes au-dessus du menu et olive au-dessous. Au centre, le titre "
        "« Transcription et traduction de l'ADN », l'icône du programme deux fois et six boutons : "
        "structure des acides nucléiques, complémentarité des bases, transcription en commençant par le brin "
        "codant ou par le brin transcrit, traduction, quitter."));
}

// Needs Image3 and Panel1, so the constructor calls it last. The client area is resized first
// because the lines after it read ClientWidth and ClientHeight.
void TFormNoir::FormCreate()
{
    ARNmTransmis.clear();
    arnmNouveau_ = false;
    SetClientSize(ui::Screen::Width(), ui::Screen::Height());
    Image3->setGeometry(0, 0, ClientWidth(), ClientHeight());
    move(0, 0);
    // On a 1920 by 1080 client area, the 377 by 393 panel lands at (771, 343).
    Panel1->move((ClientWidth() - Panel1->width()) / 2, (ClientHeight() - Panel1->height()) / 2);
}

void TFormNoir::FormActivate()
{
    // The geometry is copied into the drawing function, so moving the panel or resizing the image
    // later does not affect the waves until the next activation.
    noir::BackgroundGeometry g;
    g.width = Image3->width();
    g.height = Image3->height();
    g.screenHeight = ui::Screen::Height();
    g.panelTop = Panel1->y();
    g.panelHeight = Panel1->height();
    Image3->SetDrawing([g](ui::Canvas& canvas) { noir::DrawBackground(canvas, g, ui::clNavy); });
}

void TFormNoir::Button1Click()
{
    // The panel stays hidden for as long as the modal window is open, leaving only the background
    // behind it.
    Panel1->hide();
    FormStruct->Tab->SetPageIndex(0);
    FormStruct->ShowModal();
    Panel1->show();
}

void TFormNoir::Button4Click()
{
    Panel1->hide();
    FormCompl->ShowModal();
    Panel1->show();
}

void TFormNoir::transcription(int tag)
{
    // The tag has to be set before ShowModal, which returns only after the window closes. It is 1
    // when starting from the coding strand and 0 when starting from the transcribed one.
    FormTrans->Tag = tag;
    FormTrans->ShowModal();
    // Whatever the hand-off field holds, even nothing, replaces the last mRNA.
    ARNmTransmis = FormTrans->Edit1->Text();
    // A new mRNA goes to the translation window at its next opening, over
    // whatever that window held: it is the newest.
    arnmNouveau_ = !ARNmTransmis.isEmpty();
}

void TFormNoir::Button2Click() { transcription(1); }
void TFormNoir::Button5Click() { transcription(0); }

void TFormNoir::Button3Click()
{
    // A fresh mRNA is handed over whatever the window holds. Otherwise the last one only fills an
    // empty field, so a sequence typed or edited there survives reopening.
    if (arnmNouveau_)
        FormTrad->RecevoirARNm(ARNmTransmis);
    else if (FormTrad->EditSeq->Text().isEmpty())
        FormTrad->EditSeq->SetText(ARNmTransmis);
    // Each mRNA is forced in once; without this, every opening would overwrite the user's edits.
    arnmNouveau_ = false;
    FormTrad->ShowModal();
}

void TFormNoir::ButtonQClick() { Close(); }

void TFormNoir::keyPressEvent(QKeyEvent* e)
{
    // Each button's access letter (the character after "&" in its text) also
    // works as a plain key, as with Alt.
    const QString typed = e->text().toUpper();
    // Shift and Alt are let through, while Ctrl and Meta combinations are left to the base class.
    // The size test drops keys that give no text, and letters whose capital form is longer, such
    // as "ß", which becomes "SS".
    if (!(e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && typed.size() == 1) {
        for (ui::Button* b : tabOrder_) {
            const QString text = b->text();
            const qsizetype amp = text.indexOf(QLatin1Char('&'));
            // For "3&' - Transcription" the ampersand is at index 1, so the key is the apostrophe;
            // the digit 3 belongs to Button2. The first match in tab order wins.
            if (amp >= 0 && amp + 1 < text.size() && text[amp + 1].toUpper() == typed[0]) {
                b->click();
                return;
            }
        }
    }
    ui::Form::keyPressEvent(e);
}

bool TFormNoir::eventFilter(QObject* watched, QEvent* e)
{
    // The arrow keys move the focus along the tab order: Down and Right
    // forward, Up and Left backwards, going round at the ends.
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int i = tabOrder_.indexOf(static_cast<ui::Button*>(watched));
        // An object outside the list gives -1, and its keys go on to the base class, as do arrows
        // pressed with a modifier.
        if (i >= 0 && ke->modifiers() == Qt::NoModifier) {
            const int n = int(tabOrder_.size());
            int step = 0;
            if (ke->key() == Qt::Key_Down || ke->key() == Qt::Key_Right)
                step = 1;
            else if (ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Left)
                step = -1;
            if (step != 0) {
                // Adding n keeps the left operand of % from going negative. With six buttons, Up
                // on the first gives (0 - 1 + 6) % 6 = 5, the last, and Down on the last gives 12
                // % 6 = 0.
                tabOrder_[(i + step + n) % n]->setFocus(Qt::TabFocusReason);
                // Stops the event here, otherwise the button would also apply its own arrow key
                // handling and move the focus again.
                return true;
            }
        }
    }
    return ui::Form::eventFilter(watched, e);
}
