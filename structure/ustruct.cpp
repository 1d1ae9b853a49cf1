// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/ustruct.h"
#include "common/credits.h"
#include "structure/pictures.h"
#include "platform/accessibility/accessibility.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QTabBar>
#include <QTimer>

// Builds the viewer window and keeps it running: still pictures are rendered when their page is
// first seen, and one timer steps the turning pair. The constructor creates the widgets, wires the
// page changes and starts the timer last. While the window is visible, a page change makes Tab's
// currentChanged signal draw the page's pictures, renew the spoken description and announce it, in
// the order the slots were connected. NumeroImage is the state shared by the timer, showFrame and
// FormActivate; it picks the frame that showFrame fetches from ImageList1.
TFormStruct* FormStruct = nullptr;

namespace {

// The client area is the same 625 x 465 as the notebook built in the constructor, so the two sizes
// must change together.
ui::FormSpec structSpec()
{
    return {.caption = QStringLiteral("Structure des acides nucléiques"),
            .client = QSize(625, 465),
            .colour = ui::clWhite,
            .fontPixels = 11};
}

qreal screenRatio()
{
    // Without an application object the ratio is 1.0. Qt reports the highest ratio among the
    // screens here, so with mixed screens the pictures are rendered for the sharpest one.
    return qApp ? qApp->devicePixelRatio() : 1.0;
}

// What each page shows, in words, for screen readers.
QString descriptionPage(int page)
{
    // The accessibility test compares the text before the first colon of each description, so
    // rewording that part means changing the test as well. An index outside 0 to 2 gives an empty
    // string.
    switch (page) {
    case 0:
        return QStringLiteral(
            "Page 1 sur 3, « Structure d'un nucléotide » : exemple de la désoxyadénosine monophosphate (dAMP), modèle en "
            "bâtonnets avec trois cadres : en bleu une base azotée (ici l'adénine), en rouge un sucre (ici le "
            "désoxyribose), en orange un groupement phosphate. En bas à gauche, une petite double hélice : un "
            "clic dessus montre la page « La double hélice d'ADN ».");
    case 1:
        return QStringLiteral(
            "Page 2 sur 3, « La double hélice d'ADN » : modèle en bâtonnets d'une double hélice d'ADN, avec un "
            "nucléotide encadré en haut (un clic dessus montre la page « Structure d'un nucléotide »), le petit "
            "sillon, le grand sillon et un brin d'ADN.");
    case 2:
        return QStringLiteral(
            "Page 3 sur 3, « Complémentarité des bases » : deux paires de nucléotides face à face par leurs "
            "bases, A avec T (deux liaisons hydrogène en pointillés rouges ; T ou U dans le cas de l'ARN) et C "
            "avec G (trois liaisons hydrogène). Un tableau des bases et de leurs nucléosides dans l'ADN : "
            "adénine, désoxyadénosine ; thymine, thymidine ; cytosine, désoxycytidine ; guanine, "
            "désoxyguanosine. Une animation montre une "
            "paire de nucléotides, dAMP et TMP, qui tourne sur elle-même.");
    default:
        return {};
    }
}

}  // namespace

// ------------------------------------------------------------------ frames

const QImage& TFrameList::frame(int index)
{
    // The index is not checked: it must lie in 0 to 11. The reference leads into the cache, so it
    // lives as long as the list, and a null image marks a frame not rendered yet.
    QImage& f = frames_[index];
    if (f.isNull())
        f = structpics::renderFrame(index, ratio_);
    return f;
}

