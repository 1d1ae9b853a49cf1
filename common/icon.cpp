// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/icon.h"

#include <QHash>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

namespace common {

namespace {

// A vertical wavy strand from y = 2 to y = 30 around column cx.
QPolygonF strand(double cx, double amplitude, double phase)
{
    QPolygonF points;
    for (int i = 0; i <= 56; ++i) {
        const double y = 2.0 + i * 0.5;
        points << QPointF(cx + amplitude * std::sin((y - 2.0) / 28.0 * 2.0 * M_PI + phase), y);
    }
    return points;
}

// The strand drawn with a round-ended pen of `width`, as its outline: the
// points moved half the width to either side, square to the strand, joined
// by a half circle at each end.  The strand bends far less than the pen is
// wide, so the outline never crosses itself; filled, it costs a fraction of
// what stroking the fifty-six segments with round joins does.
void stroke(QPainter& p, const QPolygonF& points, const QColor& c, double width)
{
    const int n = int(points.size());
    const double r = width / 2;
    const auto normal = [&](int i) {
        const QPointF t = points[qMin(i + 1, n - 1)] - points[qMax(i - 1, 0)];
        const double length = std::hypot(t.x(), t.y());
        return QPointF(-t.y() / length, t.x() / length);
    };
    QPolygonF outline;
    const auto halfCircle = [&](QPointF centre, QPointF from) {
        const double start = std::atan2(from.y(), from.x());
        for (int k = 1; k < 8; ++k) {
            const double a = start - M_PI * k / 8;
            outline << centre + QPointF(std::cos(a), std::sin(a)) * r;
        }
    };
    for (int i = 0; i < n; ++i)
        outline << points[i] + normal(i) * r;
    halfCircle(points[n - 1], normal(n - 1));
    for (int i = n - 1; i >= 0; --i)
        outline << points[i] - normal(i) * r;
    halfCircle(points[0], -normal(0));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(outline, Qt::WindingFill);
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
