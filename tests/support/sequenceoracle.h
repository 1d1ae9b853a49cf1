// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Independent rules the random pupil and the fuzzers hold the program to,
// written apart from the program's own code so that they can disagree with it.
#include <QString>
#include <QStringView>

namespace oracle {

// Every character of `s` is one of `letters`.
inline bool onlyOf(const QString& s, QStringView letters)
{
    for (QChar c : s)
        if (!letters.contains(c))
            return false;
    return true;
}

// The DNA letter that pairs with `c`; '?' for anything else.
inline QChar partner(QChar c)
{
    switch (c.unicode()) {
    case 'A': return u'T';
    case 'T': return u'A';
    case 'C': return u'G';
    case 'G': return u'C';
    default: return u'?';
    }
}

} // namespace oracle
