// SPDX-License-Identifier: GPL-3.0-or-later
// The molecular data and its drawing: formulas, Watson-Crick geometry, and a
// turning pair that really turns.
#include "support/inkmask.h"
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "common/molecule.h"
#include "common/molrender.h"

using namespace mol;

namespace {

// Pixels that are not (nearly) white.
QList<bool> ink(const QImage& img)
{
    QList<bool> out;
    out.reserve(img.width() * img.height());
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            out << (c.red() + c.green() + c.blue() < 3 * 230);
        }
    return out;
}

QImage turningPair(qreal degrees)
{
    QImage img(280, 135, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    drawTurningPair(p, QRectF(img.rect()), degrees, Style());
    return img;
}

// Rows holding nitrogen blue: in these two nucleotides only the bases have
// nitrogen, so this is the height of the bases as seen.
int baseHeight(const QImage& img)
{
    return inkHeight(img, [](QRgb c) { return qBlue(c) > 200 && qRed(c) < 90 && qGreen(c) < 90; });
}

}  // namespace

class TestMolecules : public QObject {
    Q_OBJECT
private slots:
    void formula_data();
    void formula();
    void pairingAtomsExist_data();
    void pairingAtomsExist();
    void watsonCrickPairs_data();
    void watsonCrickPairs();
    void nucleotideIsAnti();
    void turningPairReallyTurns();
    void parserSkipsBadBonds();
    void flatCarbonsAreCorners_data();
    void flatCarbonsAreCorners();
    void helixBackbonesAreJoined();
    void helixIsRightHandedBDNA();
    void helixPairsAreWatsonCrick();
    void flatNucleotidePairsAreDrawable_data();
    void flatNucleotidePairsAreDrawable();
};

void TestMolecules::formula_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("formula");
    QTest::newRow("adenine") << "adenine" << "C5H5N5";
    QTest::newRow("thymine") << "thymine" << "C5H6N2O2";
    QTest::newRow("cytosine") << "cytosine" << "C4H5N3O";
    QTest::newRow("guanine") << "guanine" << "C5H5N5O";
    QTest::newRow("deoxyadenosine monophosphate") << "dAMP" << "C10H14N5O6P";
    QTest::newRow("thymidine monophosphate") << "TMP" << "C10H15N2O8P";
    QTest::newRow("deoxyguanosine monophosphate") << "dGMP" << "C10H14N5O7P";
    QTest::newRow("deoxycytidine monophosphate") << "dCMP" << "C9H14N3O7P";
}

void TestMolecules::formula()
{
    QFETCH(QString, name);
    QFETCH(QString, formula);
    const Molecule& m = molecule(name);
    QCOMPARE(m.formula(), formula);
    QVERIFY(m.has2D);
    QVERIFY(m.has3D);
    // Every hydrogen hangs on exactly one atom, and valences add up: carbon
    // 4, nitrogen 3, oxygen 2, phosphorus 5 (bond orders summed).
    QMap<QString, int> valence{{"H", 1}, {"C", 4}, {"N", 3}, {"O", 2}, {"P", 5}};
    QList<int> sum(m.atoms.size(), 0);
    for (const Bond& b : m.bonds) {
        sum[b.a] += b.order;
        sum[b.b] += b.order;
    }
    for (int i = 0; i < m.atoms.size(); ++i)
        QVERIFY2(sum[i] == valence.value(m.atoms[i].element),
                 qPrintable(m.atoms[i].name + " has valence " + QString::number(sum[i])));
    // Bonds are 1.0 to 1.7 angstroms long in 3D.
    for (const Bond& b : m.bonds) {
        const float d = (m.atoms[b.a].xyz - m.atoms[b.b].xyz).length();
        QVERIFY2(d > 0.9f && d < 1.7f, qPrintable(m.atoms[b.a].name + "-" + m.atoms[b.b].name));
    }
}

