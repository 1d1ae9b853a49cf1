// SPDX-License-Identifier: GPL-3.0-or-later
// The glyph reader against Qt's SVG renderer: the button glyphs as the
// program draws them, and small drawings for each part of SVG it reads.
#include "platform/widgets/controls.h"
#include "platform/canvas/vectorglyph.h"

#include <QDir>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

using ui::VectorGlyph;

namespace {

// Pixels, premultiplied, compared channel by channel (alpha included).
struct Difference {
    // Both tolerance checks use max and mean; over and worst only make the failure message more
    // useful.
    int max = 0;            // the largest difference of any channel, 0..255
    double mean = 0;        // the mean over pixels of their largest difference
    int over = 0;           // pixels differing by more than Difference::strong
    QPoint worst;
    static constexpr int strong = 96;
};

// Takes each pixel's largest channel difference, so red off by 10 and alpha by 40 counts once, as
// 40. The bounds come from the first picture: both must have the same size, and it must not be
// empty, since the mean divides by its area.
Difference compare(const QImage& a, const QImage& b)
{
    Difference d;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    qint64 sum = 0;
    for (int j = 0; j < x.height(); ++j) {
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            const int diff = qMax(qMax(qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q))),
                                  qMax(qAbs(qBlue(p) - qBlue(q)), qAbs(qAlpha(p) - qAlpha(q))));
            sum += diff;
            // Strictly greater, so among equal differences the first pixel in reading order is
            // kept; two identical pictures leave worst at (0, 0).
            if (diff > d.max) {
                d.max = diff;
                d.worst = QPoint(i, j);
            }
            if (diff > Difference::strong)
                ++d.over;
        }
    }
    d.mean = double(sum) / (x.width() * x.height());
    return d;
}

