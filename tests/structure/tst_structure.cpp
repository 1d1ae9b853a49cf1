// SPDX-License-Identifier: GPL-3.0-or-later
// The structure viewer: pages, hot spots, closing, pictures and the turning
// pair's animation.
#include "support/contrast.h"
#include "support/inkmask.h"
#include "common/molecule.h"
#include "shell/startup.h"
#include "structure/pictures.h"
#include "structure/ustruct.h"

#include "support/modalhelper.h"
#include "platform/system/screen.h"
#include "support/keyboard.h"
#include "support/textrecorder.h"

#include <QStyle>
#include <QTabBar>

#include <QAction>
#include <QMenuBar>
#include <QTimer>
#include <QtTest>

using namespace ui;

namespace {

// Pixels of a frame that the molecules cover (its mask).
QList<bool> mask(const QImage& frame)
{
    QList<bool> out;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x)
            out << (qAlpha(frame.pixel(x, y)) > 128);
    return out;
}

// Rows of a frame that hold covered pixels.
int coveredHeight(const QImage& frame)
{
    return inkHeight(frame, [](QRgb c) { return qAlpha(c) > 128; }, frame.width() / 3, frame.width() * 2 / 3);
}

const structpics::PlacedAtom* findAtom(const QList<structpics::PlacedAtom>& atoms,
                                       const QString& name, int strand = -1, int residue = -1)
{
    for (const structpics::PlacedAtom& a : atoms)
        if (a.name == name && (strand < 0 || a.strand == strand)
            && (residue < 0 || a.residue == residue))
            return &a;
    return nullptr;
}

QColor pixelAt(const QImage& img, QPointF logical)
{
    return img.pixelColor((logical * img.devicePixelRatio()).toPoint());
}

bool nearColour(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Pixels within `radius` logical pixels of `at` that pass `test`.
template <class Test>
int countNear(const QImage& img, QPointF at, qreal radius, Test test)
{
    const qreal dpr = img.devicePixelRatio();
    const int r = int(std::ceil(radius * dpr));
    const QPoint c = (at * dpr).toPoint();
    int n = 0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (img.rect().contains(p) && dx * dx + dy * dy <= r * r)
                n += test(img.pixelColor(p));
        }
    return n;
}

double angleAt(QPointF a, QPointF corner, QPointF b)
{
    const QPointF u = a - corner, v = b - corner;
    return qRadiansToDegrees(std::acos(std::clamp(
        QPointF::dotProduct(u, v) / std::hypot(u.x(), u.y()) / std::hypot(v.x(), v.y()), -1.0,
        1.0)));
}

}  // namespace

class TestStructure : public QObject {
    Q_OBJECT

    // Opens the viewer on `page`, runs `inside` while it is the modal
    // window, then closes it if `inside` did not.  False if it never opened.
    bool openOn(int page, const std::function<void()>& inside)
    {
        bool opened = false;
        ModalDriver driver;
        driver.then([&](QWidget* w) {
            if (w != FormStruct)
                return false;
            opened = true;
            inside();
            if (FormStruct->isVisible())
                FormStruct->Close();
            return true;
        });
        FormStruct->Tab->SetPageIndex(page);
        FormStruct->ShowModal();
        return opened;
    }

private slots:
    void initTestCase();
    void timerRunsFromStartUp();
    void framesAfterOpening();
    void openingShowsTheCallersPage_data();
    void openingShowsTheCallersPage();
    void hotSpotsSwitchPages_data();
    void hotSpotsSwitchPages();
    void closing_data();
    void closing();
    void menuAndWindow();
    void tabsShowTheirWholeCaptions();
    void picturesHaveTheirSizes_data();
    void picturesHaveTheirSizes();
    void halfTurnIsUpsideDown();
    void hotSpotsLieOverTheirDrawings();
    void nucleotideBoxesHoldOnePartEach();
    void sugarCarbonsAreNumbered();
    void carbonCornersShow_data();
    void carbonCornersShow();
    void smallHelixIsRightHanded();
    void boxedNucleotideIsWhole();
    void grooveArrowsEndInTheGrooves();
    void helixReadsOnWhite();
    void basePairsAreLettered();
    void basePairsKeepClearOfTheEdges();
    void basePairsDrawTheirHydrogens();
    void basePairsLetterEveryAtom();
    void basePairsLettersAsTallAsTheNucleotides();
    void basePairsFillTheirPicture();
    void picturesWriteTheirTexts_data();
    void picturesWriteTheirTexts();
};

void TestStructure::initTestCase()
{
    Screen::overrideSize(1024, 768);
    shell::CreateApplicationForms();
    QVERIFY(FormStruct);
}

void TestStructure::timerRunsFromStartUp()
{
    QVERIFY(FormStruct->Timer1->isActive());
    QCOMPARE(FormStruct->Timer1->interval(), 80);
    // While the window is still closed, the ticks go on turning the pair,
    // but draw nothing for a window nobody sees.
    QVERIFY(!FormStruct->isVisible());
    const int before = FormStruct->NumeroImage;
    QTRY_VERIFY_WITH_TIMEOUT(FormStruct->NumeroImage != before, 2000);
    QVERIFY(FormStruct->Image5->Picture().isNull());
    // The remaining tests drive the ticks themselves.
    FormStruct->Timer1->stop();
    // Opened, the window already holds the frame the ticks reached, drawn
    // as a tick draws it (white where no molecule is).
    FormStruct->NumeroImage = 4;
    QImage atOpening;
    QVERIFY(openOn(2, [&] { atOpening = FormStruct->Image5->Picture(); }));
    QImage expected;
    TFrameList(qApp->devicePixelRatio()).GetBitmap(4, expected);
    QCOMPARE(atOpening, expected);
}

void TestStructure::framesAfterOpening()
{
    FormStruct->NumeroImage = 7;  // wherever the ticks before left it
    int atOpening = -1;
    QList<int> shown;
    QMap<int, QImage> pictures;  // what Image5 showed, by frame number
    bool scratchCleared = true;
    QVERIFY(openOn(2, [&] {
        atOpening = FormStruct->NumeroImage;
        for (int tick = 0; tick < 13; ++tick) {
            FormStruct->Timer1Timer();
            shown << FormStruct->NumeroImage;
            pictures[FormStruct->NumeroImage] = FormStruct->Image5->Picture();
            scratchCleared = scratchCleared && FormStruct->ImageT->Picture().isNull();
        }
    }));
    QCOMPARE(atOpening, 0);
    QCOMPARE(shown, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1}));
    QVERIFY(scratchCleared);
    QVERIFY(FormStruct->ImageT->isHidden());
    // The shown frame is white where no molecule is, and its size is 280 x 135.
    const QImage& img = FormStruct->Image5->Picture();
    QCOMPARE(img.deviceIndependentSize().toSize(), QSize(280, 135));
    QCOMPARE(img.pixelColor(0, 0), QColor(Qt::white));

    // What Image5 shows turns by 30 degrees a tick about the horizontal
    // axis: half a turn later, each frame is its mirror image top to bottom;
    // edge-on (frames 3 and 9) the pair is at its thinnest.
    auto ink = [](const QImage& frame) {
        QList<bool> out;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                out << (qGray(frame.pixel(x, y)) < 235);
        return out;
    };
    auto height = [](const QImage& frame) {
        return inkHeight(frame, [](QRgb c) { return qGray(c) < 235; }, frame.width() / 3, frame.width() * 2 / 3);
    };
    for (int k = 0; k < 6; ++k) {
        const double mirrored = overlap(ink(pictures[k].mirrored(false, true)), ink(pictures[k + 6]));
        QVERIFY2(mirrored > 0.8, qPrintable(QString("frames %1 and %2: %3").arg(k).arg(k + 6).arg(mirrored)));
        const double next = overlap(ink(pictures[k]), ink(pictures[k + 1]));
        QVERIFY2(next < 0.95, qPrintable(QString("frames %1 and %2 alike: %3").arg(k).arg(k + 1).arg(next)));
    }
    for (int k = 0; k < 12; ++k)
        if (k != 3 && k != 9)
            QVERIFY2(height(pictures[3]) < height(pictures[k]) && height(pictures[9]) < height(pictures[k]),
                     qPrintable(QString("frame %1: %2 rows, edge-on %3 and %4")
                                    .arg(k).arg(height(pictures[k])).arg(height(pictures[3])).arg(height(pictures[9]))));
}