void TFrameList::GetBitmap(int index, QImage& bitmap)
{
    const QSize logical = structpics::kFrameSize;
    // The buffer is in device pixels, rounded by QSize: at ratio 1.25, 280 x 135 becomes 350 x
    // 169.
    bitmap = QImage(logical * ratio_, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that drawing at (0, 0) uses logical pixels and the frame is
    // not scaled twice.
    bitmap.setDevicePixelRatio(ratio_);
    // A new QImage holds undefined pixels, and the frame's transparent background would let them
    // show through.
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
    // Same rectangle as kSmallHelixInNucleotide, since Image1 sits at (0, 0). The shape is created
    // after the image so that it lies on top and gets the clicks.
    Shape2 = new ui::Shape(page0, 0, 232, 41, 81);
    Shape2->setToolTip(QStringLiteral("Cliquer pour étudier la structure en double hélice"));
    Shape2->onMouseDown = [this](Qt::MouseButton b) { Shape2MouseDown(b); };

    Image2 = new ui::Image(page1, 8, 0, 479, 435);
    // kBoxedNucleotideInHelix moved by Image2's position: 144 + 8 = 152 across, 56 + 0 = 56 down.
    // Moving Image2 means moving this too.
    Shape1 = new ui::Shape(page1, 152, 56, 89, 33);
    Shape1->setToolTip(QStringLiteral("Cliquer pour étudier la structure d'un nucléotide"));
    Shape1->onMouseDown = [this](Qt::MouseButton b) { Shape1MouseDown(b); };

    Image3 = new ui::Image(page2, 0, 0, 388, 282);
    Image4 = new ui::Image(page2, 392, 168, 177, 117);
    Image5 = new ui::Image(page2, 48, 288, 280, 135);
    Image5->setCursor(Qt::CrossCursor);
    ImageT = new ui::Image(page2, 0, 0, 280, 135);
    ImageT->hide();

    // Connected after the pages are added, so building them draws nothing. A page chosen while the
    // window is hidden is left to FormShow.
    QObject::connect(Tab, &QTabWidget::currentChanged, this, [this](int page) {
        if (isVisible())
            ensurePictures(page);
    });
    // Needs the notebook, images and shapes above to exist already.
    pourLecteursEtClavier();

    // Runs from start-up to the end, shown or not: the pair turns on while
    // the window is closed, and the window opens on the frame it reached.
    Timer1 = new QTimer(this);
    // Twelve frames at 80 ms make one full turn in about 0.96 s.
    Timer1->setInterval(80);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    Timer1->start();
}

void TFormStruct::ensurePictures(int page)
{
    using structpics::Picture;
    const qreal ratio = screenRatio();
    auto draw = [ratio](ui::Image* image, Picture which) {
        // An image that already has a picture is kept, so coming back to a page costs nothing; the
        // ratio used is the one at the first drawing.
        if (image->Picture().isNull())
            image->SetPicture(structpics::renderPicture(which, ratio));
    };
    switch (page) {
    case 0: draw(Image1, Picture::Nucleotide); break;
    case 1: draw(Image2, Picture::Helix); break;
    // Image5 is left out because showFrame fills it.
    case 2:
        draw(Image3, Picture::Pairs);
        draw(Image4, Picture::Table);
        break;
    default: break;
    }
}

void TFormStruct::pourLecteursEtClavier()
{
    Image1->setAccessibleName(QStringLiteral("Structure d'un nucléotide"));
    Shape2->setAccessibleName(QStringLiteral("Petite double hélice"));
    Image2->setAccessibleName(QStringLiteral("La double hélice d'ADN"));
    Shape1->setAccessibleName(QStringLiteral("Nucléotide encadré"));
    Image3->setAccessibleName(QStringLiteral("Complémentarité des bases : paires A-T et C-G"));
    Image4->setAccessibleName(QStringLiteral("Tableau des bases et des nucléosides"));
    Image5->setAccessibleName(QStringLiteral("Paire de nucléotides qui tourne sur elle-même"));
    client()->setAccessibleName(QStringLiteral("Structure des acides nucléiques"));
    const auto decrire = [this] { client()->setAccessibleDescription(descriptionPage(Tab->PageIndex())); };
    QObject::connect(Tab, &QTabWidget::currentChanged, this, decrire);
    // No signal comes for the page already current, so its description is set by hand once.
    decrire();
    // The tabs take the keyboard (the arrows turn the pages); the page
    // shown is read as it changes.
    Tab->tabBar()->setFocusPolicy(Qt::TabFocus);
    QObject::connect(Tab, &QTabWidget::currentChanged, this, [this](int page) {
        if (isVisible())
            ui::announce(this, descriptionPage(page));
    });

    // The tabs are skipped by Tab, but Ctrl+Tab and Ctrl+Page down turn to
    // the next page, Ctrl+Shift+Tab and Ctrl+Page up to the previous one.
    const auto tourner = [this](int step) {
        // Adding the count keeps the left side of % from going negative: from page 0 with step -1,
        // (0 - 1 + 3) % 3 = 2; from page 2 with step 1, (2 + 1 + 3) % 3 = 0.
        Tab->SetPageIndex((Tab->PageIndex() + step + Tab->count()) % Tab->count());
    };
    // Shift+Tab can arrive as Backtab or as Tab with Shift, so both forms are listed for the
    // previous page.
    const std::pair<QList<QKeySequence>, int> keys[] = {
        {{QKeySequence(Qt::CTRL | Qt::Key_Tab), QKeySequence(Qt::CTRL | Qt::Key_PageDown)}, 1},
        {{QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab),
          QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         -1},
    };
    for (const auto& [sequences, step] : keys) {
        auto* action = new QAction(this);
        action->setShortcuts(sequences);
        action->setShortcutContext(Qt::WindowShortcut);
        // The shortcut works only once the action belongs to a widget of the window.
        addAction(action);
        // The init capture copies step, as the loop's binding is gone by the time the action
        // fires.
        QObject::connect(action, &QAction::triggered, this, [tourner, step = step] { tourner(step); });
    }
}

void TFormStruct::FormShow()
{
    ensurePictures(Tab->PageIndex());
    // The closed window's ticks only counted the frames; the one they reached
    // is drawn now, before the window's first paint.
    showFrame();
}

void TFormStruct::FormActivate()
{
    // The next tick adds one before drawing, so the animation goes on from frame 1.
    NumeroImage = 0;
    Tab->tabBar()->setFocus();
}

void TFormStruct::Quitter1Click() { Close(); }

void TFormStruct::Shape1MouseDown(Qt::MouseButton)
{
    // Read before the page turns: hiding the page takes the focus away from the shape, and the
    // test would then fail.
    const bool keys = Shape1->hasFocus();
    Tab->SetPageIndex(0);
    // Used from the keyboard, the hot spot leaves the keyboard on the tab of
    // the page it shows.
    if (keys)
        Tab->tabBar()->setFocus();
}

void TFormStruct::Shape2MouseDown(Qt::MouseButton)
{
    // Read first for the same reason as in Shape1MouseDown.
    const bool keys = Shape2->hasFocus();
    Tab->SetPageIndex(1);
    if (keys)
        Tab->tabBar()->setFocus();
}

void TFormStruct::Timer1Timer()
{
    NumeroImage = NumeroImage + 1;
    // Keeps the index within the frame list: 11 becomes 12, then 0.
    if (NumeroImage > 11)
        NumeroImage = 0;
    // Nobody sees a closed window's frames: none is drawn for it.
    if (isVisible())
        showFrame();
}

void TFormStruct::showFrame()
{
    ImageT->Clear();
    QImage bitmap;
    ImageList1.GetBitmap(NumeroImage, bitmap);
    ImageT->SetPicture(bitmap);
    // Has to come before the last Clear, which empties the scratch picture.
    Image5->SetPicture(ImageT->Picture());
    ImageT->Clear();
}
