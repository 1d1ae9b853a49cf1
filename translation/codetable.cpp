// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/codetable.h"
#include "translation/codegenetique.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

namespace trad {

namespace {

// The table's serif face, embedded so the picture is the same everywhere.
QString serifFamily()
{
    // The lambda runs once, on the first call, so the font files are registered a single time and
    // later calls return the stored name.
    static const QString family = [] {
        QString name = QStringLiteral("Liberation Serif");
        for (const char* file : {":/fonts-serif/LiberationSerif-Regular.ttf",
                                 ":/fonts-serif/LiberationSerif-Bold.ttf"}) {
            // addApplicationFont gives -1 when a file cannot be loaded; the name then keeps its
            // earlier value, so the family is still asked for by name.
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                name = QFontDatabase::applicationFontFamilies(id).first();
        }
        return name;
    }();
    return family;
}

// Sizes are in pixels rather than points, so the text keeps its proportion to the column and row
// constants whatever the screen's resolution.
QFont serif(int pixels, bool bold)
{
    QFont f(serifFamily());
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Column edges: first base, the four second bases, third base.
constexpr int colEdges[] = {0, 62, 126, 190, 254, 318, 400};
constexpr int headerLine = 22;  // bottom of the header's first line
constexpr int headerBottom = 43;
constexpr int band = 4;         // grey band before each group
constexpr int rowHeight = 16;
// One group is 4 + 4 * 16 = 68 high, and 43 + 4 * 68 = 315 is the height of the picture: changing
// a row, band or header height means changing the image size and the rules' end at 314 too.
constexpr int groupHeight = band + 4 * rowHeight;

// A number with its raised ordinal ending ("1" + "ère"), then `rest`,
// centred on cx with its baseline at `baseline`.
void drawOrdinal(QPainter& p, qreal cx, qreal baseline, const QString& number, const QString& ending,
                 const QString& rest)
{
    const QFont big = serif(13, true);
    const QFont small = serif(9, true);
    const QFontMetricsF fb(big), fs(small);
    // The three pieces are measured each in its own font, so that the whole text, not just the
    // number, is centred on cx.
    const qreal width = fb.horizontalAdvance(number) + fs.horizontalAdvance(ending)
                        + fb.horizontalAdvance(rest);
    qreal x = cx - width / 2;
    p.setFont(big);
    p.drawText(QPointF(x, baseline), number);
    x += fb.horizontalAdvance(number);
    p.setFont(small);
    // y grows downwards, so subtracting 5 raises the ending above the baseline.
    p.drawText(QPointF(x, baseline - 5), ending);
    x += fs.horizontalAdvance(ending);
    p.setFont(big);
    p.drawText(QPointF(x, baseline), rest);
}

} // namespace

QString texteCellule(const QString& codon)
{
    const QString aa = AcideAmineDuCodon(codon);
    return aa == QLatin1String("NS") ? QStringLiteral("STOP") : aa.toUpper();
}

QImage imageCodeGenetique(qreal dpr)
{
    // The buffer is in device pixels: a ratio of 1.5 gives 600 x 473. With the ratio set on the
    // image before the painter is opened, the drawing code keeps to 400 x 315 coordinates.
    QImage img(qRound(400 * dpr), qRound(315 * dpr), QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    // A new QImage holds uninitialised pixels, and the drawing does not paint the whole background
    // itself.
    img.fill(Qt::white);
    QPainter p(&img);
    drawCodeGenetique(p);
    return img;
}

// The painter's font, pen and render hints are left changed on return; a caller that goes on
// drawing has to save and restore them.
void drawCodeGenetique(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QString bases = QStringLiteral("UCAG");

    // Header.
    p.setPen(Qt::black);
    // A codon is read from its 5' end, as the mRNA is: the first base is the
    // one at the codon's 5' end.
    drawOrdinal(p, (colEdges[0] + colEdges[1]) / 2.0, 18, QStringLiteral("1"), QStringLiteral("ère"),
                QStringLiteral(" (5\u2032)"));
    // Centred over the four second-base columns together: (62 + 318) / 2 = 190.
    drawOrdinal(p, (colEdges[1] + colEdges[5]) / 2.0, 17, QStringLiteral("2"), QStringLiteral("ème"),
                QStringLiteral(" position"));
    drawOrdinal(p, (colEdges[5] + colEdges[6]) / 2.0, 18, QStringLiteral("3"), QStringLiteral("ème"),
                QStringLiteral(" (3\u2032)"));
    p.setFont(serif(13, true));
    for (int col : {0, 5})
        p.drawText(QRectF(colEdges[col], 21, colEdges[col + 1] - colEdges[col], 18), Qt::AlignCenter,
                   QStringLiteral("position"));
    for (int c = 0; c < 4; ++c)
        p.drawText(QRectF(colEdges[c + 1], headerLine, colEdges[c + 2] - colEdges[c + 1],
                          headerBottom - headerLine),
                   Qt::AlignCenter, QString(bases[c]));

    // Groups, one per first base.
    for (int g = 0; g < 4; ++g) {
        // For g = 1 the band starts at 43 + 68 = 111 and the rows at 115.
        const int top = headerBottom + g * groupHeight;
        p.fillRect(QRectF(0, top, 400, band), QColor(192, 192, 192));
        const int rows = top + band;
        p.setFont(serif(20, true));
        p.drawText(QRectF(colEdges[0], rows, colEdges[1], 4 * rowHeight), Qt::AlignCenter,
                   QString(bases[g]));
        for (int r = 0; r < 4; ++r) {
            const QRectF line(0, rows + r * rowHeight, 400, rowHeight);
            for (int c = 0; c < 4; ++c) {
                // Group, column and row give the first, second and third base: g = 0, c = 3, r = 2
                // is UGA, shown as STOP.
                const QString codon = QString(bases[g]) + bases[c] + bases[r];
                const QString text = texteCellule(codon);
                p.setFont(serif(12, text == QLatin1String("STOP")));
                p.drawText(QRectF(colEdges[c + 1], line.top(), colEdges[c + 2] - colEdges[c + 1],
                                  rowHeight),
                           Qt::AlignCenter, text);
            }
            p.setFont(serif(13, true));
            p.drawText(QRectF(colEdges[5], line.top(), colEdges[6] - colEdges[5], rowHeight),
                       Qt::AlignCenter, QString(bases[r]));
        }
    }

    // Rules, in black on the pixel grid.
    p.setRenderHint(QPainter::Antialiasing, false);
    // A pen of width 0 is cosmetic, one device pixel wide at any scale. The rules come after the
    // grey bands, which would otherwise cover them.
    p.setPen(QPen(Qt::black, 0));
    // The outline falls on the right and bottom edges of the rectangle, so 399 x 314 keeps it
    // inside the 400 x 315 picture.
    p.drawRect(QRectF(0, 0, 399, 314));
    p.drawLine(QPointF(colEdges[1], headerLine), QPointF(colEdges[5], headerLine));
    for (int i = 1; i < 6; ++i) {
        const int x = colEdges[i];
        // Edges 2 to 4 start under the header's first line, leaving the title of the second
        // position uncut.
        const int from = (i >= 2 && i <= 4) ? headerLine : 0;
        p.drawLine(QPointF(x, from), QPointF(x, 314));
    }
    for (int g = 0; g < 4; ++g) {
        const int top = headerBottom + g * groupHeight;
        p.drawLine(QPointF(0, top), QPointF(399, top));
        p.drawLine(QPointF(0, top + band), QPointF(399, top + band));
        // Starts at 1 because the line under the band already tops the first row; the rules begin
        // at the second column so that the tall first-base cell stays whole.
        for (int r = 1; r < 4; ++r) {
            const int y = top + band + r * rowHeight;
            p.drawLine(QPointF(colEdges[1], y), QPointF(399, y));
        }
    }
}

} // namespace trad