void TestStructure::openingShowsTheCallersPage_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("page");
    QTest::newRow("main menu after the pairing page") << 2 << 0;
    QTest::newRow("translation window after the helix") << 1 << 2;
    QTest::newRow("pairing page again") << 2 << 2;
}

void TestStructure::openingShowsTheCallersPage()
{
    QFETCH(int, before);
    QFETCH(int, page);
    QVERIFY(openOn(before, [] {}));
    int seen = -1;
    QVERIFY(openOn(page, [&] { seen = FormStruct->Tab->PageIndex(); }));
    QCOMPARE(seen, page);
}

void TestStructure::hotSpotsSwitchPages_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left button") << int(Qt::LeftButton);
    QTest::newRow("right button") << int(Qt::RightButton);
    QTest::newRow("middle button") << int(Qt::MiddleButton);
}

void TestStructure::hotSpotsSwitchPages()
{
    QFETCH(int, button);
    const auto b = Qt::MouseButton(button);
    int afterShape2 = -1, afterShape1 = -1;
    // The clicks reach the window where the pupil's would: whatever lies
    // on top there takes them, so a hot spot under its picture fails.
    auto click = [&](QWidget* spot, QPoint at) {
        const QPoint inWindow = spot->mapTo(FormStruct, at);
        QTest::mousePress(FormStruct->windowHandle(), b, {}, inWindow);
        const int page = FormStruct->Tab->PageIndex();
        QTest::mouseRelease(FormStruct->windowHandle(), b, {}, inWindow);
        return page;
    };
    QVERIFY(openOn(0, [&] {
        afterShape2 = click(FormStruct->Shape2, FormStruct->Shape2->rect().center());
        afterShape1 = click(FormStruct->Shape1, QPoint(2, 2));
    }));
    QCOMPARE(afterShape2, 1);
    QCOMPARE(afterShape1, 0);
}

void TestStructure::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Esc") << "esc" << true;
    QTest::newRow("menu item Quitter") << "quitter" << true;
    QTest::newRow("author item does nothing") << "auteur" << false;
    QTest::newRow("a letter does nothing") << "letter" << false;
}

void TestStructure::closing()
{
    QFETCH(QString, how);
    QFETCH(bool, closes);
    bool stillOpen = false;
    QVERIFY(openOn(1, [&] {
        if (how == "esc")
            QTest::keyClick(whenActive(FormStruct), Qt::Key_Escape);
        else if (how == "quitter")
            FormStruct->Quitter1->displayAction()->trigger();
        else if (how == "auteur")
            FormStruct->Auteur1->displayAction()->trigger();
        else
            QTest::keyClick(whenActive(FormStruct), Qt::Key_Q);
        QTest::qWait(10);
        stillOpen = FormStruct->isVisible();
    }));
    // Back in the opener, the viewer is hidden, not destroyed.
    QCOMPARE(stillOpen, !closes);
    QVERIFY(!FormStruct->isVisible());
    QVERIFY(!FormStruct->InModal());
}

// Shown as the pupil opens it, each tab is wide enough for its whole caption.
void TestStructure::tabsShowTheirWholeCaptions()
{
    QTabBar* tabs = FormStruct->Tab->tabBar();
    // The caption and the room the style keeps on either side of it.
    const int margins = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
    QList<int> short_;
    QVERIFY(openOn(0, [&] {
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabRect(i).width() < tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) + margins)
                short_ << i;
    }));
    QVERIFY2(short_.isEmpty(), qPrintable(QStringLiteral("tab %1 is narrower than its caption").arg(short_.value(0))));
}

