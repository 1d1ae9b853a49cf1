// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Molecules of the structure pictures and of the pairing exercise, read from
// the program's resources (":/molecules/<name>.json", written by
// tools/gen_molecules.py).  Qt Gui only.
//
// Units: 3D coordinates in angstroms; 2D coordinates in depiction units, a
// bond being 1.5 long.  In a pair the first molecule sits on the left, the
// second on the right, the glycosidic bonds point down (negative y) and, in
// 3D, the base plane faces the viewer (z toward the viewer).
#include <QList>
#include <QMap>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector3D>

namespace mol {

struct Atom {
    QString name;     // nucleic-acid nomenclature: N1, C1', OP1, H61 ...
    QString element;  // "C", "N", "O", "P", "H"
    QPointF xy;
    QVector3D xyz;
    // In a double helix: the strand (0 or 1) and the nucleotide's rank from
    // that strand's 5' end; -1 elsewhere.
    int strand = -1;
    int residue = -1;
};

struct Bond {
    int a = 0, b = 0;  // indices into Molecule::atoms
    int order = 1;     // 1 single, 2 double
};

enum class Part { Base, Sugar, Phosphate };

class Molecule {
public:
    QString name;
    QList<Atom> atoms;
    QList<Bond> bonds;
    QStringList pairing;  // atoms of the Watson-Crick edge
    QString glycosidic;   // N9 of a purine, N1 of a pyrimidine
    bool has2D = false;
    bool has3D = false;

    // -1 when there is no atom of that name.
    int indexOf(const QString& atomName) const;
    QList<int> neighbours(int atom) const;
    bool isHydrogen(int atom) const { return atoms[atom].element == QLatin1String("H"); }
    // A hydrogen bound to nitrogen or oxygen (those of hydrogen bonds).
    bool isPolarHydrogen(int atom) const;
    // Which part of a nucleotide an atom belongs to; a hydrogen goes with
    // its heavy atom, the ester oxygen O5' with the phosphate.
    Part partOf(int atom) const;
    // Element counts, hydrogens included.
    QMap<QString, int> elementCounts() const;
    // Hill order: C, then H, then the others alphabetically ("C10H14N5O6P").
    QString formula() const;
    // Mean 2D position of the heavy atoms of the base.
    QPointF baseCentre2D() const;
};

struct MoleculePair {
    QString name;
    Molecule first, second;
    // Hydrogen bonds as (atom of first, atom of second), by index.
    QList<QPair<int, int>> hbonds;
};

// A DNA double helix in 3D, heavy atoms only: both strands are one
// molecule, joined nucleotide to nucleotide by O3'-P bonds; every atom
// carries its strand and residue.  The first strand runs 5' to 3' from base
// pair 0 to the last; the second runs the other way, so residue r of the
// second strand is in pair size - 1 - r.
struct Duplex {
    QString name;
    Molecule molecule;
    QStringList strands;             // sequences, 5' to 3'
    QList<QPair<int, int>> hbonds;   // Watson-Crick hydrogen bonds, atom to atom
    // Index of the named atom of a nucleotide, -1 when there is none.
    int atomOf(int strand, int residue, const QString& atomName) const;
    // Atom indices of one nucleotide.
    QList<int> nucleotide(int strand, int residue) const;
};

// Loaded once from the resources, then kept for the run; the reference
// stays valid.  An unknown name gives an empty molecule.
const Molecule& molecule(const QString& name);
const MoleculePair& pair(const QString& name);
const Duplex& duplex(const QString& name);

// For parsing tests and tools: the JSON text of one molecule, pair or helix.
Molecule moleculeFromJson(const QByteArray& json);
MoleculePair pairFromJson(const QByteArray& json);
Duplex duplexFromJson(const QByteArray& json);

}  // namespace mol
