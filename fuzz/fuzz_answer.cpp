// SPDX-License-Identifier: GPL-3.0-or-later
// The question's answer: read from its first three characters, with ISO,
// TRY, STO, STP and anything starting with N taken as ILE, TRP, NS; at most
// one amino acid (or NS) is ever named by one answer.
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
    const QString n = trad::NormaliserReponse(typed);
    // Invisible characters play no part in the answer.
    FUZZ_CHECK(trad::NormaliserReponse(common::SansInvisibles(typed)) == n, "'%s' reads otherwise without its invisible characters",
               qPrintable(typed));
    FUZZ_CHECK(n.size() <= 3, "'%s' reads as '%s'", qPrintable(typed), qPrintable(n));
    FUZZ_CHECK(trad::NormaliserReponse(n) == n, "'%s' reads as '%s', which reads otherwise", qPrintable(typed),
               qPrintable(n));
    int named = 0;
    for (const QString& e : expected)
        if (trad::ReponseJuste(typed, e)) {
            ++named;
            FUZZ_CHECK(n == e.toUpper(), "'%s' names %s but reads as '%s'", qPrintable(typed), qPrintable(e),
                       qPrintable(n));
        }
    FUZZ_CHECK(named <= 1, "'%s' names %d amino acids", qPrintable(typed), named);
    if (!typed.isEmpty() && typed[0].toUpper() == u'N')
        FUZZ_CHECK(n == QLatin1String("NS"), "'%s' does not read as NS", qPrintable(typed));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const QString typed = in.text(32);
    checkAnswer(typed);
    // The answer field turns letters to upper case and keeps three
    // characters: the upper case of ß is two letters.
    checkAnswer(typed.toUpper());
    checkAnswer(typed.toUpper().left(3));
    return 0;
}