void TestMolecules::pairingAtomsExist_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("pairing");
    QTest::addColumn<QString>("glycosidic");
    QTest::newRow("adenine") << "adenine" << QStringList{"N1", "N6"} << "N9";
    QTest::newRow("thymine") << "thymine" << QStringList{"N3", "O4"} << "N1";
    QTest::newRow("cytosine") << "cytosine" << QStringList{"O2", "N3", "N4"} << "N1";
    QTest::newRow("guanine") << "guanine" << QStringList{"O6", "N1", "N2"} << "N9";
    QTest::newRow("dAMP") << "dAMP" << QStringList{"N1", "N6"} << "N9";
    QTest::newRow("TMP") << "TMP" << QStringList{"N3", "O4"} << "N1";
}

void TestMolecules::pairingAtomsExist()
{
    QFETCH(QString, name);
    QFETCH(QStringList, pairing);
    QFETCH(QString, glycosidic);
    const Molecule& m = molecule(name);
    QCOMPARE(m.pairing, pairing);
    QCOMPARE(m.glycosidic, glycosidic);
    for (const QString& a : pairing) {
        const int i = m.indexOf(a);
        QVERIFY2(i >= 0, qPrintable(a));
        QCOMPARE(m.partOf(i), Part::Base);
    }
}

void TestMolecules::watsonCrickPairs_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("space");
    QTest::addColumn<QStringList>("bonds");  // "first:second" atom names
    QTest::newRow("A-T flat") << "pair_AT" << false << QStringList{"N1:N3", "N6:O4"};
    QTest::newRow("G-C flat") << "pair_GC" << false << QStringList{"O6:N4", "N1:N3", "N2:O2"};
    QTest::newRow("dAMP-TMP in space") << "pair_dAMP_TMP" << true
                                       << QStringList{"N1:N3", "N6:O4"};
    QTest::newRow("dAMP-TMP flat") << "pair_AT_nt" << false << QStringList{"N1:N3", "N6:O4"};
    QTest::newRow("dGMP-dCMP flat") << "pair_GC_nt" << false
                                    << QStringList{"O6:N4", "N1:N3", "N2:O2"};
}

void TestMolecules::watsonCrickPairs()
{
    QFETCH(QString, name);
    QFETCH(bool, space);
    QFETCH(QStringList, bonds);
    const MoleculePair& p = pair(name);
    auto pos = [&](const Molecule& m, int i) {
        return space ? m.atoms[i].xyz : QVector3D(m.atoms[i].xy);
    };
    QStringList got;
    for (const auto& hb : p.hbonds) {
        got << p.first.atoms[hb.first].name + ":" + p.second.atoms[hb.second].name;
        const float d = (pos(p.first, hb.first) - pos(p.second, hb.second)).length();
        QVERIFY2(d >= 2.7f && d <= 3.1f, qPrintable(got.last() + " " + QString::number(d)));
    }
    QCOMPARE(got, bonds);

    // Only the bonded atoms come that close: no other heavy atoms overlap.
    float closest = 1e9f;
    for (int i = 0; i < p.first.atoms.size(); ++i)
        for (int j = 0; j < p.second.atoms.size(); ++j) {
            if (p.first.isHydrogen(i) || p.second.isHydrogen(j) || p.hbonds.contains({i, j}))
                continue;
            closest = std::min(closest, (pos(p.first, i) - pos(p.second, j)).length());
        }
    QVERIFY2(closest > 3.0f, qPrintable(QString::number(closest)));

    // Each donor's hydrogen lies between donor and acceptor (within 35
    // degrees of the line), as in a real hydrogen bond.
    for (const auto& hb : p.hbonds) {
        const Molecule* donor = nullptr;
        int d = -1, h = -1;
        for (int side = 0; side < 2 && h < 0; ++side) {
            const Molecule& m = side ? p.second : p.first;
            const Molecule& o = side ? p.first : p.second;
            const int i = side ? hb.second : hb.first;
            const QVector3D oa = pos(o, side ? hb.first : hb.second);
            for (int k : m.neighbours(i)) {
                if (!m.isHydrogen(k))
                    continue;
                const QVector3D u = (pos(m, k) - pos(m, i)).normalized();
                const QVector3D v = (oa - pos(m, i)).normalized();
                if (QVector3D::dotProduct(u, v) > std::cos(qDegreesToRadians(35.0))) {
                    donor = &m, d = i, h = k;
                }
            }
        }
        QVERIFY2(h >= 0, qPrintable(p.first.atoms[hb.first].name + " no hydrogen on the line"));
        QVERIFY(donor->atoms[d].element != "C");
    }
}