void TestStructure::menuAndWindow()
{
    QCOMPARE(FormStruct->Caption(), QStringLiteral("Structure des acides nucléiques"));
    QCOMPARE(FormStruct->ClientWidth(), 625);
    QCOMPARE(FormStruct->ClientHeight(), 465);
    QVERIFY(FormStruct->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(FormStruct->Quitter1->Caption(), QStringLiteral("&Quitter (retour au menu principal)"));
    QCOMPARE(FormStruct->Quitter1->ShortCut(), QKeySequence(Qt::Key_Escape));
    QVERIFY(!FormStruct->Quitter1->displayAction()->icon().isNull());
    QVERIFY(FormStruct->Espace1->Caption().trimmed().isEmpty());
    const QList<QAction*> bar = FormStruct->menuBar()->actions();
    QCOMPARE(bar.size(), 3);
    QCOMPARE(bar[0], FormStruct->Quitter1->displayAction());
    QCOMPARE(bar[2], FormStruct->Auteur1->displayAction());

    QCOMPARE(FormStruct->Tab->geometry(), QRect(0, 0, 625, 465));
    QCOMPARE(FormStruct->Tab->count(), 3);
    QCOMPARE(FormStruct->Tab->tabText(0), QStringLiteral("Structure d'un nucléotide"));
    QCOMPARE(FormStruct->Tab->tabText(1), QStringLiteral("La double hélice d'ADN"));
    QCOMPARE(FormStruct->Tab->tabText(2), QStringLiteral("Complémentarité des bases"));
    QCOMPARE(FormStruct->Tab->cursor().shape(), Qt::UpArrowCursor);

    QCOMPARE(FormStruct->Shape2->toolTip(),
             QStringLiteral("Cliquer pour étudier la structure en double hélice"));
    QCOMPARE(FormStruct->Shape1->toolTip(),
             QStringLiteral("Cliquer pour étudier la structure d'un nucléotide"));
    QCOMPARE(FormStruct->Shape1->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(FormStruct->Shape2->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(FormStruct->Image5->cursor().shape(), Qt::CrossCursor);
    // Each hot spot lies over what it stands for in its picture: the small
    // helix of the nucleotide, the boxed nucleotide of the helix (whose
    // picture sits 8 pixels right).
    QCOMPARE(FormStruct->Shape2->geometry(), structpics::kSmallHelixInNucleotide);
    QCOMPARE(FormStruct->Shape1->geometry(),
             structpics::kBoxedNucleotideInHelix.translated(FormStruct->Image2->pos()));
}

void TestStructure::picturesHaveTheirSizes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("page");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("framed");  // the table is ruled up to its edges
    QTest::newRow("Image1") << "Image1" << 0 << QRect(0, 0, 532, 307) << false;
    QTest::newRow("Image2") << "Image2" << 1 << QRect(8, 0, 479, 435) << false;
    QTest::newRow("Image3") << "Image3" << 2 << QRect(0, 0, 388, 282) << false;
    QTest::newRow("Image4") << "Image4" << 2 << QRect(392, 168, 177, 117) << true;
    QTest::newRow("Image5") << "Image5" << 2 << QRect(48, 288, 280, 135) << false;
}

void TestStructure::picturesHaveTheirSizes()
{
    QFETCH(QString, name);
    QFETCH(int, page);
    QFETCH(QRect, rect);
    QFETCH(bool, framed);
    Image* image = nullptr;
    QImage picture;
    bool onItsPage = false;
    QVERIFY(openOn(page, [&] {
        FormStruct->Timer1Timer();
        const QMap<QString, Image*> images{{"Image1", FormStruct->Image1},
                                           {"Image2", FormStruct->Image2},
                                           {"Image3", FormStruct->Image3},
                                           {"Image4", FormStruct->Image4},
                                           {"Image5", FormStruct->Image5}};
        image = images.value(name);
        picture = image->Picture();
        onItsPage = image->parentWidget() == FormStruct->Tab->widget(page);
    }));
    QVERIFY(onItsPage);
    QCOMPARE(image->geometry(), rect);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.deviceIndependentSize().toSize(), rect.size());
    // The page has room for the whole picture.
    const QWidget* pageWidget = FormStruct->Tab->widget(page);
    QVERIFY2(pageWidget->rect().contains(rect.adjusted(0, 0, -1, -3)),
             qPrintable(QString("page %1 x %2").arg(pageWidget->width()).arg(pageWidget->height())));
    // Pictures are on white, and not blank.
    const QColor corner = picture.pixelColor(picture.width() - 1, picture.height() - 1);
    QCOMPARE(corner == QColor(Qt::white), !framed);
    int inked = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            inked += qGray(picture.pixel(x, y)) < 160;
    QVERIFY2(inked > 100, qPrintable(QString::number(inked)));
}

void TestStructure::halfTurnIsUpsideDown()
{
    TFrameList frames;
    const QImage upright = frames.frame(0);
    const QImage edgeOn = frames.frame(3);
    const QImage upsideDown = frames.frame(6);
    QCOMPARE(upright.deviceIndependentSize().toSize(), QSize(280, 135));
    QVERIFY(frames.isDrawn(0) && !frames.isDrawn(1));  // drawn when asked for
    const double mirrored = overlap(mask(upright.mirrored(false, true)), mask(upsideDown));
    const double same = overlap(mask(upright), mask(upsideDown));
    QVERIFY2(mirrored > 0.85, qPrintable(QString::number(mirrored)));
    QVERIFY2(same < 0.6, qPrintable(QString::number(same)));
    // Edge-on, the middle of the pair (the bases) is a thin band.
    QVERIFY2(coveredHeight(edgeOn) * 2 < coveredHeight(upright),
             qPrintable(QString("%1 vs %2").arg(coveredHeight(edgeOn)).arg(coveredHeight(upright))));
}

void TestStructure::hotSpotsLieOverTheirDrawings()
{
    using structpics::Picture;
    // Pure blue and pure red pixels: the small helix's strands in the
    // nucleotide picture, the box around the nucleotide in the helix picture.
    auto count = [](const QImage& img, const QRect& r, QRgb colour) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom() && y < img.height(); ++y)
            for (int x = r.left(); x <= r.right() && x < img.width(); ++x)
                n += (img.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
        return n;
    };
    const QImage nucleotide = structpics::renderPicture(Picture::Nucleotide, 1.0);
    const QRect helix = structpics::kSmallHelixInNucleotide;
    QVERIFY(count(nucleotide, helix, qRgb(0, 0, 255)) > 40);
    QVERIFY(count(nucleotide, helix, qRgb(255, 0, 0)) > 40);
    // Nothing of the helix outside its hot spot, to its right.
    QCOMPARE(count(nucleotide, QRect(helix.right() + 1, helix.top(), 8, 60), qRgb(255, 0, 0)), 0);

    const QImage dna = structpics::renderPicture(Picture::Helix, 1.0);
    const QRect box = structpics::kBoxedNucleotideInHelix;
    const int onEdges = count(dna, QRect(box.left(), box.top(), box.width(), 3), qRgb(0, 0, 255))
                        + count(dna, QRect(box.left(), box.bottom() - 2, box.width(), 3),
                                qRgb(0, 0, 255));
    QVERIFY2(onEdges > box.width(), qPrintable(QString::number(onEdges)));
}

// Each box frames one part of the nucleotide: all its atoms and none of the
// others; the boxes do not overlap.
void TestStructure::nucleotideBoxesHoldOnePartEach()
{
    const structpics::NucleotideLayout l = structpics::nucleotideLayout();
    const mol::Molecule& m = mol::molecule("dAMP");
    QVERIFY(!l.baseBox.intersects(l.sugarBox));
    QVERIFY(!l.baseBox.intersects(l.phosphateBox));
    QVERIFY(!l.sugarBox.intersects(l.phosphateBox));
    const QRectF boxOf[3] = {l.baseBox, l.sugarBox, l.phosphateBox};
    QCOMPARE(l.atoms.size(), 22 + 5);  // heavy atoms, the hydrogens of N and O
    for (const structpics::PlacedAtom& a : l.atoms) {
        const int part = int(m.partOf(m.indexOf(a.name)));
        for (int k = 0; k < 3; ++k)
            QVERIFY2(boxOf[k].contains(a.at) == (k == part),
                     qPrintable(QStringLiteral("%1 in box %2").arg(a.name).arg(k)));
    }
    // The three atoms where the parts meet, by name.
    QVERIFY(l.baseBox.contains(findAtom(l.atoms, "N9")->at));
    QVERIFY(l.sugarBox.contains(findAtom(l.atoms, "C1'")->at));
    QVERIFY(l.phosphateBox.contains(findAtom(l.atoms, "O5'")->at));
    QVERIFY(l.sugarBox.contains(findAtom(l.atoms, "C5'")->at));
    // Inside the picture, clear of the small helix and its caption.
    const QRectF picture(QPointF(0, 0), QSizeF(structpics::kNucleotideSize));
    for (const QRectF& b : boxOf) {
        QVERIFY(picture.contains(b));
        QVERIFY(!b.intersects(QRectF(structpics::kSmallHelixInNucleotide)));
        QVERIFY(!b.intersects(QRectF(54, 262, 140, 40)));
    }
}

