#include "structure/ustruct.h"
#include "common/credits.h"
#include "structure/pictures.h"

#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>

TFormStruct* FormStruct = nullptr;

namespace {

ui::FormSpec structSpec()
{
    return {.caption = QStringLiteral("Structure des acides nucléiques"),
            .client = QSize(625, 465),
            .colour = ui::clWhite,
            .fontPixels = 11};
}

qreal screenRatio()
{
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

}  // namespace

// ------------------------------------------------------------------ frames

const QImage& TFrameList::frame(int index)
{
    QImage& f = frames_[index];
    if (f.isNull())
        f = structpics::renderFrame(index, ratio_);
    return f;
}

void TFrameList::GetBitmap(int index, QImage& bitmap)
{
    const QSize logical = structpics::kFrameSize;
    bitmap = QImage(logical * ratio_, QImage::Format_ARGB32_Premultiplied);
    bitmap.setDevicePixelRatio(ratio_);
    bitmap.fill(Qt::white);
    QPainter p(&bitmap);
    p.drawImage(QPoint(0, 0), frame(index));
}

// ------------------------------------------------------------------ window

TFormStruct::TFormStruct() : ui::Form(structSpec()), ImageList1(screenRatio())
{
    Quitter1 = new ui::MenuItem(this, QStringLiteral("&Quitter (retour au menu principal)"));
    Quitter1->setOnClick([this] { Quitter1Click(); });
    Quitter1->SetShortCut(QKeySequence(Qt::Key_Escape));
    Quitter1->SetIcon(ui::glyphFromSvg(QStringLiteral(":/glyphs/door.svg")).icon());
    // Blank: only keeps the author's name away from the command.
    Espace1 = new ui::MenuItem(this, QStringLiteral("          "));
    Espace1->SetEnabled(false);
    Auteur1 = new ui::MenuItem(this, common::AuthorCredit());

    Tab = new ui::TabbedNotebook(client(), 0, 0, 625, 465);
    QWidget* page0 = Tab->addPage(QStringLiteral("Structure d'un nucléotide"));
    QWidget* page1 = Tab->addPage(QStringLiteral("La double hélice d'ADN"));
    QWidget* page2 = Tab->addPage(QStringLiteral("Complémentarité des bases"));
    for (QWidget* page : {page0, page1, page2}) {
        QPalette pal = page->palette();
        pal.setColor(QPalette::Window, ui::clWhite);
        page->setPalette(pal);
    }

    Image1 = new ui::Image(page0, 0, 0, 532, 307);
    Shape2 = new ui::Shape(page0, 0, 232, 41, 81);
    Shape2->setToolTip(QStringLiteral("Cliquer pour étudier la structure en double hélice"));
    Shape2->onMouseDown = [this](Qt::MouseButton b) { Shape2MouseDown(b); };

    Image2 = new ui::Image(page1, 8, 0, 479, 435);
    Shape1 = new ui::Shape(page1, 152, 56, 89, 33);
    Shape1->setToolTip(QStringLiteral("Cliquer pour étudier la structure d'un nucléotide"));
    Shape1->onMouseDown = [this](Qt::MouseButton b) { Shape1MouseDown(b); };

    Image3 = new ui::Image(page2, 0, 0, 388, 282);
    Image4 = new ui::Image(page2, 392, 168, 177, 117);
    Image5 = new ui::Image(page2, 48, 288, 280, 135);
    Image5->setCursor(Qt::CrossCursor);
    ImageT = new ui::Image(page2, 0, 0, 280, 135);
    ImageT->hide();

    QObject::connect(Tab, &QTabWidget::currentChanged, this, [this](int page) {
        if (isVisible())
            ensurePictures(page);
    });

    // Runs from start-up to the end, shown or not, so Image5 already holds a
    // frame when the window opens.
    Timer1 = new QTimer(this);
    Timer1->setInterval(80);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

void TFormStruct::ensurePictures(int page)
{
    using structpics::Picture;
    const qreal ratio = screenRatio();
    auto draw = [ratio](ui::Image* image, Picture which) {
        if (image->Picture().isNull())
            image->SetPicture(structpics::renderPicture(which, ratio));
    };
    switch (page) {
    case 0: draw(Image1, Picture::Nucleotide); break;
    case 1: draw(Image2, Picture::Helix); break;
    case 2:
        draw(Image3, Picture::Pairs);
        draw(Image4, Picture::Table);
        break;
    default: break;
    }
}

void TFormStruct::FormShow() { ensurePictures(Tab->PageIndex()); }

void TFormStruct::FormActivate() { NumeroImage = 0; }

void TFormStruct::Quitter1Click() { Close(); }

void TFormStruct::Shape1MouseDown(Qt::MouseButton) { Tab->SetPageIndex(0); }

void TFormStruct::Shape2MouseDown(Qt::MouseButton) { Tab->SetPageIndex(1); }

void TFormStruct::Timer1Timer()
{
    NumeroImage = NumeroImage + 1;
    if (NumeroImage > 11)
        NumeroImage = 0;
    ImageT->Clear();
    QImage bitmap;
    ImageList1.GetBitmap(NumeroImage, bitmap);
    ImageT->SetPicture(bitmap);
    Image5->SetPicture(ImageT->Picture());
    ImageT->Clear();
}
