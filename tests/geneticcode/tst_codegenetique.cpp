// SPDX-License-Identifier: GPL-3.0-or-later
// The genetic code: all 64 codons and the texts that are not codons.
#include "translation/codegenetique.h"

#include <QtTest>

// Each slot whose name ends in _data fills a table, and Qt Test runs the slot of the same name
// without that ending once per row. The lookup function is tested through those rows; tableOrder()
// reads CodeGenetique by index instead.
class TestCodeGenetique : public QObject {
    Q_OBJECT

private slots:
    void allCodons_data()
    {
        QTest::addColumn<QString>("codon");
        QTest::addColumn<QString>("aminoAcid");
        // The standard code, written out independently of the table under test.
        const char* const code =
            "UUU Phe UUC Phe UUA Leu UUG Leu UCU Ser UCC Ser UCA Ser UCG Ser "
            "UAU Tyr UAC Tyr UAA NS  UAG NS  UGU Cys UGC Cys UGA NS  UGG Trp "
            "CUU Leu CUC Leu CUA Leu CUG Leu CCU Pro CCC Pro CCA Pro CCG Pro "
            "CAU His CAC His CAA Gln CAG Gln CGU Arg CGC Arg CGA Arg CGG Arg "
            "AUU Ile AUC Ile AUA Ile AUG Met ACU Thr ACC Thr ACA Thr ACG Thr "
            "AAU Asn AAC Asn AAA Lys AAG Lys AGU Ser AGC Ser AGA Arg AGG Arg "
            "GUU Val GUC Val GUA Val GUG Val GCU Ala GCC Ala GCA Ala GCG Ala "
            "GAU Asp GAC Asp GAA Glu GAG Glu GGU Gly GGC Gly GGA Gly GGG Gly";
        // NS is padded with a second blank to keep the columns straight. Without SkipEmptyParts
        // each of those blanks would give an empty word and shift the pairs after it.
        const QStringList words = QString::fromLatin1(code).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // 64 codons with one name each. The loop below reads words[i + 1], so an odd count would
        // run past the end.
        QCOMPARE(words.size(), 128);
        for (int i = 0; i < words.size(); i += 2)
            QTest::newRow(qPrintable(words[i])) << words[i] << words[i + 1];
    }
    void allCodons()
    {
        QFETCH(QString, codon);
        QFETCH(QString, aminoAcid);
        QCOMPARE(AcideAmineDuCodon(codon), aminoAcid);
        // Only the first three characters count.
        QCOMPARE(AcideAmineDuCodon(codon + QStringLiteral("GCX")), aminoAcid);
    }

    void tableOrder()
    {
        // UUU first, then the third base varies fastest in U C A G order.
        QCOMPARE(CodeGenetique[0].str(), QStringLiteral("Phe"));
        QCOMPARE(CodeGenetique[3].str(), QStringLiteral("Leu"));
        // The index is 16 * first + 4 * second + third, with U = 0, C = 1, A = 2 and G = 3, so CGG
        // is 16 + 12 + 3 = 31.
        QCOMPARE(CodeGenetique[16 * 1 + 4 * 3 + 3].str(), QStringLiteral("Arg")); // CGG
        QCOMPARE(CodeGenetique[16 * 2 + 4 * 3 + 3].str(), QStringLiteral("Arg")); // AGG
        QCOMPARE(CodeGenetique[16 * 1 + 4 * 2 + 3].str(), QStringLiteral("Gln")); // CAG
        QCOMPARE(CodeGenetique[16 * 2 + 4 * 2 + 3].str(), QStringLiteral("Lys")); // AAG
        QCOMPARE(CodeGenetique[16 * 3 + 4 * 3 + 3].str(), QStringLiteral("Gly")); // GGG
        QSet<QString> names;
        for (const auto& entry : CodeGenetique) {
            QVERIFY(entry.length() == 3 || entry.str() == QLatin1String("NS"));
            names.insert(entry.str());
        }
        // Twenty amino acids and NS, which the three stop codons share.
        QCOMPARE(names.size(), 21);
    }

    void notCodons_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("one character") << "A";
        QTest::newRow("two characters") << "AU";
        QTest::newRow("lower case") << "aug";
        QTest::newRow("DNA codon with T") << "ATG";
        QTest::newRow("blank in the middle") << "A G";
        QTest::newRow("digit") << "AU1";
        // The valid AUG behind the bad triplet must not be found: only the first three characters
        // are looked up.
        QTest::newRow("bad first of a longer text") << "XUGAUG";
        QTest::newRow("accented letter") << "AUÉ";
    }
    void notCodons()
    {
        QFETCH(QString, text);
        QCOMPARE(AcideAmineDuCodon(text), QStringLiteral("???"));
    }
};

QTEST_MAIN(TestCodeGenetique)
#include "tst_codegenetique.moc"