// "base on 1', phosphate on 5', no OH on 2'" can be read: each number sits
// by its own carbon, inside the sugar's box, and is drawn.
void TestStructure::sugarCarbonsAreNumbered()
{
    const structpics::NucleotideLayout l = structpics::nucleotideLayout();
    QCOMPARE(l.primes.size(), 5);
    const QImage img = structpics::renderPicture(structpics::Picture::Nucleotide, 2.0);
    for (int k = 1; k <= 5; ++k) {
        const auto& [label, centre] = l.primes[k - 1];
        QCOMPARE(label, QString::number(k) + QChar(0x2032));
        QVERIFY(l.sugarBox.contains(centre));
        // Nearer its own carbon than any other atom, and not on it.
        const structpics::PlacedAtom* own = findAtom(l.atoms, QStringLiteral("C%1'").arg(k));
        const qreal d = QLineF(centre, own->at).length();
        QVERIFY2(d > 6, qPrintable(label));
        for (const structpics::PlacedAtom& a : l.atoms)
            if (&a != own)
                QVERIFY2(QLineF(centre, a.at).length() > d, qPrintable(label + " by " + a.name));
        // Dark red ink of the number where it is centred.
        const int ink = countNear(img, centre, 5, [](const QColor& c) {
            return c.red() > 120 && c.red() < 215 && c.green() < 60 && c.blue() < 60;
        });
        QVERIFY2(ink > 8, qPrintable(label + ": " + QString::number(ink)));
    }
    // The letters of the atoms that are not carbon: each N and O shows its
    // letter, darker than its sticks.
    for (const structpics::PlacedAtom& a : l.atoms) {
        if (a.element != QLatin1String("N") && a.element != QLatin1String("O"))
            continue;
        const int letter = countNear(img, a.at, 5, [&](const QColor& c) {
            return a.element == QLatin1String("N") ? c.blue() > 110 && c.blue() < 200 && c.red() < 40
                                                   : c.red() > 110 && c.red() < 200 && c.blue() < 40
                                                         && c.green() < 40;
        });
        QVERIFY2(letter > 8, qPrintable(a.name));
    }
}

void TestStructure::carbonCornersShow_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("molecule");  // "" for any
    QTest::addColumn<int>("strand");        // -1 for any
    QTest::newRow("nucleotide") << "Image1" << "" << -1;
    QTest::newRow("helix, boxed nucleotide") << "Image2" << "" << -1;
    QTest::newRow("pairs, dAMP") << "Image3" << "pair_AT_nt" << 0;
    QTest::newRow("pairs, TMP") << "Image3" << "pair_AT_nt" << 1;
    QTest::newRow("pairs, dGMP") << "Image3" << "pair_GC_nt" << 0;
    QTest::newRow("pairs, dCMP") << "Image3" << "pair_GC_nt" << 1;
    QTest::newRow("turning pair, dAMP") << "Image5" << "" << 0;
    QTest::newRow("turning pair, TMP") << "Image5" << "" << 1;
}

// C5' is drawn as a corner between C4' and O5': its sticks turn there, so
// the middle of the straight line from C4' to O5' stays clear of carbon
// grey.  On a straight line (the old layout) that middle is C5' itself.
void TestStructure::carbonCornersShow()
{
    QFETCH(QString, picture);
    QFETCH(QString, molecule);
    QFETCH(int, strand);
    using structpics::Picture;
    QList<structpics::PlacedAtom> atoms;
    QImage img;
    QColor carbon(96, 96, 96);  // the sticks' default grey
    if (picture == "Image1") {
        atoms = structpics::nucleotideLayout().atoms;
        img = structpics::renderPicture(Picture::Nucleotide, 1.0);
    } else if (picture == "Image2") {
        const structpics::HelixLayout h = structpics::helixLayout();
        for (const structpics::PlacedAtom& a : h.atoms)
            if (a.strand == h.boxedStrand && a.residue == h.boxedResidue)
                atoms << a;
        img = structpics::renderPicture(Picture::Helix, 1.0);
        carbon = QColor(40, 40, 40);  // the boxed nucleotide in full colour
    } else if (picture == "Image3") {
        for (const structpics::PlacedAtom& a : structpics::pairsLayout())
            if (a.molecule == molecule && a.strand == strand)
                atoms << a;
        img = structpics::renderPicture(Picture::Pairs, 1.0);
    } else {
        for (const structpics::PlacedAtom& a : structpics::frameLayout(0))
            if (a.strand == strand)
                atoms << a;
        img = structpics::renderFrame(0, 1.0);
    }
    const structpics::PlacedAtom* c4 = findAtom(atoms, "C4'");
    const structpics::PlacedAtom* c5 = findAtom(atoms, "C5'");
    const structpics::PlacedAtom* o5 = findAtom(atoms, "O5'");
    QVERIFY(c4 && c5 && o5);
    const double angle = angleAt(c4->at, c5->at, o5->at);
    QVERIFY2(angle < 160, qPrintable(QString::number(angle)));
    const QPointF chord = (c4->at + o5->at) / 2;
    QVERIFY2(QLineF(chord, c5->at).length() > 2.5, qPrintable(QString::number(angle)));
    // How far a colour is from the carbon's, and the nearest found within a
    // pixel of a point (a 2-pixel stick at 1x may fall between pixels).
    auto distance = [&](const QColor& c) {
        return std::max({std::abs(c.red() - carbon.red()), std::abs(c.green() - carbon.green()),
                         std::abs(c.blue() - carbon.blue())});
    };
    auto nearest = [&](QPointF at) {
        int best = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                best = std::min(best, distance(pixelAt(img, at + QPointF(dx, dy))));
        return best;
    };
    QVERIFY2(nearest(c5->at) <= 30, qPrintable(QString::number(nearest(c5->at))));
    QVERIFY(nearest((c4->at + c5->at) / 2) <= 30);
    QVERIFY2(distance(pixelAt(img, chord)) > 60, qPrintable(pixelAt(img, chord).name()));
}

