// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/sequenceentry.h"

namespace common {

qsizetype NombreDeCaracteres(const QString& text)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++n)
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
    return n;
}

bool EstEspace(QChar c)
{
    // Unicode's white space (tabs, line breaks, no-break and thin spaces...)
    // and the zero-width spaces that documents hide between letters.
    return c.isSpace() || c == u'\u200B' || c == u'\u2060' || c == u'\uFEFF' || c == u'\u180E';
}

QString SansEspaces(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!EstEspace(c))
            out += c;
    return out;
}

} // namespace common