void TestMolecules::nucleotideIsAnti()
{
    // The glycosidic torsion O4'-C1'-N-C (C4 of a purine, C2 of a pyrimidine)
    // in the anti range, as in B-DNA.
    const struct {
        const char* name;
        const char* c;
    } cases[] = {{"dAMP", "C4"}, {"TMP", "C2"}};
    for (const auto& k : cases) {
        const Molecule& m = molecule(k.name);
        const QVector3D a = m.atoms[m.indexOf("O4'")].xyz, b = m.atoms[m.indexOf("C1'")].xyz,
                        c = m.atoms[m.indexOf(m.glycosidic)].xyz, d = m.atoms[m.indexOf(k.c)].xyz;
        const QVector3D b1 = b - a, b2 = c - b, b3 = d - c;
        const QVector3D n1 = QVector3D::crossProduct(b1, b2), n2 = QVector3D::crossProduct(b2, b3);
        const double chi = qRadiansToDegrees(std::atan2(b2.length() * QVector3D::dotProduct(b1, n2),
                                                        QVector3D::dotProduct(n1, n2)));
        QVERIFY2(chi > -130 && chi < -100, qPrintable(QString::number(chi)));
    }
}

void TestMolecules::turningPairReallyTurns()
{
    const QImage upright = turningPair(0);
    const QImage upsideDown = turningPair(180);
    const QImage edgeOn = turningPair(90);
    const QList<bool> a = ink(upright), b = ink(upsideDown);
    // Half a turn about the horizontal axis is a vertical mirror, except
    // which atoms hide which.
    const double mirrored = overlap(ink(upright.mirrored(false, true)), b);
    const double same = overlap(a, b);
    QVERIFY2(mirrored > 0.85, qPrintable(QString::number(mirrored)));
    QVERIFY2(same < 0.6, qPrintable(QString::number(same)));
    // Edge-on, the flat bases shrink to a thin band.
    QVERIFY2(baseHeight(edgeOn) * 3 < baseHeight(upright),
             qPrintable(QString::number(baseHeight(edgeOn)) + " vs "
                        + QString::number(baseHeight(upright))));
    QVERIFY(baseHeight(upright) > 40);
}

void TestMolecules::parserSkipsBadBonds()
{
    const Molecule m = moleculeFromJson(R"({"name":"x","atoms":[
        {"name":"C1","element":"C","xy":[0,0],"xyz":[0,0,0]},
        {"name":"O1","element":"O","xy":[1.5,0],"xyz":[1.2,0,0]}],
        "bonds":[[0,1,2],[0,5,1],[1]]})");
    QCOMPARE(m.atoms.size(), 2);
    QCOMPARE(m.bonds.size(), 1);
    QCOMPARE(m.formula(), QString("CO"));
    QVERIFY(m.has2D && m.has3D);
    QVERIFY(molecule("no such molecule").atoms.isEmpty());
}

void TestMolecules::flatCarbonsAreCorners_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("which");  // 0 a molecule; 1, 2 the first, second of a pair
    QTest::newRow("dAMP") << "dAMP" << 0;
    QTest::newRow("TMP") << "TMP" << 0;
    QTest::newRow("dGMP") << "dGMP" << 0;
    QTest::newRow("dCMP") << "dCMP" << 0;
    QTest::newRow("dAMP paired with TMP") << "pair_AT_nt" << 1;
    QTest::newRow("TMP paired with dAMP") << "pair_AT_nt" << 2;
    QTest::newRow("dGMP paired with dCMP") << "pair_GC_nt" << 1;
    QTest::newRow("dCMP paired with dGMP") << "pair_GC_nt" << 2;
}

