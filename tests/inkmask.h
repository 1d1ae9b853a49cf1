#pragma once
#include <QList>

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
