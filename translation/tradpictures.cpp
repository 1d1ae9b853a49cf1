// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/tradpictures.h"
#include "platform/canvas/canvas.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace trad {

namespace {

QImage blackImage(int w, int h, qreal dpr)
{
    QImage img(qRound(w * dpr), qRound(h * dpr), QImage::Format_RGB32);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::black);
    return img;
}

// The subunits are drawn in the frame of the assembled picture (120 x 124)
// and mapped into other frames.
const QRectF largeBox(6, 3, 110, 85);

QPainterPath largeSubunit()
{
    QPainterPath p;
    p.moveTo(30, 14);
    p.cubicTo(44, 2, 92, 0, 108, 14);
    p.cubicTo(121, 26, 118, 66, 110, 80);
    p.cubicTo(106, 87, 98, 88, 90, 88);
    p.lineTo(22, 88);
    p.cubicTo(10, 88, 6, 78, 7, 64);
    p.cubicTo(8, 50, 14, 42, 20, 34);
    p.cubicTo(24, 28, 24, 20, 30, 14);
    p.closeSubpath();
    return p;
}

QPainterPath smallSubunit()
{
    QPainterPath p;
    p.moveTo(4, 100);
    p.cubicTo(4, 86, 16, 80, 34, 82);
    p.lineTo(92, 82);
    p.cubicTo(110, 80, 117, 90, 116, 102);
    p.cubicTo(115, 116, 102, 123, 84, 123);
    p.lineTo(32, 123);
    p.cubicTo(12, 123, 4, 114, 4, 100);
    p.closeSubpath();
    return p;
}

void paintLarge(QPainter& p)
{
    const QPainterPath body = largeSubunit();
    QRadialGradient g(QPointF(60, 30), 80, QPointF(48, 22));
    g.setColorAt(0, QColor(200, 200, 200));
    g.setColorAt(0.6, QColor(150, 150, 150));
    g.setColorAt(1, QColor(96, 96, 96));
    p.setPen(QPen(QColor(220, 220, 220), 1.2));
    p.setBrush(g);
    p.drawPath(body);
    // Folds of the ribosomal RNA, and the groove where the chain leaves.
    p.setClipPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(118, 118, 118), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(40, 18, 40, 30), 20 * 16, 140 * 16);
    p.drawArc(QRectF(70, 36, 34, 28), 200 * 16, 120 * 16);
    p.drawArc(QRectF(26, 44, 30, 26), 60 * 16, 150 * 16);
    // The exit tunnel, from the sites to the upper left where the chain leaves.
    QPainterPath tunnel;
    tunnel.moveTo(78, 70);
    tunnel.cubicTo(64, 56, 44, 50, 26, 22);
    p.setPen(QPen(QColor(104, 104, 104), 5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(tunnel);
    p.setPen(QPen(QColor(84, 84, 84), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(tunnel);
    // The sites where the transfer RNAs sit, above the codons read.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 110, 110));
    p.drawRoundedRect(QRectF(72, 66, 20, 22), 5, 5);
    p.drawRoundedRect(QRectF(96, 66, 18, 22), 5, 5);
    p.setClipping(false);
}

// The small subunit apart, in the frame of the dissociated picture: a
// saddle on top where the mRNA binds.
QPainterPath smallSubunitApart()
{
    QPainterPath p;
    p.moveTo(3, 182);
    p.cubicTo(3, 160, 14, 149, 32, 150);
    p.cubicTo(48, 151, 58, 158, 76, 156);
    p.cubicTo(96, 152, 114, 154, 114, 176);
    p.lineTo(114, 198);
    p.cubicTo(114, 216, 102, 224, 84, 224);
    p.lineTo(34, 224);
    p.cubicTo(14, 224, 3, 214, 3, 198);
    p.closeSubpath();
    return p;
}

void paintSmall(QPainter& p, const QPainterPath& body)
{
    const QRectF box = body.boundingRect();
    QLinearGradient g(QPointF(0, box.top()), QPointF(0, box.bottom()));
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.55, QColor(236, 236, 236));
    g.setColorAt(1, QColor(176, 176, 176));
    p.setPen(QPen(QColor(150, 150, 150), 1.0));
    p.setBrush(g);
    p.drawPath(body);
    p.setClipPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(196, 196, 196), 1.2, Qt::SolidLine, Qt::RoundCap));
    const qreal y = box.bottom() - 15;
    p.drawArc(QRectF(box.left() + 10, y, 40, 20), 30 * 16, 120 * 16);
    p.drawArc(QRectF(box.left() + 60, y, 44, 20), 30 * 16, 120 * 16);
    p.setClipping(false);
}