// A carbon is drawn as a bare corner: on a straight line between two of its
// heavy neighbours it vanishes (C5' once did, between C4' and O5').  The
// phosphorus, which carries its letter, may keep its cross.
void TestMolecules::flatCarbonsAreCorners()
{
    QFETCH(QString, name);
    QFETCH(int, which);
    const Molecule& m = which == 0 ? molecule(name)
                                   : (which == 1 ? pair(name).first : pair(name).second);
    QVERIFY(m.has2D);
    int corners = 0;
    for (int i = 0; i < m.atoms.size(); ++i) {
        if (m.atoms[i].element != QLatin1String("C"))
            continue;
        QList<int> heavy;
        for (int j : m.neighbours(i))
            if (!m.isHydrogen(j))
                heavy << j;
        for (int a = 0; a < heavy.size(); ++a)
            for (int b = a + 1; b < heavy.size(); ++b) {
                const QPointF u = m.atoms[heavy[a]].xy - m.atoms[i].xy;
                const QPointF v = m.atoms[heavy[b]].xy - m.atoms[i].xy;
                const double angle = qRadiansToDegrees(std::acos(std::clamp(
                    QPointF::dotProduct(u, v) / std::hypot(u.x(), u.y()) / std::hypot(v.x(), v.y()),
                    -1.0, 1.0)));
                QVERIFY2(angle < 165.0, qPrintable(QStringLiteral("%1-%2-%3 at %4 degrees")
                                                       .arg(m.atoms[heavy[a]].name, m.atoms[i].name,
                                                            m.atoms[heavy[b]].name)
                                                       .arg(angle, 0, 'f', 1)));
                ++corners;
            }
    }
    QVERIFY(corners > 15);
}

namespace {

// The sugar-phosphate atoms of a nucleotide, the same in every one.
const QStringList kSugarPhosphate{"P",   "OP1", "OP2", "O5'", "C5'", "C4'",
                                  "O4'", "C3'", "O3'", "C2'", "C1'"};

QVector3D centreOfBackbone(const Duplex& d, int strand, int residue)
{
    QVector3D sum;
    for (const QString& a : kSugarPhosphate)
        sum += d.molecule.atoms[d.atomOf(strand, residue, a)].xyz;
    return sum / float(kSugarPhosphate.size());
}

}  // namespace

// Both strands are chains: each nucleotide's O3' is bonded to the next one's
// P, 1.5 to 1.7 angstroms away, and to nothing else but its own C3'.
void TestMolecules::helixBackbonesAreJoined()
{
    const Duplex& d = duplex("bdna");
    const Molecule& m = d.molecule;
    QCOMPARE(d.strands.size(), 2);
    const int n = int(d.strands[0].size());
    QVERIFY(n >= 10);
    QCOMPARE(d.strands[1].size(), n);
    int links = 0;
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r < n; ++r) {
            const int o3 = d.atomOf(s, r, "O3'");
            const int c3 = d.atomOf(s, r, "C3'");
            QVERIFY(o3 >= 0 && c3 >= 0);
            QList<int> expected{c3};
            if (r + 1 < n) {
                const int p = d.atomOf(s, r + 1, "P");
                QVERIFY(p >= 0);
                const float dist = (m.atoms[o3].xyz - m.atoms[p].xyz).length();
                QVERIFY2(dist >= 1.5f && dist <= 1.7f,
                         qPrintable(QStringLiteral("strand %1, O3'(%2)-P(%3): %4 A")
                                        .arg(s).arg(r).arg(r + 1).arg(dist)));
                expected << p;
                ++links;
            }
            QList<int> got = m.neighbours(o3);
            std::sort(got.begin(), got.end());
            std::sort(expected.begin(), expected.end());
            QCOMPARE(got, expected);
            // Every phosphorus holds four oxygens.
            const int p = d.atomOf(s, r, "P");
            int oxygens = 0;
            for (int j : m.neighbours(p))
                oxygens += m.atoms[j].element == QLatin1String("O");
            QCOMPARE(oxygens, 4);
        }
    QCOMPARE(links, 2 * (n - 1));
    // Bonds are 1.2 to 1.7 angstroms long, and no two atoms of different
    // nucleotides come closer than 2.6 unless one or two bonds apart or
    // hydrogen-bonded.
    for (const Bond& b : m.bonds) {
        const float dist = (m.atoms[b.a].xyz - m.atoms[b.b].xyz).length();
        QVERIFY2(dist > 1.15f && dist < 1.7f, qPrintable(m.atoms[b.a].name + "-" + m.atoms[b.b].name));
    }
    for (int i = 0; i < m.atoms.size(); ++i)
        for (int j = i + 1; j < m.atoms.size(); ++j) {
            const Atom &a = m.atoms[i], &b = m.atoms[j];
            if (a.strand == b.strand && a.residue == b.residue)
                continue;
            const QList<int> ni = m.neighbours(i), nj = m.neighbours(j);
            const bool near = ni.contains(j)
                              || std::any_of(ni.begin(), ni.end(),
                                             [&](int k) { return nj.contains(k); });
            if (near || d.hbonds.contains({i, j}) || d.hbonds.contains({j, i}))
                continue;
            QVERIFY2((a.xyz - b.xyz).length() > 2.6f,
                     qPrintable(QStringLiteral("%1 of %2/%3 against %4 of %5/%6")
                                    .arg(a.name).arg(a.strand).arg(a.residue)
                                    .arg(b.name).arg(b.strand).arg(b.residue)));
        }
}

