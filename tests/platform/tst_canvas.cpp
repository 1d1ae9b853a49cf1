// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas rules, checked on real pixels.
#include "platform/canvas/canvas.h"

#include <QGuiApplication>
#include <QtTest>

using namespace ui;

// Each test draws on a small in-memory picture through ImageCanvas and reads single pixels back,
// or asks a RecordingCanvas for its state or its list of calls. Pixels are read only once the
// canvas has gone out of scope or Refresh has been called; keep to that order in new tests.
class TestCanvas : public QObject {
    Q_OBJECT

    static QImage blank(int w = 40, int h = 30, const QColor& c = clBlue)
    {
        // RGB32 has no transparency, so a pixel read back can be compared directly with an opaque
        // colour.
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(c);
        return img;
    }
    // Takes image pixels, not canvas coordinates. The two agree here because the pictures read
    // through it keep a device pixel ratio of 1.
    static QColor at(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

private slots:
    void brushColourMakesSolidAndClearMakesWhite()
    {
        RecordingCanvas c;
        // Clear also resets the colour to white, so a colour set earlier does not survive it.
        c.SetBrushStyle(BrushStyle::Clear);
        QCOMPARE(c.BrushColor(), clWhite);
        QCOMPARE(c.BrushStyleValue(), BrushStyle::Clear);
        c.SetBrushColor(clMaroon);
        QCOMPARE(c.BrushStyleValue(), BrushStyle::Solid);
        QCOMPARE(c.BrushColor(), clMaroon);
        // Clear, then a colour: the brush ends solid in that colour.
        c.SetBrushStyle(BrushStyle::Clear);
        c.SetBrushColor(clBlack);
        QCOMPARE(c.BrushStyleValue(), BrushStyle::Solid);
        QCOMPARE(c.BrushColor(), clBlack);
    }

    void fillRectExcludesRightAndBottom()
    {
        QImage img = blank();
        {
            ImageCanvas c(&img);
            c.SetBrushColor(clRed);
            // The numbers are left, top, right, bottom: columns 2 to 9 and rows 3 to 7 are filled,
            // 8 by 5 pixels.
            c.FillRect({2, 3, 10, 8});
        }
        // The first two points are opposite corners inside the fill; the other four each lie one
        // pixel beyond a side: right, bottom, left, top.
        QCOMPARE(at(img, 2, 3), clRed);
        QCOMPARE(at(img, 9, 7), clRed);
        QCOMPARE(at(img, 10, 7), clBlue);
        QCOMPARE(at(img, 9, 8), clBlue);
        QCOMPARE(at(img, 1, 3), clBlue);
        QCOMPARE(at(img, 2, 2), clBlue);
    }

    void fillRectWithClearBrushLeavesThePicture()
    {
        QImage img = blank();
        {
            ImageCanvas c(&img);
            c.SetBrushStyle(BrushStyle::Clear);
            // The rectangle covers the whole picture, so a fill made by mistake would show at
            // whichever pixel is read.
            c.FillRect({0, 0, 40, 30});
        }
        QCOMPARE(at(img, 5, 5), clBlue);
    }

    void textOutFillsItsCellsOnlyWhileTheBrushIsSolid_data()
    {
        QTest::addColumn<bool>("solid");
        QTest::newRow("solid black brush") << true;
        QTest::newRow("clear brush") << false;
    }
    void textOutFillsItsCellsOnlyWhileTheBrushIsSolid()
    {
        QFETCH(bool, solid);
        QImage img = blank(60, 30, clBlue);
        {
            ImageCanvas c(&img);
            if (solid)
                c.SetBrushColor(clBlack);
            else
                c.SetBrushStyle(BrushStyle::Clear);
            // White differs from both possible backgrounds, black and blue, so the ink search
            // below serves both rows.
            c.SetFontColor(clWhite);
            c.SetFontSize(10);
            c.TextOut(5, 5, QStringLiteral("I"));
        }
        // The cell's top-left corner is background, never glyph ink.
        QCOMPARE(at(img, 5, 5), solid ? clBlack : clBlue);
        // One pixel left of the cell and one above it: the background fill must not spill over the
        // point given to TextOut.
        QCOMPARE(at(img, 4, 5), clBlue);
        QCOMPARE(at(img, 5, 4), clBlue);
        // Some white ink was drawn in the cell either way.
        bool ink = false;
        // Looks through columns 5 to 14 and rows 5 to 19 instead of at one point, as the glyph's
        // exact place depends on the font. Pure blue has a lightness of about 127 and black 0, so
        // only nearly white ink passes 200.
        for (int y = 5; y < 20; ++y)
            for (int x = 5; x < 15; ++x)
                ink = ink || at(img, x, y).lightness() > 200;
        QVERIFY(ink);
    }

    void fontSizesInPoints()
    {
        // Both figures agree with 96 pixels to 72 points, rounded to the nearest: 8 points give
        // 10.67, so 11, and 10 points give 13.33, so 13.
        QCOMPARE(pointsToPixels(8), 11);
        QCOMPARE(pointsToPixels(10), 13);
        RecordingCanvas c;
        c.SetFontSize(8);
        QCOMPARE(c.FontPixelSize(), 11);
    }

    void brushCopyLeavesTheTransparentColourOut()
    {
        QImage src(4, 2, QImage::Format_RGB32);
        src.fill(clBlack);
        src.setPixelColor(1, 0, clGreen);
        src.setPixelColor(3, 1, clRed);
        QImage img = blank(10, 10, clYellow);
        {
            ImageCanvas c(&img);
            c.SetBrushStyle(BrushStyle::Clear);
            // Source and target are both 4 by 2, so nothing is scaled and source pixel (x, y)
            // lands on (5 + x, 5 + y). Green goes from (1, 0) to (6, 5) and red from (3, 1) to (8,
            // 6); where the source is black, yellow remains.
            c.BrushCopy({5, 5, 9, 7}, src, {0, 0, 4, 2}, clBlack);
        }
        QCOMPARE(at(img, 5, 5), clYellow);
        QCOMPARE(at(img, 6, 5), clGreen);
        QCOMPARE(at(img, 8, 6), clRed);
        QCOMPARE(at(img, 7, 6), clYellow);
    }

    void copyRectIsOpaque()
    {
        QImage src(3, 3, QImage::Format_RGB32);
        src.fill(clBlack);
        src.setPixelColor(2, 2, clWhite);
        QImage img = blank(10, 10, clYellow);
        {
            ImageCanvas c(&img);
            // The target starts one pixel off the picture, so source (1, 1) lands on (0, 0) and
            // the white (2, 2) on (1, 1). Black is copied like any other colour, and (2, 2) stays
            // yellow because right and bottom are excluded.
            c.CopyRect({-1, -1, 2, 2}, src, {0, 0, 3, 3});
        }
        QCOMPARE(at(img, 0, 0), clBlack);
        QCOMPARE(at(img, 1, 1), clWhite);
        QCOMPARE(at(img, 2, 2), clYellow);
    }

    void lineToDrawsFromThePenAndLeavesItAtTheEnd()
    {
        QImage img = blank(20, 20, clNavy);
        ImageCanvas c(&img);
        c.SetPenColor(clBlack);
        c.MoveTo(-10, 5);
        c.LineTo(30, 5); // clipped at both ends
        // The pen keeps the end point it was given, although the picture is only 20 pixels wide.
        QCOMPARE(c.PenPos(), QPoint(30, 5));
        c.MoveTo(3, 0);
        c.LineTo(3, 10);
        // No MoveTo comes before this line: it must start at (3, 10), where the last one ended,
        // and pixel (8, 10) shows that it did.
        c.LineTo(13, 10);
        c.Refresh();
        QCOMPARE(at(img, 0, 5), clBlack);
        QCOMPARE(at(img, 19, 5), clBlack);
        QCOMPARE(at(img, 3, 8), clBlack);
        QCOMPARE(at(img, 8, 10), clBlack);
        QCOMPARE(at(img, 8, 12), clNavy);
    }

    // At a fractional scale each line of a one-pixel pen is one device pixel
    // thick wherever it falls (stroked by the painter, the rows of a ruled
    // table came out 1, 1, 2, 1, 1 pixels at x1.40625), and wider pens keep
    // one thickness too.
    void linesKeepOneThicknessAtFractionalScales_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<int>("pen");
        QTest::addColumn<int>("thickness");
        // The expected thickness is pen times ratio, rounded to the nearest whole pixel: 1.40625
        // gives 1, 1.5 gives 2, 2.8125 gives 3.
        QTest::newRow("x1.40625, pen 1") << 1.40625 << 1 << 1;
        QTest::newRow("x1.5, pen 1") << 1.5 << 1 << 2;
        QTest::newRow("x1.40625, pen 2") << 1.40625 << 2 << 3;
        QTest::newRow("x2, pen 1") << 2.0 << 1 << 2;
    }
    void linesKeepOneThicknessAtFractionalScales()
    {
        QFETCH(qreal, ratio);
        QFETCH(int, pen);
        QFETCH(int, thickness);
        QImage img(QSize(120, 120) * ratio, QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(ratio);
        img.fill(Qt::white);
        ImageCanvas c(&img);
        c.SetPenColor(clBlack);
        c.SetPenWidth(pen);
        // Rows at 3, 10 and so on up to 94, which makes 14. The columns below stand at 5, 14 and
        // so on up to 95, which makes 11, and start at 105, under the last row, so the two sets do
        // not cross.
        for (int y = 3; y < 100; y += 7) {
            c.MoveTo(2, y);
            c.LineTo(110, y);
        }
        for (int x = 5; x < 100; x += 9) {
            c.MoveTo(x, 105);
            c.LineTo(x, 118);
        }
        c.Refresh();
        // Runs of black down one column (through the rows) and along one row
        // (through the columns).
        auto runs = [&](bool down, int at, int from, int to) {
            QList<int> out;
            int run = 0;
            for (int k = from; k < to; ++k) {
                // Only pure black counts, so a softened grey edge pixel ends a run just as white
                // does.
                const bool black = (down ? img.pixel(at, k) : img.pixel(k, at)) == qRgb(0, 0, 0);
                if (black)
                    ++run;
                else if (run) {
                    out << run;
                    run = 0;
                }
            }
            // A run still open at the end is not reported, so the range must reach past the last
            // line: it stops at 100, the lines at 94 and 95.
            return out;
        };
        const QList<int> rows = runs(true, int(50 * ratio), 0, int(100 * ratio));
        const QList<int> columns = runs(false, int(110 * ratio), 0, int(100 * ratio));
        // The counts come first because the loop below would pass on empty lists.
        QCOMPARE(rows.size(), 14);
        QCOMPARE(columns.size(), 11);
        for (const QList<int>& r : {rows, columns})
            for (int t : r)
                QCOMPARE(t, thickness);
    }

    // Drawn through a clip (the part of a window's surface being painted),
    // every call leaves the pixels outside it alone and gives the pixels
    // inside it exactly as drawn on the whole image.
    void clipKeepsEveryCallWithinIt_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("x1") << 1.0;
        QTest::newRow("x1.40625") << 1.40625;
        QTest::newRow("x2") << 2.0;
    }
    void clipKeepsEveryCallWithinIt()
    {
        QFETCH(qreal, ratio);
        const auto draw = [](Canvas& c) {
            // This fill must come first: the picture named whole is not filled beforehand, and its
            // background comes from here.
            c.SetBrushColor(clNavy);
            c.FillRect({0, 0, 120, 90});
            c.SetPenColor(clYellow);
            for (int width : {1, 3}) {
                c.SetPenWidth(width);
                // Width 1 gives a line from (-10, 45) to (130, 60), width 3 one from (-10, 125) to
                // (130, 20). Both leave the picture at each end, as do the verticals at x 70 and
                // 90.
                c.MoveTo(-10, 5 + 40 * width);
                c.LineTo(130, 80 - 20 * width);
                c.MoveTo(60 + 10 * width, -5);
                c.LineTo(60 + 10 * width, 95);
            }
            // Within the picture from end to end.
            c.SetPenWidth(1);
            c.MoveTo(2, 2);
            c.LineTo(115, 85);
            c.SetBrushColor(clRed);
            c.Ellipse(20, 20, 70, 60);
            c.SetFontColor(clWhite);
            c.SetBrushColor(clBlack);
            c.TextOut(30, 35, QStringLiteral("ARNm"));
            c.Refresh();
        };
        const QSize size = (QSizeF(120, 90) * ratio).toSize();
        QImage whole(size, QImage::Format_RGB32);
        whole.setDevicePixelRatio(ratio);
        {
            ImageCanvas c(&whole);
            draw(c);
        }
        // Two bands with a hole between them, edges on odd device pixels.
        const QRegion clip = QRegion(QRect(QPoint(7, 3), size / 2)) + QRegion(QRect(size.width() / 2 + 5, 11, 23, size.height() - 15))
                             - QRegion(QRect(size.width() / 4, size.height() / 4, 9, 13));
        QImage part(size, QImage::Format_RGB32);
        part.setDevicePixelRatio(ratio);
        // Magenta is not among the colours drawn, so it marks the pixels that must stay untouched.
        part.fill(Qt::magenta);
        {
            // The clip is in device pixels, like the loop below that tests it, while the drawing
            // calls use unscaled coordinates.
            ImageCanvas c(&part, clip);
            draw(c);
        }
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                const QRgb expected = clip.contains(QPoint(x, y)) ? whole.pixel(x, y) : qRgb(255, 0, 255);
                if (part.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("(%1, %2): %3 instead of %4")
                                         .arg(x).arg(y).arg(part.pixel(x, y), 8, 16).arg(expected, 8, 16)));
            }
    }

    void ellipseIsFilledAndOutlinedInsideItsBox()
    {
        QImage img = blank(40, 40, clBlack);
        {
            ImageCanvas c(&img);
            c.SetPenColor(clRed);
            c.SetBrushColor(clNavy);
            c.Ellipse(5, 5, 35, 35);
        }
        QCOMPARE(at(img, 20, 20), clNavy);
        // The box spans pixels 5 to 34, so 4 and 35 are the first ones outside it at mid height.
        QCOMPARE(at(img, 4, 20), clBlack);
        QCOMPARE(at(img, 35, 20), clBlack);
        // The outline's red is on the box's left edge, at mid height.
        QVERIFY(at(img, 5, 20).red() > 100);
    }

    void recordingKeepsTheOrderOfCalls()
    {
        QImage img = blank();
        ImageCanvas inner(&img);
        RecordingCanvas c(&inner);
        c.SetBrushColor(clBlack);
        // Far larger than the 40 by 30 picture: the record keeps the numbers as given, while the
        // inner canvas can only paint rows 4 to 29.
        c.FillRect({0, 4, 644, 322});
        c.SetBrushStyle(BrushStyle::Clear);
        c.BrushCopy({80, 242, 95, 272}, img, {0, 0, 15, 30}, clBlack);
        c.Refresh();
        // Setting a brush property is logged as an entry of its own, in sequence with the drawing
        // calls.
        QCOMPARE(c.calls(), QStringList({"Brush.Color=clBlack", "FillRect(0,4,644,322)", "Brush.Style=bsClear",
                                         "BrushCopy(80,242,95,272<-0,0,15,30,clBlack)", "Refresh"}));
        // The forwarded canvas drew the fill.
        QCOMPARE(at(img, 0, 29), clBlack);
    }
};

// The moc include that follows is needed because a Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestCanvas)
#include "tst_canvas.moc"