// Maps the frame `from` onto `to`.
QTransform mapBox(const QRectF& from, const QRectF& to)
{
    QTransform t;
    t.translate(to.left(), to.top());
    t.scale(to.width() / from.width(), to.height() / from.height());
    t.translate(-from.left(), -from.top());
    return t;
}

void paintAssembled(QPainter& p)
{
    paintLarge(p);
    paintSmall(p, smallSubunit());
}

// One nucleotide in its 16 x 30 cell.
void paintNucleotide(QPainter& p, QChar base)
{
    const bool purine = base == u'A' || base == u'G';
    QColor colour;
    switch (base.unicode()) {
    case u'A': colour = QColor(232, 72, 72); break;
    case u'U': colour = QColor(236, 200, 40); break;
    case u'C': colour = QColor(72, 170, 240); break;
    default: colour = QColor(176, 96, 224); break;
    }
    const QColor edge = colour.lighter(140);

    // Read from 5' (left) to 3' (right): each nucleotide's phosphate is on
    // its 5' side, bound to its ribose, whose 3' side bonds to the next
    // cell's phosphate.  The first nucleotide of a strand thus shows its 5'
    // phosphate, the last one ends on its ribose.
    constexpr qreal baseX = 8.0;  // base and ribose
    constexpr qreal phosphateX = 2.3;
    p.setPen(QPen(QColor(235, 235, 235), 1.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(phosphateX, 16.5), QPointF(15, 16.5));
    // Glycosidic bond.
    p.drawLine(QPointF(baseX, 10.5), QPointF(baseX, 14));

    // Base: two fused rings for a purine, one ring for a pyrimidine.
    p.setPen(QPen(edge, 0.8));
    p.setBrush(colour);
    auto ring = [](QPointF c, qreal radius, int sides, qreal start) {
        QPolygonF poly;
        for (int i = 0; i < sides; ++i) {
            const qreal a = start + i * 2 * M_PI / sides;
            poly << QPointF(c.x() + radius * std::cos(a), c.y() + radius * std::sin(a));
        }
        return poly;
    };
    if (purine) {
        p.drawPolygon(ring(QPointF(baseX, 7.6), 3.3, 6, M_PI / 6));
        p.drawPolygon(ring(QPointF(baseX - 4.4, 5.0), 2.6, 5, 0));
    } else {
        p.drawPolygon(ring(QPointF(baseX, 6.8), 3.8, 6, M_PI / 6));
    }

    // Ribose: a pentagon, and the phosphate as a small ball.
    p.setPen(QPen(QColor(250, 226, 180), 0.8));
    p.setBrush(QColor(214, 160, 96));
    p.drawPolygon(ring(QPointF(baseX, 17.2), 3.1, 5, -M_PI / 2));
    p.setPen(Qt::NoPen);
    QRadialGradient ball(QPointF(phosphateX - 0.2, 15.8), 2.6, QPointF(phosphateX - 0.8, 15.2));
    ball.setColorAt(0, QColor(255, 236, 140));
    ball.setColorAt(1, QColor(230, 150, 20));
    p.setBrush(ball);
    p.drawEllipse(QPointF(phosphateX, 16.5), 2.1, 2.1);

    // The letter, in green along the bottom.
    p.setPen(CouleurLettresARNm);
    p.setFont(ui::makeFont(10, true));
    p.drawText(QRectF(0, 20, 15, 10), Qt::AlignHCenter | Qt::AlignBottom, QString(base));
}

} // namespace

qreal pictureRatio(qreal screenRatio) { return qMax<qreal>(2.0, screenRatio); }

QImage imageR(qreal dpr)
{
    QImage img = blackImage(120, 124, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintAssembled(p);
    return img;
}

QImage imageRiboDissoc(qreal dpr)
{
    QImage img = blackImage(117, 226, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(mapBox(largeBox, QRectF(2, 1, 113, 94)));
    paintLarge(p);
    p.resetTransform();
    paintSmall(p, smallSubunitApart());
    return img;
}

QImage imageAUCG(qreal dpr)
{
    QImage img = blackImage(64, 30, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QString bases = QStringLiteral("AUCG");
    for (int i = 0; i < 4; ++i) {
        p.save();
        p.translate(16 * i, 0);
        p.setClipRect(QRectF(0, 0, 15, 30));
        paintNucleotide(p, bases[i]);
        p.restore();
    }
    return img;
}

QImage imageRibosomeLegende(qreal dpr)
{
    QImage img = blackImage(60, 62, dpr);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setTransform(mapBox(QRectF(0, 0, 120, 124), QRectF(0, 0, 60, 62)));
    paintAssembled(p);
    return img;
}

} // namespace trad
