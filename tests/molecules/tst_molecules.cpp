// The molecular data and its drawing: formulas, Watson-Crick geometry, and a
// turning pair that really turns.
#include "inkmask.h"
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

QTEST_MAIN(TestMolecules)
#include "tst_molecules.moc"
