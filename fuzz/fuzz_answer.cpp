// SPDX-License-Identifier: GPL-3.0-or-later
// The question's answer, read whole: it names at most one entry of the code
// (an amino acid or NS), the same without its invisible characters or with
// a trailing space or hyphen; an answer starting with N names NS; the
// remark on a wrong answer is only ever the Gln/Glu or Asn/Asp confusion.
#include "fuzzinput.h"
#include "translation/codegenetique.h"
#include "translation/tradlogic.h"

#include <QSet>

namespace {

void checkAnswer(const QString& typed)
{
    static const QList<QString> expected = [] {
        QSet<QString> s;
        for (const auto& e : CodeGenetique)
            s.insert(e.str());
        return s.values();
    }();
    const QString n = trad::AcideAmineNomme(typed);
    FUZZ_CHECK(n.isEmpty() || expected.contains(n), "'%s' names '%s'", qPrintable(typed), qPrintable(n));
    // Invisible characters, and what is not a letter around the words, play
    // no part in the answer.
    FUZZ_CHECK(trad::AcideAmineNomme(common::SansInvisibles(typed)) == n,
               "'%s' reads otherwise without its invisible characters", qPrintable(typed));
    FUZZ_CHECK(trad::AcideAmineNomme(typed + QStringLiteral(" -")) == n, "'%s' reads otherwise with a trailing hyphen",
               qPrintable(typed));
    int named = 0;
    for (const QString& e : expected) {
        const bool right = trad::ReponseJuste(typed, e);
        FUZZ_CHECK(right == (n == e), "'%s' is right for %s but names '%s'", qPrintable(typed), qPrintable(e),
                   qPrintable(n));
        named += right;
        const QString remark = trad::RemarqueReponse(typed, e);
        if (!remark.isEmpty()) {
            const QSet<QString> pair = remark == trad::textes::confusionGlnGlu
                                           ? QSet<QString>{QStringLiteral("Gln"), QStringLiteral("Glu")}
                                           : QSet<QString>{QStringLiteral("Asn"), QStringLiteral("Asp")};
            FUZZ_CHECK(!right && pair.contains(n) && pair.contains(e) && n != e, "'%s' for %s gets the remark '%s'",
                       qPrintable(typed), qPrintable(e), qPrintable(remark));
        }
    }
    FUZZ_CHECK(named <= 1, "'%s' names %d amino acids", qPrintable(typed), named);
    const QString visible = common::SansInvisibles(typed).trimmed();
    if (!visible.isEmpty() && visible[0].toUpper() == u'N')
        FUZZ_CHECK(n == QLatin1String("NS"), "'%s' does not read as NS", qPrintable(typed));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const QString typed = in.text(48);
    checkAnswer(typed);
    // The answer field turns letters to upper case (the upper case of ß is
    // two letters) and keeps 30 characters.
    checkAnswer(typed.toUpper());
    checkAnswer(typed.toUpper().left(30));
    return 0;
}
