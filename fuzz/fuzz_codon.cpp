// SPDX-License-Identifier: GPL-3.0-or-later
// The codon lookup: any text gives an abbreviation of the table, "NS" or
// "???", read from its first three characters only, and "???" unless they
// are three of the upper-case letters U, C, A, G.
#include "fuzzinput.h"
#include "translation/codegenetique.h"

#include <QSet>

namespace {

bool isBase(QChar c) { return c == u'U' || c == u'C' || c == u'A' || c == u'G'; }

void checkLookup(const QString& text)
{
    static const QSet<QString> names = [] {
        QSet<QString> s;
        for (const auto& e : CodeGenetique)
            s.insert(e.str());
        return s;
    }();
    const QString r = AcideAmineDuCodon(text);
    FUZZ_CHECK(!r.isEmpty(), "empty result for '%s'", qPrintable(text));
    FUZZ_CHECK(r == QLatin1String("???") || names.contains(r), "'%s' gives '%s'", qPrintable(text), qPrintable(r));
    FUZZ_CHECK(r == AcideAmineDuCodon(text.left(3)), "characters after the third count in '%s'", qPrintable(text));
    const bool codon = text.size() >= 3 && isBase(text[0]) && isBase(text[1]) && isBase(text[2]);
    FUZZ_CHECK(codon == (r != QLatin1String("???")), "'%s' gives '%s'", qPrintable(text), qPrintable(r));
    if (codon) {
        const auto rank = [](QChar c) { return int(QStringView(u"UCAG").indexOf(c)); };
        const int i = 16 * rank(text[0]) + 4 * rank(text[1]) + rank(text[2]);
        FUZZ_CHECK(r == CodeGenetique[size_t(i)].str(), "'%s' is not entry %d", qPrintable(text), i);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const QString text = in.text(64);
    checkLookup(text);
    // What an entry that turns letters to upper case holds: ß becomes SS,
    // ﬁ becomes FI, so the text grows.
    checkLookup(text.toUpper());
    checkLookup(text.toLower());
    return 0;
}