// A size x size picture at `scale` device pixels per pixel, on transparent,
// as the buttons' glyphs are drawn.
QImage drawn(qreal scale, const std::function<void(QPainter&)>& draw, int size = 16)
{
    // Rounded to whole pixels: 16 at 1.40625 is 22.5, which gives a picture 23 pixels wide.
    QImage img(qRound(size * scale), qRound(size * scale), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn.
    img.fill(Qt::transparent);
    // Set before the painter opens, so that draw works in unscaled units, 0 to size, at any scale.
    img.setDevicePixelRatio(scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return img;
}

// The reference picture. It shares its set-up with byReader through drawn, so a difference between
// the two comes from the renderers themselves.
QImage byQtSvg(const QByteArray& svg, qreal scale, int size = 16)
{
    return drawn(scale, [&](QPainter& p) {
        QSvgRenderer r(svg);
        r.render(&p, QRectF(0, 0, size, size));
    }, size);
}

// Parses the data afresh on each call; tests that also need isValid or skipped build a glyph of
// their own.
QImage byReader(const QByteArray& svg, qreal scale, int size = 16)
{
    return drawn(scale, [&](QPainter& p) { VectorGlyph::fromData(svg).render(p, QRectF(0, 0, size, size)); }, size);
}

// Blank means fully transparent, not white. The tests use it to reject an empty reference, which
// would match a reader that drew nothing.
bool isBlank(const QImage& img)
{
    for (int j = 0; j < img.height(); ++j)
        for (int i = 0; i < img.width(); ++i)
            if (qAlpha(img.pixel(i, j)) != 0)
                return false;
    return true;
}

// Gives an empty array when the file cannot be opened, so the caller gets no error from here.
QByteArray fileData(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// With a 16 by 16 view box drawn into a 16 by 16 square, one SVG unit is one unscaled pixel. The
// xlink namespace is declared for the gradient that refers to another by xlink:href.
QByteArray svg16(const QByteArray& body)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
           "width='16' height='16' viewBox='0 0 16 16'>"
        + body + "</svg>";
}

// How near the two renderers must be: anti-aliased edges may differ a
// little, but a shape left out or a wrong colour differs by far more.
constexpr int MaxDifference = 32;
// At scale 1 there are 256 pixels, so their differences may add up to 128: four pixels at the full
// 32, for instance. This catches a slight error spread over a wide area, which the maximum alone
// would let through.
constexpr double MaxMeanDifference = 0.5;

QString describe(const Difference& d)
{
    // Each arg fills the lowest marker still left, so the calls must stay in the order of the
    // numbers.
    return QStringLiteral("max %1 at (%2, %3), mean %4, %5 pixels over %6")
        .arg(d.max)
        .arg(d.worst.x())
        .arg(d.worst.y())
        .arg(d.mean, 0, 'f', 3)
        .arg(d.over)
        .arg(Difference::strong);
}

} // namespace

// Known SVG is held against Qt's renderer within the two limits above. Drawings with unknown parts
// are held against the reader's own picture of the same drawing without them, with no tolerance.
// Unreadable input must leave the target untouched.
class TestVectorGlyph : public QObject {
    Q_OBJECT

private slots:
    // A warning from Qt's renderer means the reference itself is wrong.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    // Every glyph of the buttons, drawn the way the buttons draw it, at the
    // scales of a plain screen, of the projector scale and of a 2x screen.
    void buttonGlyphsMatchQtSvg_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<qreal>("scale");
        const QStringList files = QDir(QStringLiteral(":/glyphs")).entryList({QStringLiteral("*.svg")});
        // Without a fixed count, a missing resource folder would give no rows and nothing would be
        // checked. Change it when a glyph is added or removed; 12 files at three scales make 36
        // rows.
        QCOMPARE(files.size(), 12);
        for (const QString& f : files)
            for (qreal scale : {1.0, 1.40625, 2.0})
                QTest::addRow("%s at %g", qPrintable(f), scale) << QStringLiteral(":/glyphs/") + f << scale;
    }
    void buttonGlyphsMatchQtSvg()
    {
        QFETCH(QString, path);
        QFETCH(qreal, scale);
        const VectorGlyph glyph = VectorGlyph::fromFile(path);
        QVERIFY2(glyph.isValid(), qPrintable(glyph.error()));
        // A button glyph may use only what the reader knows; any part it leaves out fails here by
        // name.
        QVERIFY2(glyph.skipped().isEmpty(), qPrintable(glyph.skipped().join(QStringLiteral(", "))));
        QCOMPARE(glyph.defaultSize(), QSizeF(16, 16));

        // Goes through glyphFromSvg and its icon instead of byReader, so the route to the button's
        // pixmap is tested as well.
        const QImage ours = ui::glyphFromSvg(path).icon().pixmap(QSize(16, 16), scale).toImage();
        const QImage reference = byQtSvg(fileData(path), scale);
        // Must come before compare, which reads both pictures with the bounds of the first.
        QCOMPARE(ours.size(), reference.size());
        QCOMPARE(ours.width(), qRound(16 * scale));   // drawn at the device's resolution
        QVERIFY(!isBlank(reference));
        const Difference d = compare(ours, reference);
        // Logged on success too, which shows how close each glyph is to the limits. It has to stay
        // below warning level, because init makes any warning a failure.
        qInfo("%s at %g: %s", qPrintable(path), scale, qPrintable(describe(d)));
        QVERIFY2(d.max <= MaxDifference && d.mean <= MaxMeanDifference, qPrintable(describe(d)));
    }

    // What the glyphs do not use yet, each part checked on its own.
    void readerMatchesQtSvg_data()
    {
        QTest::addColumn<QByteArray>("svg");
        // A leading lower-case m counts from the origin. The outline goes (2,2), (12,2), (12,5),
        // (8,5), (6,8), (6,13), (2,13), then closes.
        QTest::newRow("relative path commands, H and V")
            << svg16("<path d='m2 2h10v3h-4l-2 3v5H2z' fill='#208020' stroke='#000' stroke-width='0.8'/>");
        // S and T mirror the previous control point about the current point: (6,1) about (8,8)
        // gives (10,15), and (4,6) about (8,12) gives (12,18).
        QTest::newRow("smooth cubic and quadratic curves")
            << svg16("<path d='M1 8 C3 1 6 1 8 8 S13 15 15 8' fill='none' stroke='#c00000' stroke-width='1.5'/>"
                     "<path d='M1 12 Q4 6 8 12 T15 12' fill='none' stroke='#0000c0' stroke-width='1.2'/>");
        QTest::newRow("rotated elliptical arcs, large and small")
            << svg16("<path d='M3 8 a5 3 30 1 0 10 0' fill='#ffd000' stroke='#603000'/>"
                     "<path d='M3 4 A4 2 -20 0 1 12 5' fill='none' stroke='#000080' stroke-width='0.7'/>");
        // The end points are 12 apart, out of reach for a radius of 1. SVG then enlarges the radii
        // until they just fit, here to 6, which gives a half circle.
        QTest::newRow("arc radii too small to reach")
            << svg16("<path d='M2 8 A1 1 0 0 1 14 8' fill='none' stroke='#800080' stroke-width='1.5'/>");
        // A minus sign or a second dot starts a new number: 14-0.5.5,14 reads as 14, -0.5, .5, 14.
        // The exponent 1e1 is 10, so that line ends at (14, 4).
        QTest::newRow("numbers run together, a sharp mitred corner")
            << svg16("<path d='M2,2L14-0.5.5,14zM4 4l1e1 0' fill='#4080ff' stroke='#000' stroke-width='.6'/>");
        // Lists work on a point from right to left, the inner element's first: skew, rotate,
        // scale, translate. The matrix sends (4, 0) to (5, 11.2) and (0, 4) to (0.2, 14).
        QTest::newRow("transform lists and matrix")
            << svg16("<g transform='translate(8 8) scale(1.2,0.8)'><rect x='-4' y='-4' width='8' height='8' "
                     "fill='#00a0a0' transform='rotate(20) skewX(10)'/></g>"
                     "<path d='M0 0 L4 0 L0 4 Z' transform='matrix(1 0.3 -0.2 1 1 10)' fill='#c04000'/>");
        // The rectangle gives only ry; rx then takes the same value, 1.5.
        QTest::newRow("ellipse, polygon, polyline, rounded rect")
            << svg16("<ellipse cx='5' cy='5' rx='4' ry='2.5' fill='#80c080'/>"
                     "<polygon points='9,2 15,4 12,8' fill='#c080c0' stroke='#400040' stroke-width='0.5'/>"
                     "<polyline points='1 15 4 10 7 14 10 9' fill='none' stroke='#000' stroke-linejoin='bevel'/>"
                     "<rect x='10' y='10' width='5' height='5' ry='1.5' fill='#2040a0'/>");
        // Both squares run in the same direction, so the default non-zero rule would fill the
        // inner one; only even-odd leaves the hole.
        QTest::newRow("even-odd fill")
            << svg16("<path d='M1 1H15V15H1Z M4 4H12V12H4Z' fill='#000080' fill-rule='evenodd'/>");
        // Opacities multiply: the inside of the circle is painted at 0.5 x 0.8 = 0.4, and the
        // outer part of its stroke at 0.4 x 0.8 = 0.32.
        QTest::newRow("opacities")
            << svg16("<rect x='1' y='1' width='10' height='10' fill='#ff0000'/>"
                     "<circle cx='10' cy='10' r='5' fill='#0000ff' fill-opacity='0.5' stroke='#00ff00' "
                     "stroke-opacity='0.4' stroke-width='2' opacity='0.8'/>");
        // The path has no paint of its own and takes the group's red stroke and absent fill. The
        // circle keeps that stroke, but fills with the group's color value.
        QTest::newRow("style attribute, inheritance and currentColor")
            << svg16("<g style='fill:none; stroke:#a00000; stroke-width:1.5' color='#008000'>"
                     "<path d='M2 2 L14 2 L14 8'/><circle cx='8' cy='11' r='3' fill='currentColor'/></g>");
        // A dash list of odd length is repeated to make it even: dash 2, gap 1, dash 0.5, gap 2,
        // dash 1, gap 0.5. The offset starts 0.7 into it, so the first dash is 1.3 long.
        QTest::newRow("square caps, odd dash list with an offset, miter join")
            << svg16("<path d='M2 3 L14 3 L8 14' fill='none' stroke='#000' stroke-width='1.4' stroke-linecap='square' "
                     "stroke-dasharray='2 1 0.5' stroke-dashoffset='0.7' stroke-linejoin='miter'/>");
        // Without gradientUnits the coordinates are fractions of the shape's box, so the first
        // gradient runs from (1, 1) to (15, 7), the corners of its rectangle.
        QTest::newRow("gradients in the object's box, with percentages")
            << svg16("<linearGradient id='a' x1='0%' y1='0%' x2='100%' y2='100%'><stop offset='0' stop-color='red'/>"
                     "<stop offset='100%' stop-color='blue' stop-opacity='0.5'/></linearGradient>"
                     "<radialGradient id='b' cx='0.5' cy='0.5' r='0.5' fx='0.3' fy='0.3'><stop offset='0' stop-color='#fff'/>"
                     "<stop offset='1' stop-color='#080'/></radialGradient>"
                     "<rect x='1' y='1' width='14' height='6' fill='url(#a)'/><circle cx='8' cy='11.5' r='4' fill='url(#b)'/>");
        // Gradient c has no stops and borrows those of base. In user space it runs from y 2 to y
        // 14, so the rectangle's top and bottom strips keep the end colours.
        QTest::newRow("gradient named before it is defined, stops from another")
            << svg16("<rect x='1' y='1' width='14' height='14' fill='url(#c)'/>"
                     "<linearGradient id='base'><stop offset='0' stop-color='#ff0'/><stop offset='1' stop-color='#f00'/></linearGradient>"
                     "<linearGradient id='c' xlink:href='#base' x1='0' y1='2' x2='0' y2='14' gradientUnits='userSpaceOnUse'/>");
    }
    void readerMatchesQtSvg()
    {
        QFETCH(QByteArray, svg);
        const VectorGlyph glyph = VectorGlyph::fromData(svg);
        QVERIFY2(glyph.isValid(), qPrintable(glyph.error()));
        QVERIFY2(glyph.skipped().isEmpty(), qPrintable(glyph.skipped().join(QStringLiteral(", "))));
        for (qreal scale : {1.0, 2.0}) {
            const QImage reference = byQtSvg(svg, scale);
            // Two empty pictures would compare as equal, so the reference must show something.
            QVERIFY(!isBlank(reference));
            const Difference d = compare(byReader(svg, scale), reference);
            QVERIFY2(d.max <= MaxDifference && d.mean <= MaxMeanDifference,
                     qPrintable(QStringLiteral("at %1: ").arg(scale) + describe(d)));
        }
    }

    // A file with parts the reader does not know still draws what it knows,
    // and names the rest.
    void unknownPartsAreNamedAndLeftOut_data()
    {
        QTest::addColumn<QByteArray>("svg");
        // Entries take several forms: an element, element@attribute, element@attribute=value for a
        // value that cannot be read, and url(#id) for a paint that is not found.
        QTest::addColumn<QStringList>("skipped");
        QTest::addColumn<QByteArray>("understood");   // the same picture without the unknown parts
        const QByteArray square = "<rect x='2' y='2' width='12' height='12' fill='#008000'/>";
        // Only the outer element is named; its tspan gets no entry of its own.
        QTest::newRow("unknown element and its children")
            << svg16(square + "<text x='1' y='10'><tspan>A</tspan></text>") << QStringList{"text"} << svg16(square);
        QTest::newRow("unknown attribute")
            << svg16("<rect x='2' y='2' width='12' height='12' fill='#008000' filter='url(#f)'/>")
            << QStringList{"rect@filter"} << svg16(square);
        QTest::newRow("element of another namespace")
            << svg16(square + "<x:thing xmlns:x='urn:other'/>") << QStringList{"x:thing"} << svg16(square);
        // Five digits make no valid colour. With the attribute ignored, the circle gets the
        // default black fill, as in the comparison drawing.
        QTest::newRow("bad colour: the attribute is ignored")
            << svg16(square + "<circle cx='8' cy='8' r='3' fill='#12345'/>")
            << QStringList{"circle@fill=#12345"} << svg16(square + "<circle cx='8' cy='8' r='3'/>");
        // The closed square is complete before the fault, and the lone move to (4, 4) paints
        // nothing, so only the square remains.
        QTest::newRow("path data broken half way: drawn up to the fault")
            << svg16("<path d='M2 2 L14 2 L14 14 L2 14 Z M4 4 L ? 8' fill='#008000'/>")
            << QStringList{"path@d=M2 2 L14 2 L14 14 L2 14 Z M4 4 L ? 8"}
            << svg16("<path d='M2 2 L14 2 L14 14 L2 14 Z' fill='#008000'/>");
        // A shape whose gradient is not found is left unfilled and does not fall back to black, so
        // the picture is the square alone.
        QTest::newRow("missing gradient")
            << svg16(square + "<circle cx='8' cy='8' r='3' fill='url(#none)'/>") << QStringList{"url(#none)"}
            << svg16(square);
        QTest::newRow("bad transform: drawn untransformed")
            << svg16("<rect x='2' y='2' width='12' height='12' fill='#008000' transform='turn(3)'/>")
            << QStringList{"rect@transform=turn(3)"} << svg16(square);
    }
    void unknownPartsAreNamedAndLeftOut()
    {
        QFETCH(QByteArray, svg);
        QFETCH(QStringList, skipped);
        QFETCH(QByteArray, understood);
        const VectorGlyph glyph = VectorGlyph::fromData(svg);
        QVERIFY(glyph.isValid());
        QCOMPARE(glyph.skipped(), skipped);
        // Pixel for pixel, with no tolerance: the same renderer draws both sides.
        QCOMPARE(byReader(svg, 2), byReader(understood, 2));
        // Guards against a reader that drops everything, since two blank pictures would have
        // passed the line above.
        QVERIFY(!glyph.shapes().isEmpty());
    }

    // Not a picture at all: nothing drawn, nothing broken.
    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("data");
        QTest::newRow("missing file") << QStringLiteral(":/glyphs/none.svg") << QByteArray();
        QTest::newRow("not XML") << QString() << QByteArray("M2 2 L14 14");
        QTest::newRow("cut short") << QString() << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'><rect");
        // The closing tag is removed, so the data ends inside the circle's tag. The rectangle read
        // before it must be discarded too: the test expects no shapes at all.
        QTest::newRow("broken after a shape")
            << QString() << svg16("<rect x='2' y='2' width='12' height='12'/><circle").replace("</svg>", "");
        // Well-formed XML, but its root is not an svg element.
        QTest::newRow("another document") << QString() << QByteArray("<html><body/></html>");
        QTest::newRow("empty") << QString() << QByteArray();
    }
    void unreadableFiles()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, data);
        // A row fills in either the path or the data; an empty path means the data is read, even
        // when that is empty too.
        const VectorGlyph glyph = path.isEmpty() ? VectorGlyph::fromData(data) : VectorGlyph::fromFile(path);
        QVERIFY(!glyph.isValid());
        QVERIFY(!glyph.error().isEmpty());
        QVERIFY(glyph.shapes().isEmpty());
        QImage blank(32, 32, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        // The copy shares its pixels with blank until the painter writes to it, so blank itself
        // stays unchanged for the comparison.
        QImage img = blank;
        {
            QPainter p(&img);
            // Called on an invalid glyph on purpose: render must accept one and draw nothing.
            glyph.render(p, QRectF(0, 0, 16, 16));
        }
        QCOMPARE(img, blank);
    }
};

// The main made here also creates the application object, which the pixmaps of the button glyph
// test need.
QTEST_MAIN(TestVectorGlyph)
#include "tst_vectorglyph.moc"
