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

bool EstInvisible(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Other_Control || k == QChar::Other_Format;
}

bool EstEspace(QChar c)
{
    // Unicode's white space (tabs, line breaks, no-break and thin spaces...);
    // the zero-width spaces that documents hide between letters are format
    // characters, invisible.
    return c.isSpace() || (!c.isSurrogate() && EstInvisible(c.unicode()));
}

namespace {

// The text without the code points `drop` names; a pair of surrogates is
// one code point (the format characters outside the Basic Multilingual
// Plane, the tags U+E0001 to U+E007F among them).
template <class Drop>
QString sans(const QString& text, Drop drop)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            if (!drop(QChar::surrogateToUcs4(c, text[i + 1])))
                out.append(c).append(text[i + 1]);
            ++i;
        } else if (!drop(c.isSurrogate() ? char32_t(0xFFFD) : char32_t(c.unicode()))) {
            out += c;
        }
    }
    return out;
}

} // namespace

QString SansEspaces(const QString& text)
{
    return sans(text, [](char32_t c) { return QChar::isSpace(c) || EstInvisible(c); });
}

QString SansInvisibles(const QString& text)
{
    return sans(text, [](char32_t c) { return EstInvisible(c); });
}

QString AvisLimite(int limite)
{
    return QStringLiteral("Au plus %1 nucléotides : la suite a été ignorée !").arg(limite);
}

bool AvisLimiteReste(const QString& info, const QString& saisie, int limite)
{
    return info == AvisLimite(limite) && NombreDeCaracteres(saisie) >= limite;
}

} // namespace common