// Measured on each strand, nucleotide after nucleotide: three successive
// centres p0, p1, p2 of a helix give b1 = (p0 - p1) + (p2 - p1), which
// points at the axis; the axis lies along b1 x b2, the twist is the angle
// from b1 to b2 and the rise the advance from p1 to p2 along the axis.  A
// right-handed strand advances along b1 x b2.
void TestMolecules::helixIsRightHandedBDNA()
{
    const Duplex& d = duplex("bdna");
    const int n = int(d.strands.value(0).size());
    QVERIFY(n >= 10);
    QVector3D firstAxis;
    double twistSum = 0, riseSum = 0;
    int steps = 0;
    for (int s = 0; s < 2; ++s) {
        QList<QVector3D> p;
        for (int r = 0; r < n; ++r)
            p << centreOfBackbone(d, s, r);
        for (int k = 1; k + 2 < n; ++k) {
            const QVector3D b1 = (p[k - 1] - p[k]) + (p[k + 1] - p[k]);
            const QVector3D b2 = (p[k] - p[k + 1]) + (p[k + 2] - p[k + 1]);
            const QVector3D axis = QVector3D::crossProduct(b1, b2).normalized();
            const QVector3D step = p[k + 1] - p[k];
            const double rise = QVector3D::dotProduct(axis, step);
            const double twist = qRadiansToDegrees(std::acos(std::clamp(
                double(QVector3D::dotProduct(b1.normalized(), b2.normalized())), -1.0, 1.0)));
            const QString where = QStringLiteral("strand %1, step %2: twist %3, rise %4")
                                      .arg(s).arg(k).arg(twist).arg(rise);
            QVERIFY2(rise > 0, qPrintable("left-handed: " + where));
            QVERIFY2(twist > 33 && twist < 39, qPrintable(where));
            QVERIFY2(rise > 3.25 && rise < 3.5, qPrintable(where));
            twistSum += twist;
            riseSum += rise;
            ++steps;
            if (s == 0 && k == 1)
                firstAxis = axis;
            // Antiparallel: the second strand runs 5' to 3' the other way.
            if (s == 1)
                QVERIFY2(QVector3D::dotProduct(axis, firstAxis) < -0.95, qPrintable(where));
        }
    }
    // About ten pairs a turn, 3.3 to 3.4 angstroms apart.
    QVERIFY2(std::abs(360.0 / (twistSum / steps) - 10.0) < 0.5,
             qPrintable(QString::number(twistSum / steps)));
    QVERIFY2(riseSum / steps >= 3.3 && riseSum / steps <= 3.4,
             qPrintable(QString::number(riseSum / steps)));
}