// Going down the small helix, at each crossing of the two strands the one
// in front climbs to the right (a right-handed helix seen from the side),
// so the strand in front alternates from one crossing to the next.
void TestStructure::smallHelixIsRightHanded()
{
    const QImage img = structpics::renderPicture(structpics::Picture::Nucleotide, 2.0);
    const QRectF r = structpics::kSmallHelixDrawn;
    QVERIFY(QRectF(structpics::kSmallHelixInNucleotide).contains(r));
    auto isBlue = [](const QColor& c) { return c.blue() > 200 && c.red() < 70 && c.green() < 70; };
    auto isRed = [](const QColor& c) { return c.red() > 200 && c.blue() < 70 && c.green() < 70; };
    // Mean x of a strand's pixels on a device row, or -1.
    auto meanX = [&](int y, auto isStrand) {
        double sum = 0;
        int n = 0;
        for (int x = int(r.left() * 2) - 4; x < int(r.right() * 2) + 4; ++x)
            if (isStrand(img.pixelColor(x, y))) {
                sum += x;
                ++n;
            }
        return n ? sum / n : -1.0;
    };
    QList<QChar> front;
    int lastCrossing = -100;
    for (int y = int(r.top() * 2) + 6; y < int(r.bottom() * 2) - 6; ++y) {
        const double b = meanX(y, isBlue), rd = meanX(y, isRed);
        // A crossing: one strand's colour only, where both run.
        const bool onlyBlue = b >= 0 && rd < 0, onlyRed = rd >= 0 && b < 0;
        if (!(onlyBlue || onlyRed) || y - lastCrossing < 12)
            continue;
        const double bAbove = meanX(y - 5, isBlue), rAbove = meanX(y - 5, isRed);
        const double bBelow = meanX(y + 5, isBlue), rBelow = meanX(y + 5, isRed);
        if (bAbove < 0 || rAbove < 0 || bBelow < 0 || rBelow < 0)
            continue;
        lastCrossing = y;
        front << (onlyBlue ? QChar('b') : QChar('r'));
        // The front strand lies further right above the crossing than below.
        const double above = onlyBlue ? bAbove : rAbove, below = onlyBlue ? bBelow : rBelow;
        QVERIFY2(above > below, qPrintable(QStringLiteral("crossing at row %1: %2 in front, %3 -> %4")
                                               .arg(y).arg(front.last()).arg(below).arg(above)));
    }
    QVERIFY2(front.size() >= 2, qPrintable(QString::number(front.size())));
    for (int k = 1; k < front.size(); ++k)
        QVERIFY2(front[k] != front[k - 1], qPrintable(QString(front.data(), front.size())));
}

// The boxed nucleotide lies whole inside its box (the hot spot), and the box
// cuts through no sugar: each sugar ring is all in or all out.
void TestStructure::boxedNucleotideIsWhole()
{
    const structpics::HelixLayout h = structpics::helixLayout();
    const QRectF box = QRectF(structpics::kBoxedNucleotideInHelix).adjusted(2, 2, -2, -2);
    int boxed = 0;
    QMap<QPair<int, int>, QList<bool>> ringInside;
    const QStringList ring{"C1'", "C2'", "C3'", "C4'", "O4'"};
    for (const structpics::PlacedAtom& a : h.atoms) {
        if (a.strand == h.boxedStrand && a.residue == h.boxedResidue) {
            QVERIFY2(box.contains(a.at), qPrintable(a.name));
            ++boxed;
        }
        if (ring.contains(a.name))
            ringInside[{a.strand, a.residue}] << QRectF(structpics::kBoxedNucleotideInHelix).contains(a.at);
    }
    QVERIFY(boxed >= 20);
    for (auto it = ringInside.begin(); it != ringInside.end(); ++it)
        QVERIFY2(!it.value().contains(true) || !it.value().contains(false),
                 qPrintable(QStringLiteral("sugar of %1/%2").arg(it.key().first).arg(it.key().second)));
    // Drawn in full colour: its carbons are dark grey, the others' paler.
    const QImage img = structpics::renderPicture(structpics::Picture::Helix, 1.0);
    const structpics::PlacedAtom* c1 = findAtom(h.atoms, "C1'", h.boxedStrand, h.boxedResidue);
    QVERIFY(nearColour(pixelAt(img, c1->at), QColor(40, 40, 40), 30));
}

// Each groove arrow ends in the groove: no atom near its tip, a backbone of
// one strand above it and of the other below, the minor groove the
// narrower of the two.
void TestStructure::grooveArrowsEndInTheGrooves()
{
    const structpics::HelixLayout h = structpics::helixLayout();
    const QStringList backbone{"P", "OP1", "OP2", "O5'", "C5'", "C4'", "C3'", "O3'"};
    qreal gaps[2] = {0, 0};
    int k = 0;
    for (const QPointF& tip : {h.minorGroove, h.majorGroove}) {
        QVERIFY(!tip.isNull());
        qreal above[2] = {-1e9, -1e9}, below[2] = {1e9, 1e9};
        for (const structpics::PlacedAtom& a : h.atoms) {
            const qreal d = QLineF(a.at, tip).length();
            QVERIFY2(d > 1.0 * h.scale, qPrintable(a.name + " at the tip"));
            if (!backbone.contains(a.name)) {
                // Not among the base pairs.
                if (!a.name.contains(QLatin1Char('\'')))
                    QVERIFY2(d > 2.0 * h.scale, qPrintable(a.name + " of a base near the tip"));
                continue;
            }
            if (std::abs(a.at.x() - tip.x()) > 1.5 * h.scale)
                continue;
            if (a.at.y() < tip.y())
                above[a.strand] = std::max(above[a.strand], a.at.y());
            else
                below[a.strand] = std::min(below[a.strand], a.at.y());
        }
        // The nearest backbone above and the nearest below are of different
        // strands.
        const int up = above[0] > above[1] ? 0 : 1, down = below[0] < below[1] ? 0 : 1;
        QVERIFY2(up != down, qPrintable(QStringLiteral("groove %1").arg(k)));
        gaps[k++] = below[down] - above[up];
    }
    QVERIFY2(gaps[0] < gaps[1], qPrintable(QStringLiteral("%1 vs %2").arg(gaps[0]).arg(gaps[1])));
}

// Every atom of the helix stands out from the white at 1x: 3:1 or more, none
// lost in a pastel.
void TestStructure::helixReadsOnWhite()
{
    const structpics::HelixLayout h = structpics::helixLayout();
    const QImage img = structpics::renderPicture(structpics::Picture::Helix, 1.0);
    for (const structpics::PlacedAtom& a : h.atoms) {
        const double c = strongestContrastNear(img, a.at, Qt::white, 1.0);
        QVERIFY2(c >= 3.0, qPrintable(QStringLiteral("%1 of %2/%3: %4:1")
                                          .arg(a.name).arg(a.strand).arg(a.residue).arg(c)));
    }
    // Sticks at least 2 pixels wide at 1x: across a P-O5' bond of the boxed
    // nucleotide, two pixels or more are inked.
    const structpics::PlacedAtom* p = findAtom(h.atoms, "P", h.boxedStrand, h.boxedResidue);
    const structpics::PlacedAtom* o5 = findAtom(h.atoms, "O5'", h.boxedStrand, h.boxedResidue);
    const QPointF mid = (p->at + o5->at) / 2;
    QPointF normal(o5->at.y() - p->at.y(), p->at.x() - o5->at.x());
    normal /= std::hypot(normal.x(), normal.y());
    int inked = 0;
    for (int t = -4; t <= 4; ++t)
        inked += contrastRatio(pixelAt(img, mid + normal * t), Qt::white) > 3.0;
    QVERIFY2(inked >= 2, qPrintable(QString::number(inked)));
}

