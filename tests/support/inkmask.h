// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QImage>
#include <QList>
#include <algorithm>

// Intersection over union of two ink masks (true where a picture has ink):
// 1 for the same drawing, near 0 for unrelated ones.
inline double overlap(const QList<bool>& a, const QList<bool>& b)
{
    int both = 0, either = 0;
    for (int i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either ? double(both) / either : 0.0;
}

// The height of the band of rows, between columns x0 and x1, whose pixels
// pass `inked`: how tall a drawing looks.
template <class Inked>
int inkHeight(const QImage& img, Inked inked, int x0 = 0, int x1 = -1)
{
    if (x1 < 0)
        x1 = img.width();
    int top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = x0; x < x1; ++x)
            if (inked(img.pixel(x, y))) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return bottom >= top ? bottom - top + 1 : 0;
}
