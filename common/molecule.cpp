// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/molecule.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>

namespace mol {

namespace {

// Turns JSON text into molecules, pairs and double helices, and answers questions about their
// atoms. The lookups by name read a resource, parse it and keep the result in a static map, so
// each name is parsed once; the parsers all build their atoms through the same object reader.
// Bonds and hydrogen bonds are indices into an atom list, so the atoms are read first and must
// keep their order afterwards. Missing or malformed JSON raises no error: it ends as empty fields,
// default values or skipped entries.
Molecule fromObject(const QJsonObject& o)
{
    Molecule m;
    m.name = o.value(QLatin1String("name")).toString();
    m.glycosidic = o.value(QLatin1String("glycosidic")).toString();
    for (const QJsonValue& v : o.value(QLatin1String("pairing")).toArray())
        m.pairing << v.toString();
    bool all2D = true, all3D = true;
    const QJsonArray atoms = o.value(QLatin1String("atoms")).toArray();
    for (const QJsonValue& v : atoms) {
        const QJsonObject a = v.toObject();
        Atom atom;
        atom.name = a.value(QLatin1String("name")).toString();
        atom.element = a.value(QLatin1String("element")).toString();
        atom.strand = a.value(QLatin1String("strand")).toInt(-1);
        atom.residue = a.value(QLatin1String("residue")).toInt(-1);
        const QJsonArray xy = a.value(QLatin1String("xy")).toArray();
        const QJsonArray xyz = a.value(QLatin1String("xyz")).toArray();
        // One atom without exactly two coordinates clears has2D for the whole molecule, and that
        // atom stays at (0, 0).
        if (xy.size() == 2)
            atom.xy = QPointF(xy[0].toDouble(), xy[1].toDouble());
        else
            all2D = false;
        if (xyz.size() == 3)
            atom.xyz = QVector3D(float(xyz[0].toDouble()), float(xyz[1].toDouble()),
                                 float(xyz[2].toDouble()));
        else
            all3D = false;
        m.atoms << atom;
    }
    // The flags start true, so without the second test an empty molecule would claim to have
    // coordinates.
    m.has2D = all2D && !m.atoms.isEmpty();
    m.has3D = all3D && !m.atoms.isEmpty();
    for (const QJsonValue& v : o.value(QLatin1String("bonds")).toArray()) {
        const QJsonArray b = v.toArray();
        if (b.size() != 3)
            continue;
        const int i = b[0].toInt(-1), j = b[1].toInt(-1);
        // With 10 atoms the valid indices are 0 to 9. A bond outside them is dropped here because
        // later code indexes the atoms with these numbers unchecked; an entry that is not a number
        // became -1 above and is dropped too.
        if (i < 0 || j < 0 || i >= m.atoms.size() || j >= m.atoms.size())
            continue;
        m.bonds << Bond{i, j, b[2].toInt(1)};
    }
    return m;
}

QByteArray readResource(const QString& name)
{
    QFile f(QStringLiteral(":/molecules/%1.json").arg(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

}  // namespace

int Molecule::indexOf(const QString& atomName) const
{
    for (int i = 0; i < atoms.size(); ++i)
        if (atoms[i].name == atomName)
            return i;
    return -1;
}

// Scans every bond and returns the other ends in bond order, which decides the atom partOf takes
// as a hydrogen's heavy atom.
QList<int> Molecule::neighbours(int atom) const
{
    QList<int> out;
    for (const Bond& b : bonds) {
        if (b.a == atom)
            out << b.b;
        else if (b.b == atom)
            out << b.a;
    }
    return out;
}

bool Molecule::isPolarHydrogen(int atom) const
{
    if (!isHydrogen(atom))
        return false;
    for (int n : neighbours(atom)) {
        const QString& e = atoms[n].element;
        if (e == QLatin1String("N") || e == QLatin1String("O"))
            return true;
    }
    return false;
}

// Decides by name alone: OP1 gives Phosphate, C1' gives Sugar, N9 gives Base. A hydrogen is judged
// by its first neighbour's name, or by its own when it has no bond.
Part Molecule::partOf(int atom) const
{
    int heavy = atom;
    if (isHydrogen(atom)) {
        const QList<int> n = neighbours(atom);
        if (!n.isEmpty())
            heavy = n.first();
    }
    const QString& nm = atoms[heavy].name;
    // This test must come before the one for the prime: O5' holds a prime too and would otherwise
    // count as sugar.
    if (nm == QLatin1String("P") || nm.startsWith(QLatin1String("OP")) || nm == QLatin1String("O5'"))
        return Part::Phosphate;
    if (nm.contains(QLatin1Char('\'')))
        return Part::Sugar;
    return Part::Base;
}

QMap<QString, int> Molecule::elementCounts() const
{
    QMap<QString, int> counts;
    for (const Atom& a : atoms)
        ++counts[a.element];
    return counts;
}

QString Molecule::formula() const
{
    // A copy that put empties as it writes, so the last loop finds only the elements not yet
    // written. Counts of C 5, H 5, N 5, O 1 give "C5H5N5O"; without carbon, hydrogen simply takes
    // its alphabetical place.
    QMap<QString, int> counts = elementCounts();
    QString out;
    auto put = [&](const QString& e) {
        const int n = counts.take(e);
        if (n > 0)
            out += n == 1 ? e : e + QString::number(n);
    };
    if (counts.contains(QStringLiteral("C"))) {
        put(QStringLiteral("C"));
        put(QStringLiteral("H"));
    }
    // keys() returns a separate list, so put may remove entries from the map during the loop.
    for (const QString& e : counts.keys())
        put(e);
    return out;
}

QPointF Molecule::baseCentre2D() const
{
    QPointF sum;
    int n = 0;
    for (int i = 0; i < atoms.size(); ++i) {
        if (isHydrogen(i) || partOf(i) != Part::Base)
            continue;
        sum += atoms[i].xy;
        ++n;
    }
    // With no heavy base atom the result is (0, 0) rather than a division by zero.
    return n ? sum / n : QPointF();
}

Molecule moleculeFromJson(const QByteArray& json)
{
    return fromObject(QJsonDocument::fromJson(json).object());
}

MoleculePair pairFromJson(const QByteArray& json)
{
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    MoleculePair p;
    p.name = o.value(QLatin1String("name")).toString();
    p.first = fromObject(o.value(QLatin1String("first")).toObject());
    p.second = fromObject(o.value(QLatin1String("second")).toObject());
    for (const QJsonValue& v : o.value(QLatin1String("hbonds")).toArray()) {
        const QJsonArray hb = v.toArray();
        // A pair names its bonded atoms, and each name is looked up in its own molecule; a name
        // not found drops the bond.
        const int i = p.first.indexOf(hb.at(0).toString());
        const int j = p.second.indexOf(hb.at(1).toString());
        if (i >= 0 && j >= 0)
            p.hbonds << qMakePair(i, j);
    }
    return p;
}

Duplex duplexFromJson(const QByteArray& json)
{
    const QJsonObject o = QJsonDocument::fromJson(json).object();
    Duplex d;
    d.name = o.value(QLatin1String("name")).toString();
    d.molecule = fromObject(o);
    for (const QJsonValue& v : o.value(QLatin1String("strands")).toArray())
        d.strands << v.toString();
    const int n = int(d.molecule.atoms.size());
    // A helix gives its hydrogen bonds as atom indices, since both strands share one atom list and
    // a name such as N1 recurs from nucleotide to nucleotide.
    for (const QJsonValue& v : o.value(QLatin1String("hbonds")).toArray()) {
        const QJsonArray hb = v.toArray();
        const int i = hb.at(0).toInt(-1), j = hb.at(1).toInt(-1);
        if (i >= 0 && j >= 0 && i < n && j < n)
            d.hbonds << qMakePair(i, j);
    }
    return d;
}

int Duplex::atomOf(int strand, int residue, const QString& atomName) const
{
    for (int i = 0; i < molecule.atoms.size(); ++i) {
        const Atom& a = molecule.atoms[i];
        if (a.strand == strand && a.residue == residue && a.name == atomName)
            return i;
    }
    return -1;
}

QList<int> Duplex::nucleotide(int strand, int residue) const
{
    QList<int> out;
    for (int i = 0; i < molecule.atoms.size(); ++i)
        if (molecule.atoms[i].strand == strand && molecule.atoms[i].residue == residue)
            out << i;
    return out;
}

const Molecule& molecule(const QString& name)
{
    // A node-based map: the references handed out stay valid.
    static std::map<QString, Molecule> cache;
    auto it = cache.find(name);
    // An unknown name is stored as well, as an empty molecule, so its resource is not tried again.
    if (it == cache.end())
        it = cache.emplace(name, moleculeFromJson(readResource(name))).first;
    return it->second;
}

const MoleculePair& pair(const QString& name)
{
    // A node-based map: the references handed out stay valid.
    static std::map<QString, MoleculePair> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.emplace(name, pairFromJson(readResource(name))).first;
    return it->second;
}


const Duplex& duplex(const QString& name)
{
    // A node-based map: the references handed out stay valid.
    static std::map<QString, Duplex> cache;
    auto it = cache.find(name);
    if (it == cache.end())
        it = cache.emplace(name, duplexFromJson(readResource(name))).first;
    return it->second;
}

}  // namespace mol
