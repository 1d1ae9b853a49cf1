// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/ucode.h"
#include "translation/Utrad.h"
#include "translation/codetable.h"
#include "translation/description.h"
#include "translation/tradpictures.h"

#include <QApplication>

// Builds the genetic code window around one still picture. The constructor lays out an empty
// image, a button and a menu item; the picture itself waits for the first showing. Button and menu
// item share one handler, which closes the form.
TFormCode* FormCode = nullptr;

namespace {

ui::FormSpec codeSpec()
{
    // The client height leaves room for the 315-pixel picture and the button under it, which spans
    // 320 to 345 of the 349 rows.
    return {.caption = QStringLiteral("Code génétique : correspondance codon <-> acide aminé"),
            .client = QSize(400, 349),
            .colour = ui::clWhite,
            .frame = ui::Frame::Dialog,
            .stayOnTop = true};
}

} // namespace

TFormCode::TFormCode() : ui::Form(codeSpec())
{
    QWidget* c = client();
    Image1 = new ui::Image(c, 0, 0, 400, 315);
    Button1 = new ui::Button(c, 125, 320, 151, 25, QStringLiteral("&Fermer cette fenêtre"));
    Button1->setCursor(Qt::UpArrowCursor);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Quitter1Click(); });

    Quitter1 = new ui::MenuItem(this, QStringLiteral("&Quitter"));
    Quitter1->setOnClick([this] { Quitter1Click(); });
    Quitter1->SetIcon(ui::glyphFromSvg(QStringLiteral(":/glyphs/door.svg")).icon());
    Quitter1->SetShortCut(QKeySequence(Qt::Key_Escape));

    Image1->setAccessibleName(QStringLiteral("Tableau du code génétique"));
    Image1->setAccessibleDescription(trad::DescriptionCodeGenetique());
}

void TFormCode::FormShow()
{
    // Drawn once, when first shown.
    if (Image1->Picture().isNull())
        Image1->SetPicture(trad::imageCodeGenetique(trad::pictureRatio(qApp->devicePixelRatio())));
    // Outside the test above, so the button takes the focus at every showing, not just the first.
    Button1->setFocus();
}

void TFormCode::Quitter1Click() { Close(); }

void TFormCode::FormClose()
{
    // The translation window underneath is drawn again at once.
    if (FormTrad)
        FormTrad->Repaint();
}
