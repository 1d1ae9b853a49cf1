// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QColor>
#include <QImage>
#include <QPointF>
#include <algorithm>
#include <cmath>

// Contrast ratio of two colours as the web's accessibility guidelines define
// it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, from 1 (same)
// to 21 (black on white).  4.5 is the least for ordinary text.
inline double relativeLuminance(const QColor& c)
{
    auto channel = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF())
           + 0.0722 * channel(c.blueF());
}

inline double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixel within `radius` logical pixels of `at` that stands out most from
// `background`, and its contrast with it: what an eye finds of a stick there.
inline double strongestContrastNear(const QImage& img, QPointF at, const QColor& background,
                                    qreal radius = 1.0)
{
    const qreal dpr = img.devicePixelRatio();
    const int r = int(std::ceil(radius * dpr));
    const QPoint c = (at * dpr).toPoint();
    double best = 1.0;
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const QPoint p = c + QPoint(dx, dy);
            if (img.rect().contains(p))
                best = std::max(best, contrastRatio(img.pixelColor(p), background));
        }
    return best;
}
