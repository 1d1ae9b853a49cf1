// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/icon.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace common {

namespace {

// A vertical wavy strand from y = 2 to y = 30 around column cx.
QPainterPath strand(double cx, double amplitude, double phase)
{
    QPainterPath path;
    for (int i = 0; i <= 56; ++i) {
        const double y = 2.0 + i * 0.5;
        const double x = cx + amplitude * std::sin((y - 2.0) / 28.0 * 2.0 * M_PI + phase);
        if (i == 0)
            path.moveTo(x, y);
        else
            path.lineTo(x, y);
    }
    return path;
}

void stroke(QPainter& p, const QPainterPath& path, const QColor& c, double width)
{
    p.strokePath(path, QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace

void paintProgramIcon(QPainter& p)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);

    // The double strand: each strand is a pair of lines side by side.
    const double cx = 7.0;
    stroke(p, strand(cx - 0.8, 4.5, 0.0), QColor(0, 128, 0), 1.3);
    stroke(p, strand(cx + 0.8, 4.5, 0.0), QColor(0, 0, 255), 1.3);
    stroke(p, strand(cx - 0.8, 4.5, M_PI), QColor(255, 0, 255), 1.3);
    stroke(p, strand(cx + 0.8, 4.5, M_PI), QColor(255, 0, 0), 1.3);

    // The arrow.
    p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(13.5, 16.0), QPointF(19.0, 16.0));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygonF({QPointF(18.0, 12.5), QPointF(22.0, 16.0), QPointF(18.0, 19.5)}));

    // The single strand.
    stroke(p, strand(26.5, 3.5, 0.0), QColor(255, 0, 0), 1.8);
    p.restore();
}

QImage programIconImage(qreal dpr)
{
    // Several windows show the icon: it is drawn once for each scale.
    static QHash<int, QImage> drawn;
    const int key = qRound(dpr * 100);
    if (auto found = drawn.constFind(key); found != drawn.constEnd())
        return *found;
    QImage img(qRound(32 * dpr), qRound(32 * dpr), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    img.setDevicePixelRatio(dpr);
    {
        QPainter p(&img);
        paintProgramIcon(p);
    }
    drawn.insert(key, img);
    return img;
}

} // namespace common