// The atoms that pair carry their letters (N, O, drawn darker than the
// sticks); the dotted hydrogen bonds between them are a brighter red than
// the oxygens, with no letter on them.
void TestStructure::basePairsAreLettered()
{
    const QList<structpics::PlacedAtom> atoms = structpics::pairsLayout();
    const QImage img = structpics::renderPicture(structpics::Picture::Pairs, 2.0);
    auto letterInk = [](const QString& element) {
        return [element](const QColor& c) {
            return element == QLatin1String("N")
                       ? c.blue() > 110 && c.blue() < 200 && c.red() < 40 && c.green() < 40
                       : c.red() > 90 && c.red() < 160 && c.green() < 30 && c.blue() < 30;
        };
    };
    const struct {
        const char* pair;
        QStringList first, second;
    } pairs[] = {{"pair_AT_nt", {"N1", "N6"}, {"N3", "O4"}},
                 {"pair_GC_nt", {"O6", "N1", "N2"}, {"N4", "N3", "O2"}}};
    for (const auto& pr : pairs) {
        for (int i = 0; i < pr.first.size(); ++i) {
            const structpics::PlacedAtom *a = nullptr, *b = nullptr;
            for (const structpics::PlacedAtom& x : atoms)
                if (x.molecule == QLatin1String(pr.pair)) {
                    if (x.strand == 0 && x.name == pr.first[i])
                        a = &x;
                    if (x.strand == 1 && x.name == pr.second[i])
                        b = &x;
                }
            QVERIFY(a && b);
            for (const structpics::PlacedAtom* x : {a, b})
                QVERIFY2(countNear(img, x->at, 4, letterInk(x->element)) > 6,
                         qPrintable(QString::fromLatin1(pr.pair) + " " + x->name));
            // The middle of the hydrogen bond: bright red dots, no letter.
            const QPointF mid = (a->at + b->at) / 2;
            QVERIFY2(countNear(img, mid, 3, [](const QColor& c) {
                         return c.red() > 230 && c.green() < 120 && c.blue() < 120;
                     }) > 0,
                     qPrintable(a->name + "..." + b->name));
            QCOMPARE(countNear(img, mid, 2, letterInk(QStringLiteral("O"))), 0);
            QCOMPARE(countNear(img, mid, 2, letterInk(QStringLiteral("N"))), 0);
        }
    }
}

// Nothing is drawn within 4 pixels of the picture's edges.
void TestStructure::basePairsKeepClearOfTheEdges()
{
    for (qreal dpr : {1.0, 2.0}) {
        const QImage img = structpics::renderPicture(structpics::Picture::Pairs, dpr);
        const int m = int(4 * dpr);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                if (x >= m && y >= m && x < img.width() - m && y < img.height() - m)
                    continue;
                QVERIFY2(img.pixel(x, y) == qRgb(255, 255, 255),
                         qPrintable(QStringLiteral("ink at %1, %2 (x%3)").arg(x).arg(y).arg(dpr)));
            }
    }
}