// Each pair is A-T or G-C, both kinds occur, and the hydrogen bonds join the
// Watson-Crick atoms 2.7 to 3.1 angstroms apart.
void TestMolecules::helixPairsAreWatsonCrick()
{
    const Duplex& d = duplex("bdna");
    const QString first = d.strands.value(0), second = d.strands.value(1);
    const int n = int(first.size());
    const QMap<QChar, QChar> partner{{'A', 'T'}, {'T', 'A'}, {'G', 'C'}, {'C', 'G'}};
    int at = 0, gc = 0;
    for (int k = 0; k < n; ++k) {
        QCOMPARE(second[n - 1 - k], partner.value(first[k]));
        (first[k] == 'A' || first[k] == 'T' ? at : gc) += 1;
    }
    QVERIFY(at >= 3 && gc >= 3);
    const QMap<QChar, QStringList> edge{{'A', {"N1", "N6"}},
                                        {'T', {"N3", "O4"}},
                                        {'G', {"O6", "N1", "N2"}},
                                        {'C', {"N4", "N3", "O2"}}};
    QCOMPARE(d.hbonds.size(), 2 * at + 3 * gc);
    for (const auto& hb : d.hbonds) {
        const Atom &a = d.molecule.atoms[hb.first], &b = d.molecule.atoms[hb.second];
        QCOMPARE(a.strand, 0);
        QCOMPARE(b.strand, 1);
        QCOMPARE(b.residue, n - 1 - a.residue);
        QVERIFY(edge.value(first[a.residue]).contains(a.name));
        QVERIFY(edge.value(second[b.residue]).contains(b.name));
        const float dist = (a.xyz - b.xyz).length();
        QVERIFY2(dist >= 2.7f && dist <= 3.1f, qPrintable(a.name + ":" + b.name));
    }
}

void TestMolecules::flatNucleotidePairsAreDrawable_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("dAMP-TMP") << "pair_AT_nt";
    QTest::newRow("dGMP-dCMP") << "pair_GC_nt";
}

// The flat nucleotide pairs as the base-pairs picture draws them: each
// sugar-phosphate under the bases (a phosphate beside them makes the pair
// too wide to draw large); the hydrogen of each bond on the line from its
// donor to the acceptor, far enough from the donor for a stick between their
// letters and far enough from the acceptor for the dots.
void TestMolecules::flatNucleotidePairsAreDrawable()
{
    QFETCH(QString, name);
    const MoleculePair& p = pair(name);
    qreal lowestBase = 1e9;
    for (const Molecule* m : {&p.first, &p.second})
        for (int i = 0; i < m->atoms.size(); ++i)
            if (m->partOf(i) == Part::Base && !m->isHydrogen(i))
                lowestBase = std::min(lowestBase, m->atoms[i].xy.y());
    for (const Molecule* m : {&p.first, &p.second}) {
        const QPointF phosphorus = m->atoms[m->indexOf("P")].xy;
        QVERIFY2(phosphorus.y() < lowestBase - 3,
                 qPrintable(m->name + QStringLiteral(": P at %1, bases down to %2")
                                          .arg(phosphorus.y()).arg(lowestBase)));
    }
    for (const auto& hb : p.hbonds) {
        int found = 0;
        for (int side = 0; side < 2; ++side) {
            const Molecule& m = side ? p.second : p.first;
            const Molecule& o = side ? p.first : p.second;
            const QPointF d = m.atoms[side ? hb.second : hb.first].xy;
            const QPointF a = o.atoms[side ? hb.first : hb.second].xy;
            for (int k : m.neighbours(side ? hb.second : hb.first)) {
                if (!m.isHydrogen(k))
                    continue;
                const QPointF h = m.atoms[k].xy;
                const QLineF dh(d, h), da(d, a);
                const qreal off = std::min(dh.angleTo(da), 360 - dh.angleTo(da));
                if (off > 20)
                    continue;  // the other hydrogen of an amino group
                ++found;
                const QString what = m.atoms[k].name + QStringLiteral(": %1 degrees, %2 from the donor")
                                                           .arg(off).arg(dh.length());
                QVERIFY2(off < 2, qPrintable(what));
                QVERIFY2(dh.length() >= 1.1 && dh.length() <= 1.5, qPrintable(what));
                QVERIFY2(QLineF(h, a).length() >= 1.4, qPrintable(what));
            }
        }
        QCOMPARE(found, 1);
    }
}

QTEST_MAIN(TestMolecules)
#include "tst_molecules.moc"
