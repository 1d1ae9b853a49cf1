// The structure viewer: pages, hot spots, closing, pictures and the turning
// pair's animation.
#include "inkmask.h"
#include "shell/startup.h"
#include "structure/pictures.h"
#include "structure/ustruct.h"

#include "modalhelper.h"
#include "platform/screen.h"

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
    void picturesHaveTheirSizes_data();
    void picturesHaveTheirSizes();
    void halfTurnIsUpsideDown();
    void hotSpotsLieOverTheirDrawings();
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
    // While the window is still closed, the ticks already put a frame into
    // the animation picture.
    QVERIFY(!FormStruct->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!FormStruct->Image5->Picture().isNull(), 2000);
    // The remaining tests drive the ticks themselves.
    FormStruct->Timer1->stop();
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
            QTest::keyClick(FormStruct, Qt::Key_Escape);
        else if (how == "quitter")
            FormStruct->Quitter1->displayAction()->trigger();
        else if (how == "auteur")
            FormStruct->Auteur1->displayAction()->trigger();
        else
            QTest::keyClick(FormStruct, Qt::Key_Q);
        QTest::qWait(10);
        stillOpen = FormStruct->isVisible();
    }));
    // Back in the opener, the viewer is hidden, not destroyed.
    QCOMPARE(stillOpen, !closes);
    QVERIFY(!FormStruct->isVisible());
    QVERIFY(!FormStruct->InModal());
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

QTEST_MAIN(TestStructure)
#include "tst_structure.moc"