namespace {

// Letters of the atoms: the element's colour darkened, unlike the sticks.
bool letterInk(const QString& element, const QColor& c)
{
    if (element == QLatin1String("N"))
        return c.blue() > 100 && c.blue() < 200 && c.red() < 60 && c.green() < 60;
    if (element == QLatin1String("O"))
        return c.red() > 90 && c.red() < 160 && c.green() < 40 && c.blue() < 40;
    if (element == QLatin1String("P"))
        return c.red() > 120 && c.red() < 200 && c.green() > 40 && c.green() < 110 && c.blue() < 40;
    // H: a dark grey.
    return c.red() > 40 && c.red() < 100 && std::abs(c.red() - c.green()) < 12
           && std::abs(c.red() - c.blue()) < 12;
}

bool dotRed(const QColor& c) { return c.red() > 200 && c.green() < 170 && c.blue() < 170 && c.green() + 20 > c.blue() - 20; }

const structpics::PlacedAtom* pairAtom(const QList<structpics::PlacedAtom>& atoms,
                                       const QString& pair, int strand, const QString& name)
{
    for (const structpics::PlacedAtom& a : atoms)
        if (a.molecule == pair && a.strand == strand && a.name == name)
            return &a;
    return nullptr;
}

// Height in device pixels of the letter ink of `element` within `radius`
// logical pixels of `at`.
int letterHeight(const QImage& img, QPointF at, qreal radius, const QString& element)
{
    const qreal dpr = img.devicePixelRatio();
    int top = 1 << 20, bottom = -1;
    for (int y = int((at.y() - radius) * dpr); y <= int((at.y() + radius) * dpr); ++y)
        for (int x = int((at.x() - radius) * dpr); x <= int((at.x() + radius) * dpr); ++x)
            if (img.rect().contains(x, y) && letterInk(element, img.pixelColor(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom < 0 ? 0 : bottom - top + 1;
}

QList<TextRecorder::Piece> recordTexts(structpics::Picture which)
{
    TextRecorder rec(structpics::pictureSize(which));
    QPainter p(&rec);
    switch (which) {
    case structpics::Picture::Nucleotide: structpics::paintNucleotide(p); break;
    case structpics::Picture::Helix: structpics::paintHelix(p); break;
    case structpics::Picture::Pairs: structpics::paintPairs(p); break;
    case structpics::Picture::Table: structpics::paintTable(p); break;
    }
    p.end();
    return rec.pieces;
}

// The box a piece of text takes, and its middle.
QRectF textBox(const TextRecorder::Piece& t)
{
    const QFontMetricsF fm(t.font);
    return QRectF(t.at.x(), t.at.y() - fm.ascent(), fm.horizontalAdvance(t.text),
                  fm.ascent() + fm.descent());
}

bool isElementLetter(const QString& s)
{
    return s == QLatin1String("N") || s == QLatin1String("O") || s == QLatin1String("P")
           || s == QLatin1String("H");
}

}  // namespace

// Each hydrogen bond of the pairs runs from a drawn hydrogen: the H is
// lettered, on the line from its donor to the acceptor, joined to its donor
// by a stick; the red dots lie between the H and the acceptor, none between
// the donor and its H.
void TestStructure::basePairsDrawTheirHydrogens()
{
    const QList<structpics::PlacedAtom> atoms = structpics::pairsLayout();
    const QImage img = structpics::renderPicture(structpics::Picture::Pairs, 2.0);
    int bonds = 0;
    for (const QString name : {"pair_AT_nt", "pair_GC_nt"}) {
        const mol::MoleculePair& pr = mol::pair(name);
        for (const auto& hb : pr.hbonds) {
            const structpics::PlacedAtom *donor = nullptr, *h = nullptr, *acceptor = nullptr;
            for (int side = 0; side < 2 && !h; ++side) {
                const mol::Molecule& m = side ? pr.second : pr.first;
                const mol::Molecule& o = side ? pr.first : pr.second;
                const int i = side ? hb.second : hb.first, j = side ? hb.first : hb.second;
                const structpics::PlacedAtom* d = pairAtom(atoms, name, side, m.atoms[i].name);
                const structpics::PlacedAtom* a = pairAtom(atoms, name, 1 - side, o.atoms[j].name);
                QVERIFY(d && a);
                for (int k : m.neighbours(i)) {
                    if (!m.isHydrogen(k))
                        continue;
                    const structpics::PlacedAtom* x = pairAtom(atoms, name, side, m.atoms[k].name);
                    if (x && angleAt(d->at, x->at, a->at) > 165)
                        donor = d, h = x, acceptor = a;
                }
            }
            const QString what = name + QStringLiteral(" %1...%2")
                                            .arg(pr.first.atoms[hb.first].name,
                                                 pr.second.atoms[hb.second].name);
            QVERIFY2(h, qPrintable(what + ": no hydrogen drawn on the bond"));
            QVERIFY2(QLineF(donor->at, h->at).length() < QLineF(h->at, acceptor->at).length(),
                     qPrintable(what));
            QVERIFY2(countNear(img, h->at, 4, [](const QColor& c) { return letterInk("H", c); }) > 6,
                     qPrintable(what + ": H not lettered"));
            const QPointF stick = (donor->at + h->at) / 2;
            QVERIFY2(countNear(img, stick, 1, [](const QColor& c) {
                         return c.red() < 170 && c.lightness() < 200
                                && (c.blue() > c.red() + 60 || std::abs(c.red() - c.blue()) < 25);
                     }) > 0,
                     qPrintable(what + ": no stick between " + donor->name + " and " + h->name));
            QVERIFY2(countNear(img, stick, 1.5, dotRed) == 0, qPrintable(what + ": dots from the donor"));
            QVERIFY2(countNear(img, (h->at + acceptor->at) / 2, 1.5, dotRed) > 0,
                     qPrintable(what + ": no dots between " + h->name + " and " + acceptor->name));
            ++bonds;
        }
    }
    QCOMPARE(bonds, 5);
}

// Every atom but the carbons carries its letter: the oxygens of the sugar
// and of the phosphate too (a bare line end reads as a CH3), and the
// hydrogens drawn.
void TestStructure::basePairsLetterEveryAtom()
{
    const QList<structpics::PlacedAtom> atoms = structpics::pairsLayout();
    const QImage img = structpics::renderPicture(structpics::Picture::Pairs, 2.0);
    QSet<QString> elements;
    for (const structpics::PlacedAtom& a : atoms) {
        if (a.element == QLatin1String("C"))
            continue;
        elements << a.element;
        const QString e = a.element;
        QVERIFY2(countNear(img, a.at, 3.5, [e](const QColor& c) { return letterInk(e, c); }) > 6,
                 qPrintable(a.molecule + QStringLiteral(" %1 ").arg(a.strand) + a.name));
    }
    QCOMPARE(elements, (QSet<QString>{"N", "O", "P", "H"}));
}

// The letters of the pairs are at least as tall as those of the nucleotide
// picture (the same atom, N1 of the adenine, on both).
void TestStructure::basePairsLettersAsTallAsTheNucleotides()
{
    for (qreal dpr : {1.0, 2.0}) {
        const QImage nucleotide = structpics::renderPicture(structpics::Picture::Nucleotide, dpr);
        const QImage pairs = structpics::renderPicture(structpics::Picture::Pairs, dpr);
        const QList<structpics::PlacedAtom> nucleotideAtoms = structpics::nucleotideLayout().atoms;
        const structpics::PlacedAtom* n1 = findAtom(nucleotideAtoms, "N1");
        const QList<structpics::PlacedAtom> pairAtoms = structpics::pairsLayout();
        const structpics::PlacedAtom* p1 = pairAtom(pairAtoms, "pair_AT_nt", 0, "N1");
        QVERIFY(n1 && p1);
        const int onNucleotide = letterHeight(nucleotide, n1->at, 4.5, "N");
        const int onPairs = letterHeight(pairs, p1->at, 4.5, "N");
        qInfo("x%g: letter N %d px tall on the nucleotide picture, %d px on the pairs", dpr,
              onNucleotide, onPairs);
        QVERIFY(onNucleotide >= 7 * dpr);
        QVERIFY2(onPairs >= onNucleotide, qPrintable(QStringLiteral("%1 < %2").arg(onPairs).arg(onNucleotide)));
    }
}

// The two pairs take the whole width between the margins, side by side, and
// cover none of the picture's texts.
void TestStructure::basePairsFillTheirPicture()
{
    const QList<structpics::PlacedAtom> atoms = structpics::pairsLayout();
    QList<QRectF> texts;
    for (const TextRecorder::Piece& t : recordTexts(structpics::Picture::Pairs))
        if (!isElementLetter(t.text))
            texts << textBox(t);
    QCOMPARE(texts.size(), 7);  // title, subtitle, four base letters, note
    // Each atom with the room of its letter.
    const QSizeF letter(9, 10);
    QRectF extent[2];
    for (const structpics::PlacedAtom& a : atoms) {
        const QRectF box(a.at - QPointF(letter.width() / 2, letter.height() / 2), letter);
        const int k = a.molecule == QLatin1String("pair_AT_nt") ? 0 : 1;
        extent[k] = extent[k].isNull() ? box : extent[k].united(box);
        for (const QRectF& t : texts)
            QVERIFY2(!t.intersects(box), qPrintable(a.molecule + " " + a.name + " under a text"));
    }
    const qreal width = structpics::kPairsSize.width();
    QVERIFY2(extent[0].left() >= 3 && extent[0].left() <= 8, qPrintable(QString::number(extent[0].left())));
    QVERIFY2(extent[1].right() <= width - 3 && extent[1].right() >= width - 8,
             qPrintable(QString::number(extent[1].right())));
    QVERIFY2(extent[1].left() - extent[0].right() <= 10,
             qPrintable(QString::number(extent[1].left() - extent[0].right())));
}

void TestStructure::picturesWriteTheirTexts_data()
{
    QTest::addColumn<int>("picture");
    QTest::newRow("nucleotide") << int(structpics::Picture::Nucleotide);
    QTest::newRow("double helix") << int(structpics::Picture::Helix);
    QTest::newRow("base pairs") << int(structpics::Picture::Pairs);
    QTest::newRow("table") << int(structpics::Picture::Table);
}

// Every text drawn in a picture is one of its own, written out here, in its
// place: labels beside what they name, each groove's name at its arrow,
// each word of the table in its cell, each atom's letter on an atom of that
// element.  Nothing else is written.
void TestStructure::picturesWriteTheirTexts()
{
    QFETCH(int, picture);
    using structpics::Picture;
    const Picture which = Picture(picture);
    const QList<TextRecorder::Piece> pieces = recordTexts(which);
    const QSizeF size(structpics::pictureSize(which));
    struct Expected {
        QString text;
        QRectF where;  // holds the middle of the text
    };
    QList<Expected> expected;
    QList<structpics::PlacedAtom> atoms;  // those that carry a letter
    QList<QPair<QString, QPointF>> primes;
    auto band = [&](qreal top, qreal height) { return QRectF(0, top, size.width(), height); };
    switch (which) {
    case Picture::Nucleotide: {
        const structpics::NucleotideLayout l = structpics::nucleotideLayout();
        const QRectF base = l.baseBox, sugar = l.sugarBox, phosphate = l.phosphateBox;
        expected = {
            {"Structure d'un nucléotide", QRectF(0, 0, size.width() / 2, 32)},
            {"exemple : la désoxyadénosine monophosphate (dAMP)", QRectF(0, 30, size.width() * 0.7, 24)},
            // Beside the base's box, on its right: the name above, the base below.
            {"Une base azotée", QRectF(base.right(), base.top(), size.width() - base.right(), base.height() / 2)},
            {"(ici l'adénine)", QRectF(base.right(), base.center().y(), size.width() - base.right(), base.height() / 2)},
            // On the left of the sugar's box.
            {"Un sucre", QRectF(0, sugar.top() - 10, sugar.left(), sugar.height() / 2 + 10)},
            {"(ici le désoxyribose)", QRectF(0, sugar.center().y() - 6, sugar.left(), sugar.height() / 2 + 6)},
            // Just above the phosphate's box.
            {"Un groupement phosphate", QRectF(phosphate.center().x() - 120, phosphate.top() - 30, 240, 30)},
            // Right of the small helix, the first line over the second.
            {"(cliquer pour observer", QRectF(structpics::kSmallHelixDrawn.right(), 255, 200, 20)},
            {"la double hélice)", QRectF(structpics::kSmallHelixDrawn.right(), 275, 200, 20)},
        };
        for (const structpics::PlacedAtom& a : l.atoms)
            if (a.element != QLatin1String("C"))
                atoms << a;
        primes = l.primes;
        // The primes name the sugar's carbons, each beside its own.
        for (const auto& [label, centre] : l.primes) {
            const structpics::PlacedAtom* c = findAtom(l.atoms, "C" + label.left(1) + "'");
            QVERIFY2(c && QLineF(c->at, centre).length() < 16, qPrintable(label));
            QVERIFY2(sugar.contains(centre), qPrintable(label));
        }
        break;
    }
    case Picture::Helix: {
        const structpics::HelixLayout h = structpics::helixLayout();
        const QRectF box = structpics::kBoxedNucleotideInHelix;
        qreal lowest = 0;
        for (const structpics::PlacedAtom& a : h.atoms)
            lowest = std::max(lowest, a.at.y());
        // Each groove's name on the row of its arrow's tip, on the tip's side.
        auto groove = [&](QPointF tip) {
            const qreal axis = size.width() / 2;
            return tip.x() > axis ? QRectF(tip.x(), tip.y() - 12, size.width() - tip.x(), 12)
                                  : QRectF(0, tip.y() - 12, tip.x(), 12);
        };
        // The two places tell the names apart: other rows, or other sides.
        QVERIFY(std::abs(h.minorGroove.y() - h.majorGroove.y()) > 24
                || (h.minorGroove.x() > size.width() / 2) != (h.majorGroove.x() > size.width() / 2));
        expected = {
            {"La double hélice d'ADN", QRectF(size.width() / 2 - 20, 0, 40, 32)},
            {"Un nucléotide", QRectF(0, box.top() - 4, box.left(), 16)},
            {"(cliquer pour agrandir)", QRectF(0, box.top() + 14, box.left(), 16)},
            {"Petit sillon", groove(h.minorGroove)},
            {"Grand sillon", groove(h.majorGroove)},
            {"Un brin d'ADN", QRectF(0, lowest, size.width(), size.height() - lowest)},
        };
        break;
    }
    case Picture::Pairs: {
        const QList<structpics::PlacedAtom> all = structpics::pairsLayout();
        qreal top = 1e9, bottom = -1e9;
        for (const structpics::PlacedAtom& a : all) {
            top = std::min(top, a.at.y());
            bottom = std::max(bottom, a.at.y());
            if (a.element != QLatin1String("C"))
                atoms << a;
        }
        // Each base's letter above its base, over the middle of its rings.
        auto above = [&](const QString& pair, int strand) {
            QPointF sum;
            int n = 0;
            for (const structpics::PlacedAtom& a : all)
                if (a.molecule == pair && a.strand == strand && a.element != QLatin1String("H")
                    && !a.name.contains(QLatin1Char('\'')) && !a.name.startsWith(QLatin1String("OP"))
                    && a.name != QLatin1String("P")) {
                    sum += a.at;
                    ++n;
                }
            const QPointF c = sum / n;
            return QRectF(c.x() - 10, top - 40, 20, 40);
        };
        expected = {
            {"Complémentarité des bases", band(0, 28)},
            {"(les pointillés en rouge représentent les liaisons hydrogène)", band(26, 16)},
            {"A", above("pair_AT_nt", 0)},
            {"T*", above("pair_AT_nt", 1)},
            {"G", above("pair_GC_nt", 0)},
            {"C", above("pair_GC_nt", 1)},
            {"* ou U dans le cas de l'ARN", QRectF(0, bottom + 6, size.width() / 2, size.height() - bottom - 6)},
        };
        break;
    }
    case Picture::Table: {
        // Columns: letter | base | nucleoside; a header row, then four rows.
        const qreal x[] = {0, 20, 74, size.width()};
        auto cell = [&](int row, int c0, int c1) {
            return row < 0 ? QRectF(x[c0], 0, x[c1] - x[c0], 21)
                           : QRectF(x[c0], 21 + 24 * row, x[c1] - x[c0], 24);
        };
        expected = {{"Base", cell(-1, 0, 2)}, {"Nucléoside", cell(-1, 2, 3)}};
        // The nucleosides of DNA, beside the DNA of the page.
        const char* rows[4][3] = {{"A", "Adénine", "Désoxyadénosine"},
                                  {"T", "Thymine", "Thymidine"},
                                  {"C", "Cytosine", "Désoxycytidine"},
                                  {"G", "Guanine", "Désoxyguanosine"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                expected << Expected{QString::fromUtf8(rows[r][c]), cell(r, c, c + 1)};
        break;
    }
    }

    QList<bool> found(expected.size(), false);
    QList<bool> lettered(atoms.size(), false);
    int primesFound = 0;
    for (const TextRecorder::Piece& t : pieces) {
        const QRectF box = textBox(t);
        // Inside the picture.
        QVERIFY2(QRectF(QPointF(0, 0), size).contains(box), qPrintable(t.text));
        bool placed = false;
        if (isElementLetter(t.text)) {
            // On an atom of that element not lettered yet.
            for (int i = 0; i < atoms.size() && !placed; ++i)
                if (!lettered[i] && atoms[i].element == t.text
                    && QLineF(atoms[i].at, box.center()).length() < 3.5)
                    lettered[i] = placed = true;
        } else {
            for (const auto& [label, centre] : primes)
                if (!placed && label == t.text && QLineF(centre, box.center()).length() < 3) {
                    placed = true;
                    ++primesFound;
                }
            // A cell of the table holds the whole of its text.
            for (int i = 0; i < expected.size() && !placed; ++i)
                if (!found[i] && expected[i].text == t.text
                    && (which == Picture::Table ? expected[i].where.contains(box)
                                                : expected[i].where.contains(box.center())))
                    found[i] = placed = true;
        }
        QVERIFY2(placed, qPrintable(QStringLiteral("\"%1\" at %2, %3").arg(t.text)
                                        .arg(box.center().x()).arg(box.center().y())));
    }
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(found[i], qPrintable("\"" + expected[i].text + "\" not written in its place"));
    for (int i = 0; i < atoms.size(); ++i)
        QVERIFY2(lettered[i], qPrintable(atoms[i].name + " not lettered"));
    QCOMPARE(primesFound, primes.size());
}

QTEST_MAIN(TestStructure)
#include "tst_structure.moc"
