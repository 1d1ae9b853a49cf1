#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Molecular coordinates of the program's pictures.

Writes assets/molecules/*.json: the four DNA bases and the nucleotides
dAMP, TMP, dGMP and dCMP with their 2D and 3D coordinates; the Watson-Crick
pairs A-T and G-C in 2D, as bases (pair_AT, pair_GC) and as nucleotides
(pair_AT_nt, pair_GC_nt); the dAMP-TMP pair in 3D (pair_dAMP_TMP); and a
B-DNA double helix of mixed pairs, both strands joined O3'-P (bdna, heavy
atoms only, each with its strand and rank from the 5' end).

Run with Debian's Python, which has RDKit:  /usr/bin/python3 tools/gen_molecules.py
The output is byte-identical from one run to the next on the same RDKit.

Units: 3D coordinates are angstroms.  2D coordinates are depiction units in
which a bond is 1.5 long, close enough to angstroms for placing pairs.  The
helix takes about a minute (its force-field pass); the rest a few seconds.
"""

import json
import math
import os
import sys

import numpy as np
from rdkit import Chem
from rdkit.Geometry import Point2D
from rdkit.Chem import AllChem, rdDepictor, rdMolTransforms
from rdkit.Chem.rdMolDescriptors import CalcMolFormula

OUT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "molecules")
SEED = 20240607
HBOND = 2.9          # donor-acceptor distance of a Watson-Crick hydrogen bond
# In the flat nucleotide pairs, the hydrogen of each hydrogen bond is drawn on
# the donor-acceptor line nearer the depiction's bond length (1.5) than the
# real 1.0: its N-H stick then shows between the two letters, and the dots
# keep more than half of the gap to the acceptor.
NH_DRAWN = 1.2
CHI_ANTI = -115.0    # glycosidic torsion of B-DNA, degrees

# Atom names follow the usual nucleic-acid nomenclature; the atom-map numbers
# of the SMILES select them.  Sugar and phosphate atoms carry primes.
PURINE_NAMES = {1: "N1", 2: "C2", 3: "N3", 4: "C4", 5: "C5", 6: "C6", 7: "N7", 8: "C8", 9: "N9"}
PYRIMIDINE_NAMES = {1: "N1", 2: "C2", 3: "N3", 4: "C4", 5: "C5", 6: "C6"}
SUGAR_NAMES = {11: "C1'", 12: "C2'", 13: "C3'", 14: "C4'", 15: "C5'", 33: "O3'", 34: "O4'",
               35: "O5'", 40: "P", 41: "OP1", 42: "OP2", 43: "OP3"}
# Sugar-phosphate of a 2'-deoxynucleotide 5'-monophosphate, bound to the
# glycosidic nitrogen written just before it (ring label 9 is free there).
SUGAR_SMILES = ("[C@H:11]9[CH2:12][C@H:13]([OH:33])[C@@H:14]([CH2:15][O:35]"
                "[P:40](=[O:41])([OH:42])[OH:43])[O:34]9")

ADENINE = "[NH2:16][c:6]1[n:1][cH:2][n:3][c:4]2[c:5]1[n:7][cH:8][n:9]2"
GUANINE = "[O:26]=[c:6]1[nH:1][c:2]([NH2:22])[n:3][c:4]2[c:5]1[n:7][cH:8][n:9]2"
THYMINE = "[O:22]=[c:2]1[nH:3][c:4](=[O:24])[c:5]([CH3:7])[cH:6][n:1]1"
CYTOSINE = "[O:22]=[c:2]1[n:3][c:4]([NH2:24])[cH:5][cH:6][n:1]1"

# name, SMILES (the glycosidic N takes an H for a free base), extra names,
# atoms of the Watson-Crick edge, glycosidic nitrogen, torsion chi.
MOLECULES = [
    ("adenine", ADENINE.replace("[n:9]2", "[nH:9]2"), {**PURINE_NAMES, 16: "N6"},
     ["N1", "N6"], "N9", None),
    ("thymine", THYMINE.replace("[n:1]1", "[nH:1]1"), {**PYRIMIDINE_NAMES, 22: "O2", 24: "O4", 7: "C7"},
     ["N3", "O4"], "N1", None),
    ("cytosine", CYTOSINE.replace("[n:1]1", "[nH:1]1"), {**PYRIMIDINE_NAMES, 22: "O2", 24: "N4"},
     ["O2", "N3", "N4"], "N1", None),
    ("guanine", GUANINE.replace("[n:9]2", "[nH:9]2"), {**PURINE_NAMES, 26: "O6", 22: "N2"},
     ["O6", "N1", "N2"], "N9", None),
    ("dAMP", ADENINE + SUGAR_SMILES,
     {**PURINE_NAMES, 16: "N6", **SUGAR_NAMES}, ["N1", "N6"], "N9", ("O4'", "C1'", "N9", "C4")),
    ("dGMP", GUANINE + SUGAR_SMILES, {**PURINE_NAMES, 26: "O6", 22: "N2", **SUGAR_NAMES},
     ["O6", "N1", "N2"], "N9", ("O4'", "C1'", "N9", "C4")),
    ("dCMP", CYTOSINE + SUGAR_SMILES, {**PYRIMIDINE_NAMES, 22: "O2", 24: "N4", **SUGAR_NAMES},
     ["O2", "N3", "N4"], "N1", ("O4'", "C1'", "N1", "C2")),
    ("TMP", THYMINE + SUGAR_SMILES,
     {**PYRIMIDINE_NAMES, 22: "O2", 24: "O4", 7: "C7", **SUGAR_NAMES}, ["N3", "O4"], "N1",
     ("O4'", "C1'", "N1", "C2")),
]

EXPECTED_FORMULA = {"adenine": "C5H5N5", "thymine": "C5H6N2O2", "cytosine": "C4H5N3O",
                    "guanine": "C5H5N5O", "dAMP": "C10H14N5O6P", "TMP": "C10H15N2O8P",
                    "dGMP": "C10H14N5O7P", "dCMP": "C9H14N3O7P"}
# Natural 2'-deoxy-D-ribose: C1' R, C3' S, C4' R.
EXPECTED_CIP = {"C1'": "R", "C3'": "S", "C4'": "R"}

# Watson-Crick hydrogen bonds: (atom of the first base, atom of the second);
# then the nucleotides that carry the bases in the flat nucleotide pairs.
PAIRS_2D = [
    ("pair_AT", "adenine", "thymine", [("N1", "N3"), ("N6", "O4")], "dAMP", "TMP"),
    ("pair_GC", "guanine", "cytosine", [("O6", "N4"), ("N1", "N3"), ("N2", "O2")], "dGMP", "dCMP"),
]
PAIR_3D = ("pair_dAMP_TMP", "dAMP", "TMP", [("N1", "N3"), ("N6", "O4")])


def r(v, nd):
    """Round for output; -0.0 becomes 0.0 so that files do not flicker."""
    x = round(float(v), nd)
    return 0.0 if x == 0 else x


def build(name, smiles, names, edge, glyco, chi):
    mol = Chem.MolFromSmiles(smiles)
    assert mol is not None, name
    for a in mol.GetAtoms():
        n = a.GetAtomMapNum()
        assert n in names, (name, n)
        a.SetProp("_Name", names[n])
        a.SetAtomMapNum(0)
    Chem.AssignStereochemistry(mol, cleanIt=True, force=True)
    for a in mol.GetAtoms():
        want = EXPECTED_CIP.get(a.GetProp("_Name"))
        if want:
            got = a.GetProp("_CIPCode") if a.HasProp("_CIPCode") else "?"
            assert got == want, (name, a.GetProp("_Name"), got)
    formula = CalcMolFormula(mol)
    assert formula == EXPECTED_FORMULA[name], (name, formula)

    mol = Chem.AddHs(mol)
    name_hydrogens(mol)

    params = AllChem.ETKDGv3()
    params.randomSeed = SEED
    params.numThreads = 1
    assert AllChem.EmbedMolecule(mol, params) == 0, name
    mp = AllChem.MMFFGetMoleculeProperties(mol)
    if chi:
        idx = [atom_index(mol, n) for n in chi]
        conf = mol.GetConformer()
        rdMolTransforms.SetDihedralDeg(conf, *idx, CHI_ANTI)
        ff = AllChem.MMFFGetMoleculeForceField(mol, mp)
        ff.MMFFAddTorsionConstraint(*idx, False, CHI_ANTI - 5, CHI_ANTI + 5, 1000.0)
        ff.Minimize(maxIts=5000)
        got = rdMolTransforms.GetDihedralDeg(conf, *idx)
        assert abs(got - CHI_ANTI) < 6, (name, got)
    else:
        AllChem.MMFFGetMoleculeForceField(mol, mp).Minimize(maxIts=5000)
    xyz = mol.GetConformer().GetPositions().copy()
    xyz -= xyz.mean(axis=0)

    xy = layout_2d(mol, canonOrient=True)
    xy -= xy.mean(axis=0)

    return {"name": name, "mol": mol, "xy": xy, "xyz": xyz, "edge": edge, "glyco": glyco,
            "formula": formula}


def layout_2d(mol, **kwargs):
    """Flat coordinates of every atom of `mol` (hydrogens included).

    The heavy atoms are laid out alone, then the hydrogens are added where
    they fit: laid out together, a carbon with four neighbours becomes a
    cross, and a chain carbon such as C5' ends on a straight line between its
    two heavy neighbours, invisible in a stick drawing.  Keyword arguments go
    to Compute2DCoords (coordMap holds heavy-atom indices)."""
    heavy = Chem.RemoveHs(mol)
    assert heavy.GetNumAtoms() == sum(1 for a in mol.GetAtoms() if a.GetAtomicNum() > 1)
    for a in heavy.GetAtoms():
        assert mol.GetAtomWithIdx(a.GetIdx()).GetProp("_Name") == a.GetProp("_Name")
    rdDepictor.SetPreferCoordGen(False)
    rdDepictor.Compute2DCoords(heavy, **kwargs)
    full = Chem.AddHs(heavy, addCoords=True)
    assert full.GetNumAtoms() == mol.GetNumAtoms()
    # Same atoms in the same order: each hydrogen on the same heavy atom.
    for a in full.GetAtoms():
        b = mol.GetAtomWithIdx(a.GetIdx())
        assert a.GetAtomicNum() == b.GetAtomicNum()
        if a.GetAtomicNum() == 1:
            assert a.GetNeighbors()[0].GetIdx() == b.GetNeighbors()[0].GetIdx()
    xy = full.GetConformer().GetPositions()[:, :2].copy()
    spread_hydroxyls(full, xy)
    return xy


def spread_hydroxyls(mol, xy):
    """A hydroxyl's hydrogen may sit on either side of its O-X bond (120
    degrees off it); put it on the side with the most room, away from the
    other atoms."""
    for a in mol.GetAtoms():
        if a.GetAtomicNum() != 1:
            continue
        o = a.GetNeighbors()[0]
        heavy = [n.GetIdx() for n in o.GetNeighbors() if n.GetAtomicNum() > 1]
        if o.GetAtomicNum() != 8 or len(heavy) != 1:
            continue
        h, oi, x = a.GetIdx(), o.GetIdx(), heavy[0]
        axis = (xy[oi] - xy[x]) / np.linalg.norm(xy[oi] - xy[x])
        v = xy[h] - xy[oi]
        mirrored = xy[oi] + 2 * (v @ axis) * axis - v
        others = [i for i in range(len(xy)) if i not in (h, oi)]

        def room(p):
            return min(np.linalg.norm(xy[others] - p, axis=1))
        if room(mirrored) > room(xy[h]) + 1e-6:
            xy[h] = mirrored


def name_hydrogens(mol):
    """H1, H8, H61/H62 ... after the heavy atom that holds them."""
    used = set(a.GetProp("_Name") for a in mol.GetAtoms() if a.GetAtomicNum() > 1)
    for a in mol.GetAtoms():
        if a.GetAtomicNum() == 1:
            continue
        hs = sorted(n.GetIdx() for n in a.GetNeighbors() if n.GetAtomicNum() == 1)
        base = a.GetProp("_Name")
        suffix = base[1:] if base[0] in "CN" and not base.startswith("OP") else base
        if base[0] == "O" or base == "P":
            suffix = base
        for k, h in enumerate(hs):
            hn = "H" + suffix + (str(k + 1) if len(hs) > 1 else "")
            assert hn not in used, hn
            used.add(hn)
            mol.GetAtomWithIdx(h).SetProp("_Name", hn)


def atom_index(mol, name):
    for a in mol.GetAtoms():
        if a.GetProp("_Name") == name:
            return a.GetIdx()
    raise KeyError(name)


def base_atoms(m):
    """Indices of the heavy atoms of the base (everything without a prime or P)."""
    return [a.GetIdx() for a in m["mol"].GetAtoms()
            if a.GetAtomicNum() > 1 and "'" not in a.GetProp("_Name")
            and not a.GetProp("_Name").startswith(("P", "OP"))]


def outward(m, coords, name):
    """Direction in which a pairing atom reaches its partner, and its weight.

    A donor points along its N-H bond; a ring nitrogen along the bisector of
    its ring bonds; a carbonyl oxygen only roughly along C=O (its lone pairs
    are 60 degrees off that line), hence its low weight."""
    mol = m["mol"]
    i = atom_index(mol, name)
    a = mol.GetAtomWithIdx(i)
    p = coords[i]
    hs = sorted(n.GetIdx() for n in a.GetNeighbors() if n.GetAtomicNum() == 1)
    heavy = sorted(n.GetIdx() for n in a.GetNeighbors() if n.GetAtomicNum() > 1)
    if len(hs) == 1:
        v, w = coords[hs[0]] - p, 1.0
    elif len(hs) > 1:
        return None, 0.0
    else:
        v = -sum((coords[j] - p) / np.linalg.norm(coords[j] - p) for j in heavy)
        w = 1.0 if a.GetAtomicNum() == 7 else 0.25
    return v / np.linalg.norm(v), w


def donor_h_towards(m, coords, name, target):
    """For an amino group the H that points to the partner."""
    mol = m["mol"]
    i = atom_index(mol, name)
    hs = sorted(n.GetIdx() for n in mol.GetAtomWithIdx(i).GetNeighbors() if n.GetAtomicNum() == 1)
    best = min(hs, key=lambda h: np.linalg.norm(coords[h] - target))
    v = coords[best] - coords[i]
    return v / np.linalg.norm(v)


def kabsch(P, Q, W, allow_reflection):
    """Rotation R and translation t minimising sum w |R p + t - q|^2."""
    W = W / W.sum()
    cp = (P * W[:, None]).sum(axis=0)
    cq = (Q * W[:, None]).sum(axis=0)
    H = ((P - cp) * W[:, None]).T @ (Q - cq)
    U, S, Vt = np.linalg.svd(H)
    best = None
    for flip in ([False, True] if allow_reflection else [False]):
        D = np.eye(P.shape[1])
        det = np.linalg.det(Vt.T @ U.T)
        if (det < 0) != flip:
            D[-1, -1] = -1
        R = Vt.T @ D @ U.T
        if not allow_reflection and np.linalg.det(R) < 0:
            continue
        t = cq - R @ cp
        err = (W * ((P @ R.T + t - Q) ** 2).sum(axis=1)).sum()
        if best is None or err < best[0]:
            best = (err, R, t)
    return best[1], best[2]


def rotation(params, dim):
    if dim == 2:
        c, s = math.cos(params[0]), math.sin(params[0])
        return np.array([[c, -s], [s, c]])
    v = np.asarray(params[:3], dtype=float)
    th = np.linalg.norm(v)
    if th < 1e-12:
        return np.eye(3)
    k = v / th
    K = np.array([[0, -k[2], k[1]], [k[2], 0, -k[0]], [-k[1], k[0], 0]])
    return np.eye(3) + math.sin(th) * K + (1 - math.cos(th)) * K @ K


def place_pair(m1, m2, hbonds, key):
    """Moves the second molecule rigidly so that its pairing atoms face those
    of the first at HBOND.  Returns the second molecule's new coordinates."""
    c1, c2 = m1[key], m2[key]
    dim = c1.shape[1]
    P, Q, W = [], [], []
    for a1, a2 in hbonds:
        i1, i2 = atom_index(m1["mol"], a1), atom_index(m2["mol"], a2)
        u1, w1 = outward(m1, c1, a1)
        u2, w2 = outward(m2, c2, a2)
        # Partner of atom 2 lies along u1 from atom 1, and the reverse.
        if u1 is not None:
            P.append(c2[i2]); Q.append(c1[i1] + HBOND * u1); W.append(w1)
        if u2 is not None:
            P.append(c2[i2] + HBOND * u2); Q.append(c1[i1]); W.append(w2)
    # Amino groups have two H: the first placement tells which one is used.
    R, t = kabsch(np.array(P), np.array(Q), np.array(W), allow_reflection=(dim == 2))
    moved = c2 @ R.T + t
    for a1, a2 in hbonds:
        for m, c, a, other, oc in ((m1, c1, a1, m2, moved), (m2, moved, a2, m1, c1)):
            i = atom_index(m["mol"], a)
            if sum(1 for n in m["mol"].GetAtomWithIdx(i).GetNeighbors() if n.GetAtomicNum() == 1) > 1:
                j = atom_index(other["mol"], a2 if m is m1 else a1)
                u = donor_h_towards(m, c, a, oc[j])
                if m is m1:
                    P.append(c2[atom_index(m2["mol"], a2)]); Q.append(c1[i] + HBOND * u)
                else:
                    h_dir_orig = u @ R  # back to the unmoved frame
                    P.append(c2[i] + HBOND * h_dir_orig); Q.append(c1[j])
                W.append(1.0)
    R, t = kabsch(np.array(P), np.array(Q), np.array(W), allow_reflection=(dim == 2))

    # Refine: hydrogen-bond lengths exactly HBOND, directions as fitted.
    idx = [(atom_index(m1["mol"], a1), atom_index(m2["mol"], a2)) for a1, a2 in hbonds]
    P, Q, W = np.array(P), np.array(Q), np.array(W)
    reflect = np.linalg.det(R) < 0
    base = R

    def cost(x):
        Rx = rotation(x, dim) @ base
        tx = t + np.asarray(x[-dim:])
        c = c2 @ Rx.T + tx
        e = sum((np.linalg.norm(c[j] - c1[i]) - HBOND) ** 2 for i, j in idx)
        fit = (W * ((P @ Rx.T + tx - Q) ** 2).sum(axis=1)).sum() / W.sum()
        return 20.0 * e + fit

    nparam = 1 + dim if dim == 2 else 6
    x = np.zeros(nparam)
    best = cost(x)
    step = 0.2
    while step > 1e-7:
        improved = False
        for k in range(nparam):
            for sgn in (1.0, -1.0):
                y = x.copy()
                y[k] += sgn * step
                cy = cost(y)
                if cy < best - 1e-15:
                    x, best, improved = y, cy, True
        if not improved:
            step *= 0.5
    Rf = rotation(x, dim) @ base
    assert (np.linalg.det(Rf) < 0) == reflect
    return c2 @ Rf.T + t + x[-dim:]


def orient_pair(c1, c2, m1, m2, dim):
    """First base on the left, second on the right, sugars (or glycosidic
    bonds) at the bottom; the origin midway between the bases."""
    b1, b2 = base_atoms(m1), base_atoms(m2)
    g1, g2 = c1[b1].mean(axis=0), c2[b2].mean(axis=0)
    origin = (g1 + g2) / 2
    x = (g2 - g1) / np.linalg.norm(g2 - g1)
    gly1 = c1[atom_index(m1["mol"], m1["glyco"])]
    gly2 = c2[atom_index(m2["mol"], m2["glyco"])]
    down = (gly1 + gly2) / 2 - origin
    if dim == 2:
        y = np.array([-x[1], x[0]])
        if down @ y > 0:
            M = np.vstack([x, -y])
        else:
            M = np.vstack([x, y])
        return (c1 - origin) @ M.T, (c2 - origin) @ M.T
    pts = np.vstack([c1[b1], c2[b2]])
    _, _, Vt = np.linalg.svd(pts - pts.mean(axis=0))
    z = Vt[2] - (Vt[2] @ x) * x
    z /= np.linalg.norm(z)
    y = np.cross(z, x)
    if down @ y > 0:
        y, z = -y, -z
    M = np.vstack([x, y, z])
    return (c1 - origin) @ M.T, (c2 - origin) @ M.T


def orient_nucleotide_2d(m):
    """Textbook layout: the base on the right of the sugar (the glycosidic
    bond points right) and the phosphate above it (C5'-O5' points up), so
    that a box around each part holds it alone."""
    c = m["xy"]
    mol = m["mol"]
    v = c[atom_index(mol, m["glyco"])] - c[atom_index(mol, "C1'")]
    # The two bonds are 84 degrees apart in these layouts: 3 degrees for the
    # glycosidic bond leaves C5'-O5' at 87.
    R = rotation([math.radians(3) - math.atan2(v[1], v[0])], 2)
    c = (c - c.mean(axis=0)) @ R.T
    w = c[atom_index(mol, "O5'")] - c[atom_index(mol, "C5'")]
    if w[1] < 0:
        c = c * np.array([1.0, -1.0])
    v = c[atom_index(mol, m["glyco"])] - c[atom_index(mol, "C1'")]
    w = c[atom_index(mol, "O5'")] - c[atom_index(mol, "C5'")]
    assert abs(math.degrees(math.atan2(v[1], v[0]))) < 10, m["name"]
    assert abs(math.degrees(math.atan2(w[1], w[0])) - 90) < 10, m["name"]
    m["xy"] = c - c.mean(axis=0)


def nucleotide_on_base(nt, base, base_xy):
    """Flat layout of a nucleotide whose base atoms keep the given places."""
    mol = Chem.Mol(nt["mol"])
    names = {a.GetProp("_Name"): a.GetIdx() for a in base["mol"].GetAtoms()}
    fixed = {}
    for a in mol.GetAtoms():
        j = names.get(a.GetProp("_Name"))
        if j is not None and a.GetAtomicNum() > 1 and \
                a.GetAtomicNum() == base["mol"].GetAtomWithIdx(j).GetAtomicNum():
            fixed[a.GetIdx()] = Point2D(float(base_xy[j][0]), float(base_xy[j][1]))
    xy = layout_2d(mol, coordMap=fixed, canonOrient=False)
    for i, p in fixed.items():
        assert abs(xy[i][0] - p.x) < 1e-3 and abs(xy[i][1] - p.y) < 1e-3
    out = dict(nt)
    out["mol"] = mol
    return out, xy


def is_backbone(mol, i):
    """Sugar or phosphate atom (a hydrogen goes with the atom that holds it)."""
    a = mol.GetAtomWithIdx(i)
    if a.GetAtomicNum() == 1:
        a = a.GetNeighbors()[0]
    name = a.GetProp("_Name")
    return "'" in name or name.startswith(("P", "OP"))


def hang_backbone(m, xy):
    """The sugar-phosphate of a flat paired nucleotide may lie on either side
    of its glycosidic bond (a mirror image across the bond's line, the same
    drawing of the same molecule); keep the side where the phosphate lies
    lower, under the bases, as textbooks draw a pair: the pair is then
    narrower, and can be drawn larger in its picture."""
    mol = m["mol"]
    n, c1 = xy[atom_index(mol, m["glyco"])], xy[atom_index(mol, "C1'")]
    d = (c1 - n) / np.linalg.norm(c1 - n)
    mirrored = xy.copy()
    for i in range(len(xy)):
        if is_backbone(mol, i):
            v = xy[i] - n
            mirrored[i] = n + 2 * (v @ d) * d - v
    p = atom_index(mol, "P")
    out = mirrored if mirrored[p][1] < xy[p][1] else xy
    # The 3'-hydroxyl's hydrogen, on the outer edge of the pair, turned
    # toward the middle (the pair's origin) where it has room: the pair is
    # then narrower still.
    h = atom_index(mol, "HO3'")
    o, c3 = out[atom_index(mol, "O3'")], out[atom_index(mol, "C3'")]
    axis = (o - c3) / np.linalg.norm(o - c3)
    v = out[h] - o
    turned = o + 2 * (v @ axis) * axis - v
    others = [i for i in range(len(out)) if i != h and i != atom_index(mol, "O3'")]
    room = min(np.linalg.norm(out[others] - turned, axis=1))
    if abs(turned[0]) < abs(out[h][0]) and room > 1.2:
        out = out.copy()
        out[h] = turned
    return out


def hydrogen_on_bond_line(n1, d1, n2, d2, hbonds):
    """Each donor's hydrogen set on the line from its donor to the acceptor,
    NH_DRAWN from the donor (see NH_DRAWN)."""
    for a1, a2 in hbonds:
        for m, c, a, om, oc, b in ((n1, d1, a1, n2, d2, a2), (n2, d2, a2, n1, d1, a1)):
            i = atom_index(m["mol"], a)
            hs = [x.GetIdx() for x in m["mol"].GetAtomWithIdx(i).GetNeighbors()
                  if x.GetAtomicNum() == 1]
            if not hs:
                continue
            target = oc[atom_index(om["mol"], b)]
            u = (target - c[i]) / np.linalg.norm(target - c[i])
            h = min(hs, key=lambda k: np.linalg.norm(c[k] - target))
            assert (c[h] - c[i]) @ u / np.linalg.norm(c[h] - c[i]) > math.cos(math.radians(20))
            c[h] = c[i] + NH_DRAWN * u


def molecule_json(m, xy, xyz):
    mol = m["mol"]
    atoms = []
    for a in mol.GetAtoms():
        i = a.GetIdx()
        entry = {"name": a.GetProp("_Name"), "element": a.GetSymbol()}
        if xy is not None:
            entry["xy"] = [r(xy[i][0], 4), r(xy[i][1], 4)]
        if xyz is not None:
            entry["xyz"] = [r(xyz[i][0], 4), r(xyz[i][1], 4), r(xyz[i][2], 4)]
        atoms.append(entry)
    bonds = []
    for b in sorted(mol.GetBonds(), key=lambda b: (min(b.GetBeginAtomIdx(), b.GetEndAtomIdx()),
                                                      max(b.GetBeginAtomIdx(), b.GetEndAtomIdx()))):
        i, j = sorted((b.GetBeginAtomIdx(), b.GetEndAtomIdx()))
        order = {Chem.BondType.SINGLE: 1, Chem.BondType.DOUBLE: 2, Chem.BondType.TRIPLE: 3}
        bt = b.GetBondType()
        if bt == Chem.BondType.AROMATIC:
            raise AssertionError("kekulize first")
        bonds.append([i, j, order[bt]])
    return {"name": m["name"], "formula": m["formula"], "atoms": atoms, "bonds": bonds,
            "pairing": m["edge"], "glycosidic": m["glyco"]}


def dump(obj, indent):
    """JSON with one atom or bond a line, keys sorted, so diffs stay readable."""
    if isinstance(obj, dict):
        inner = indent + " "
        items = [inner + json.dumps(k) + ": " + dump(obj[k], inner) for k in sorted(obj)]
        return "{\n" + ",\n".join(items) + "\n" + indent + "}"
    if isinstance(obj, list) and obj and isinstance(obj[0], (dict, list)):
        inner = indent + " "
        return "[\n" + ",\n".join(inner + json.dumps(x, ensure_ascii=False, sort_keys=True)
                                  for x in obj) + "\n" + indent + "]"
    return json.dumps(obj, ensure_ascii=False, sort_keys=True)


def write(name, obj):
    path = os.path.join(OUT_DIR, name + ".json")
    text = dump(obj, "") + "\n"
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def check_flat_angles(m, xy, label):
    """A carbon is drawn as a bare corner: none with two heavy neighbours or
    more may sit on a straight line (within 15 degrees), or it vanishes."""
    mol = m["mol"]
    for a in mol.GetAtoms():
        if a.GetAtomicNum() != 6:
            continue
        heavy = [n.GetIdx() for n in a.GetNeighbors() if n.GetAtomicNum() > 1]
        for k in range(len(heavy)):
            for l in range(k + 1, len(heavy)):
                u = xy[heavy[k]] - xy[a.GetIdx()]
                v = xy[heavy[l]] - xy[a.GetIdx()]
                cos = u @ v / np.linalg.norm(u) / np.linalg.norm(v)
                angle = math.degrees(math.acos(max(-1.0, min(1.0, cos))))
                assert angle < 165, (label, a.GetProp("_Name"), angle)


def check_pair(m1, c1, m2, c2, hbonds, label):
    for a1, a2 in hbonds:
        d = np.linalg.norm(c1[atom_index(m1["mol"], a1)] - c2[atom_index(m2["mol"], a2)])
        assert 2.7 <= d <= 3.1, (label, a1, a2, d)
    # No clash between heavy atoms other than the bonded pairs.
    h1 = [a.GetIdx() for a in m1["mol"].GetAtoms() if a.GetAtomicNum() > 1]
    h2 = [a.GetIdx() for a in m2["mol"].GetAtoms() if a.GetAtomicNum() > 1]
    dmin = min(np.linalg.norm(c1[i] - c2[j]) for i in h1 for j in h2)
    assert dmin > 2.6, (label, dmin)


# ---------------------------------------------------------------- B-DNA

# A B-DNA duplex, both strands joined by phosphodiester bonds.
#
# One nucleotide (dA) gets a C2'-endo sugar and B-DNA backbone torsions, and
# stands in the standard frame of an A-T pair: x toward the major groove, y
# toward the first strand's C1', z along the first strand's 5'->3' direction,
# the origin on the pseudo-dyad where both C1' lie C1_RADIUS from it.  Its
# sugar-phosphate is the backbone of every nucleotide: the first strand's
# nucleotide of pair k is it screwed by k x TWIST about z and k x RISE along
# z; the second strand's is its image by the dyad (half a turn about x),
# screwed the same way.  Each base is set on its C1' and glycosidic nitrogen.
# Four torsions and the distance of the axis are fitted so that the screw
# takes the monomer's OP3 onto its own O3' (the place of the next ester
# oxygen); a restrained force-field pass then tidies the joins.
HELIX_FIRST_STRAND = "GATCAGTCGAGCTA"   # 5'->3'; the second strand is its complement
TWIST = 36.0          # degrees per pair, right-handed
RISE = 3.38           # angstroms per pair
C1_RADIUS = 5.9       # distance of each C1' from the axis in B-DNA
COMPLEMENT = {"A": "T", "T": "A", "G": "C", "C": "G"}
NUCLEOTIDE_OF = {"A": "dAMP", "T": "TMP", "G": "dGMP", "C": "dCMP"}
# Backbone torsions of B-DNA (BI), degrees, where the fit starts.  alpha is
# O3'(i-1)-P-O5'-C5', for which the monomer's OP3 stands in.
B_TORSIONS = {"alpha": -60.0, "beta": 180.0, "gamma": 50.0, "chi": -110.0}
# Ranges of the backbone torsions in B-DNA, checked on the result.
B_RANGES = {"alpha": (-100, -30), "beta": (120, 240), "gamma": (20, 80),
            "delta": (110, 160), "epsilon": (-220, -130), "zeta": (-140, -60),
            "chi": (-145, -80)}
# C2'-endo sugar: pseudorotation phase 162 degrees, amplitude 38.
PUCKER_P, PUCKER_AMP = 162.0, 38.0
RING = ["C4'", "O4'", "C1'", "C2'", "C3'"]   # nu0 = C4'-O4'-C1'-C2' ...
# Watson-Crick hydrogen bonds of a pair, by the base of the first strand.
WC_BONDS = {"A": [("N1", "N3"), ("N6", "O4")], "T": [("N3", "N1"), ("O4", "N6")],
            "G": [("O6", "N4"), ("N1", "N3"), ("N2", "O2")],
            "C": [("N4", "O6"), ("N3", "N1"), ("O2", "N2")]}
# The glycosidic nitrogen and its two ring neighbours, first the one of chi.
GLYCOSIDIC_FRAME = {"N9": ("N9", "C4", "C8"), "N1": ("N1", "C2", "C6")}


def torsion_atoms(m, which):
    n, a, _ = GLYCOSIDIC_FRAME[m["glyco"]]
    return {"alpha": ("OP3", "P", "O5'", "C5'"),
            "beta": ("P", "O5'", "C5'", "C4'"),
            "gamma": ("O5'", "C5'", "C4'", "C3'"),
            "chi": ("O4'", "C1'", n, a)}[which]


def ring_torsions(phase=PUCKER_P):
    """(atoms, angle) of the five endocyclic torsions nu0..nu4."""
    out = []
    for j in range(5):
        atoms = tuple(RING[(j + k) % 5] for k in range(4))
        out.append((atoms, PUCKER_AMP * math.cos(math.radians(phase + 144.0 * (j - 2)))))
    return out


def pucker_phase(mol, c):
    """Pseudorotation phase of the sugar, degrees in [0, 360)."""
    nu = [dihedral_deg(*[c[atom_index(mol, a)] for a in atoms]) for atoms, _ in ring_torsions()]
    y = (nu[4] + nu[1]) - (nu[3] + nu[0])
    x = 2 * nu[2] * (math.sin(math.radians(36)) + math.sin(math.radians(72)))
    return math.degrees(math.atan2(y, x)) % 360


def b_form(m):
    """A copy of the nucleotide with a C2'-endo sugar and B-DNA torsions,
    relaxed by the force field around those constraints."""
    mol = Chem.Mol(m["mol"])
    conf = mol.GetConformer()
    mp = AllChem.MMFFGetMoleculeProperties(mol)
    wanted = [(torsion_atoms(m, k), v) for k, v in sorted(B_TORSIONS.items())] + ring_torsions()
    for atoms, v in wanted[:len(B_TORSIONS)]:
        rdMolTransforms.SetDihedralDeg(conf, *[atom_index(mol, a) for a in atoms], v)
    # The sugar walks to C2'-endo by small steps of its phase (through
    # O4'-endo, the low road): one big step can invert C3' or C4'.
    start = pucker_phase(mol, conf.GetPositions())
    if start > 270:
        start -= 360
    steps = max(1, int(math.ceil(abs(PUCKER_P - start) / 15.0)))
    for k in range(1, steps + 3):
        phase = start + (PUCKER_P - start) * min(k, steps) / steps
        ff = AllChem.MMFFGetMoleculeForceField(mol, mp)
        for atoms, v in wanted[:len(B_TORSIONS)] + ring_torsions(phase):
            ff.MMFFAddTorsionConstraint(*[atom_index(mol, a) for a in atoms], False,
                                        v - 2, v + 2, 500.0)
        ff.Minimize(maxIts=10000)
    check = Chem.Mol(mol)
    Chem.AssignStereochemistryFrom3D(check)
    for a in check.GetAtoms():
        want = EXPECTED_CIP.get(a.GetProp("_Name"))
        if want:
            assert a.GetProp("_CIPCode") == want, (m["name"], a.GetProp("_Name"))
    for atoms, v in wanted:
        got = rdMolTransforms.GetDihedralDeg(conf, *[atom_index(mol, a) for a in atoms])
        assert abs((got - v + 180) % 360 - 180) < 4, (m["name"], atoms, got, v)
    out = dict(m)
    out["mol"] = mol
    out["xyz"] = conf.GetPositions().copy()
    return out


def standard_frame(m1, c1, m2, c2):
    """Origin and axes (rows x, y, z) of a base pair, as described above."""
    a = c1[atom_index(m1["mol"], "C1'")]
    b = c2[atom_index(m2["mol"], "C1'")]
    pts = np.vstack([c1[base_atoms(m1)], c2[base_atoms(m2)]])
    _, _, Vt = np.linalg.svd(pts - pts.mean(axis=0))
    n = Vt[2]
    y = a - b
    y -= (y @ n) * n
    y /= np.linalg.norm(y)
    x = np.cross(n, y)
    mid = (a + b) / 2
    if (pts.mean(axis=0) - mid) @ x < 0:
        x = -x
    z = np.cross(x, y)
    half = np.linalg.norm(a - b) / 2
    origin = mid + x * math.sqrt(C1_RADIUS ** 2 - half ** 2)
    return origin, np.vstack([x, y, z])


def screw(k):
    t = math.radians(TWIST * k)
    R = np.array([[math.cos(t), -math.sin(t), 0], [math.sin(t), math.cos(t), 0], [0, 0, 1]])
    return R, np.array([0.0, 0.0, RISE * k])


DYAD = np.diag([1.0, -1.0, -1.0])   # half a turn about x


def angle_deg(a, b, c):
    u, v = a - b, c - b
    return math.degrees(math.acos(np.clip(u @ v / np.linalg.norm(u) / np.linalg.norm(v), -1, 1)))


def dihedral_deg(a, b, c, d):
    b1, b2, b3 = b - a, c - b, d - c
    n1, n2 = np.cross(b1, b2), np.cross(b2, b3)
    return math.degrees(math.atan2(np.linalg.norm(b2) * (b1 @ n2), n1 @ n2))


def moving_side(mol, j, k):
    """Atoms on k's side of the bond j-k (a bond in no ring)."""
    seen, todo = {k}, [k]
    while todo:
        a = todo.pop()
        for n in mol.GetAtomWithIdx(a).GetNeighbors():
            i = n.GetIdx()
            if i not in seen and not (a == k and i == j):
                seen.add(i)
                todo.append(i)
    assert j not in seen
    return sorted(seen)


def set_torsions(m, c, torsions):
    """Coordinates c of nucleotide m turned to the given torsions, degrees."""
    mol = m["mol"]
    c = c.copy()
    for key in sorted(torsions):
        idx = [atom_index(mol, a) for a in torsion_atoms(m, key)]
        side = moving_side(mol, idx[1], idx[2])
        now = dihedral_deg(*c[idx])
        axis = c[idx[2]] - c[idx[1]]
        R = rotation(axis / np.linalg.norm(axis) * math.radians(torsions[key] - now), 3)
        c[side] = (c[side] - c[idx[2]]) @ R.T + c[idx[2]]
    return c


def fit_backbone(template, base_ref):
    """Torsions and a shift of the axis (along x) for which the screw takes
    the template's OP3 onto its O3' with the angles of a phosphodiester.
    Returns the template's coordinates in the frame of pair 0."""
    mol = template["mol"]
    keys = sorted(B_TORSIONS)
    b = base_atoms(template)
    i_o3, i_c3 = atom_index(mol, "O3'"), atom_index(mol, "C3'")
    i_op3, i_p, i_o5 = atom_index(mol, "OP3"), atom_index(mol, "P"), atom_index(mol, "O5'")
    R1, t1 = screw(1)

    nt = len(keys)

    def coords(x):
        c = set_torsions(template, template["xyz"], dict(zip(keys, x[:nt])))
        R, t = kabsch(c[b], base_ref[b], np.ones(len(b)), allow_reflection=False)
        # Inclination: a turn of the pair about its dyad (x).
        tilt = rotation([math.radians(x[nt + 1]), 0.0, 0.0], 3)
        return (c @ R.T + t + np.array([x[nt], 0.0, 0.0])) @ tilt.T

    def cost(x):
        c = coords(x)
        nxt = c @ R1.T + t1
        e = 10.0 * float(np.sum((nxt[i_op3] - c[i_o3]) ** 2))
        e += ((angle_deg(c[i_c3], c[i_o3], nxt[i_p]) - 119.0) / 5.0) ** 2
        e += ((angle_deg(c[i_o3], nxt[i_p], nxt[i_o5]) - 104.0) / 5.0) ** 2
        prior = sum(((v - B_TORSIONS[k] + 180) % 360 - 180) ** 2
                    for k, v in zip(keys, x[:nt])) / 40.0 ** 2
        return e + prior + (x[nt] / 1.5) ** 2 + (x[nt + 1] / 10) ** 2

    x = np.array([B_TORSIONS[k] for k in keys] + [0.0, 0.0])
    best = cost(x)
    step = 8.0
    while step > 0.02:
        improved = False
        for k in range(len(x)):
            for sgn in (1.0, -1.0):
                y = x.copy()
                y[k] += sgn * (step / 20 if k == nt else step)
                cy = cost(y)
                if cy < best - 1e-12:
                    x, best, improved = y, cy, True
        if not improved:
            step *= 0.5
    c = coords(x)
    gap = np.linalg.norm((c @ R1.T + t1)[i_op3] - c[i_o3])
    assert gap < 0.15, gap
    return c, dict(zip(keys + ["shift", "inclination"], x))


def with_backbone(m, c, backbone, template):
    """Coordinates of nucleotide m: its base (and the base's hydrogens) from
    c, everything else from the template's sugar-phosphate `backbone`."""
    mol, tmol = m["mol"], template["mol"]
    base = set(base_atoms(m))
    out = c.copy()
    for a in mol.GetAtoms():
        heavy = a if a.GetAtomicNum() > 1 else a.GetNeighbors()[0]
        if heavy.GetIdx() not in base:
            out[a.GetIdx()] = backbone[atom_index(tmol, a.GetProp("_Name"))]
    return out


def glycosidic_points(m, c):
    return np.array([c[atom_index(m["mol"], a)] for a in ("C1'",) + GLYCOSIDIC_FRAME[m["glyco"]]])


def build_duplex(mols):
    """Both strands 5'->3' as lists of (nucleotide, coordinates), and the fit."""
    forms = {letter: b_form(mols[NUCLEOTIDE_OF[letter]]) for letter in "ATGC"}
    template = forms["A"]
    pairs = {}
    for letter in "ATGC":
        m1, m2 = forms[letter], forms[COMPLEMENT[letter]]
        pairs[letter] = (m1["xyz"], place_pair(m1, m2, WC_BONDS[letter], "xyz"))
    o, M = standard_frame(template, pairs["A"][0], forms["T"], pairs["A"][1])
    backbone, fit = fit_backbone(template, (template["xyz"] - o) @ M.T)
    mirrored = backbone @ DYAD.T
    # Where each pair's two C1' and glycosidic atoms go.
    target = np.vstack([glycosidic_points(template, backbone),
                        glycosidic_points(template, mirrored)])
    weights = np.array([2.0, 2.0, 0.5, 0.5] * 2)
    n = len(HELIX_FIRST_STRAND)
    strands = [[], [None] * n]
    for k, letter in enumerate(HELIX_FIRST_STRAND):
        m1, m2 = forms[letter], forms[COMPLEMENT[letter]]
        c1, c2 = pairs[letter]
        # The Watson-Crick pair as one rigid body onto both backbones.
        R, t = kabsch(np.vstack([glycosidic_points(m1, c1), glycosidic_points(m2, c2)]),
                      target, weights, allow_reflection=False)
        first = with_backbone(m1, c1 @ R.T + t, backbone, template)
        second = with_backbone(m2, c2 @ R.T + t, mirrored, template)
        Rk, tk = screw(k)
        strands[0].append((m1, first @ Rk.T + tk))
        # The second strand runs 5'->3' from the last pair to the first.
        strands[1][n - 1 - k] = (m2, second @ Rk.T + tk)
    return strands, fit


def joined_duplex(strands):
    """One molecule of both strands, every O3'(i) bound to P(i+1) in place of
    the next nucleotide's OP3 and the hydrogens of both oxygens; the
    coordinates are those of the placed nucleotides.  Each atom records its
    strand and its rank from the 5' end."""
    combined = None
    starts = {}
    for s, strand in enumerate(strands):
        for r, (m, c) in enumerate(strand):
            mol = Chem.Mol(m["mol"])
            conf = mol.GetConformer()
            for i in range(mol.GetNumAtoms()):
                conf.SetAtomPosition(i, c[i].tolist())
                a = mol.GetAtomWithIdx(i)
                a.SetIntProp("strand", s)
                a.SetIntProp("residue", r)
            starts[(s, r)] = (m, 0 if combined is None else combined.GetNumAtoms())
            combined = mol if combined is None else Chem.CombineMols(combined, mol)
    rw = Chem.RWMol(combined)
    drop = []
    for s, strand in enumerate(strands):
        for r in range(len(strand) - 1):
            ma, oa = starts[(s, r)]
            mb, ob = starts[(s, r + 1)]
            o3 = oa + atom_index(ma["mol"], "O3'")
            p = ob + atom_index(mb["mol"], "P")
            op3 = ob + atom_index(mb["mol"], "OP3")
            drop += [n.GetIdx() for n in rw.GetAtomWithIdx(o3).GetNeighbors()
                     if n.GetAtomicNum() == 1]
            drop += [op3] + [n.GetIdx() for n in rw.GetAtomWithIdx(op3).GetNeighbors()
                             if n.GetAtomicNum() == 1]
            rw.AddBond(o3, p, Chem.BondType.SINGLE)
    for i in sorted(set(drop), reverse=True):
        rw.RemoveAtom(i)
    mol = rw.GetMol()
    Chem.SanitizeMol(mol)
    return mol


def relax_duplex(mol):
    """Tidies bond lengths and angles at the joins (O3'-P, C1'-N) with the
    force field.  The sugar-phosphate stays within 0.03 angstrom of its
    place, so the helix keeps its exact screw; the bases may move 0.3."""
    mp = AllChem.MMFFGetMoleculeProperties(mol)
    mp.SetMMFFEleTerm(False)
    ff = AllChem.MMFFGetMoleculeForceField(mol, mp, nonBondedThresh=6.0)
    for a in mol.GetAtoms():
        if a.GetAtomicNum() > 1:
            nm = a.GetProp("_Name")
            backbone = "'" in nm or nm == "P" or nm.startswith("OP")
            ff.MMFFAddPositionConstraint(a.GetIdx(), 0.03 if backbone else 0.3, 500.0)
    # Without its electrostatics the force field does not hold the pairs.
    at = residue_atoms(mol)
    n = len(HELIX_FIRST_STRAND)
    for k, letter in enumerate(HELIX_FIRST_STRAND):
        for x, y in WC_BONDS[letter]:
            ff.MMFFAddDistanceConstraint(at[(0, k, x)], at[(1, n - 1 - k, y)], False,
                                         HBOND - 0.1, HBOND + 0.1, 100.0)
    ff.Initialize()
    for _ in range(10):
        if ff.Minimize(maxIts=2000) == 0:
            break


def residue_atoms(mol):
    """(strand, residue, atom name) -> atom index."""
    return {(a.GetIntProp("strand"), a.GetIntProp("residue"), a.GetProp("_Name")): a.GetIdx()
            for a in mol.GetAtoms()}


def check_duplex(mol):
    """Bonds, angles and torsions of a B-DNA backbone; Watson-Crick pairs;
    no clash.  Returns the O3'-P lengths."""
    c = mol.GetConformer().GetPositions()
    at = residue_atoms(mol)
    n = len(HELIX_FIRST_STRAND)
    links = []
    for s in range(2):
        for r in range(n):
            def a(name, dr=0):
                return c[at[(s, r + dr, name)]]
            glyco = "N9" if (s, r, "N9") in at else "N1"
            ring = "C4" if glyco == "N9" else "C2"
            tors = {"beta": dihedral_deg(a("P"), a("O5'"), a("C5'"), a("C4'")),
                    "gamma": dihedral_deg(a("O5'"), a("C5'"), a("C4'"), a("C3'")),
                    "delta": dihedral_deg(a("C5'"), a("C4'"), a("C3'"), a("O3'")),
                    "chi": dihedral_deg(a("O4'"), a("C1'"), a(glyco), a(ring))}
            if r + 1 < n:
                tors["epsilon"] = dihedral_deg(a("C4'"), a("C3'"), a("O3'"), a("P", 1))
                tors["zeta"] = dihedral_deg(a("C3'"), a("O3'"), a("P", 1), a("O5'", 1))
                tors["alpha"] = dihedral_deg(a("O3'"), a("P", 1), a("O5'", 1), a("C5'", 1))
                d = float(np.linalg.norm(a("O3'") - a("P", 1)))
                assert 1.55 <= d <= 1.67, (s, r, d)
                assert 112 <= angle_deg(a("C3'"), a("O3'"), a("P", 1)) <= 126
                links.append(d)
            for k, v in tors.items():
                lo, hi = B_RANGES[k]
                v = (v - lo) % 360 + lo
                assert v <= hi, (s, r, k, v)
    # Watson-Crick hydrogen bonds, 2.7 to 3.1 angstroms.
    for k, letter in enumerate(HELIX_FIRST_STRAND):
        for x, y in WC_BONDS[letter]:
            d = np.linalg.norm(c[at[(0, k, x)]] - c[at[(1, n - 1 - k, y)]])
            assert 2.7 <= d <= 3.1, (k, letter, x, y, d)
    # No two heavy atoms three bonds apart or more closer than 2.6 angstroms,
    # except the hydrogen-bonded ones.
    heavy = [a.GetIdx() for a in mol.GetAtoms() if a.GetAtomicNum() > 1]
    topo = Chem.GetDistanceMatrix(mol)
    h = c[heavy]
    d = np.linalg.norm(h[:, None, :] - h[None, :, :], axis=2)
    far = topo[np.ix_(heavy, heavy)] >= 3
    close = np.argwhere(far & (d < 2.6))
    for i, j in close:
        names = {mol.GetAtomWithIdx(heavy[i]).GetSymbol(), mol.GetAtomWithIdx(heavy[j]).GetSymbol()}
        strands = {mol.GetAtomWithIdx(heavy[i]).GetIntProp("strand"),
                   mol.GetAtomWithIdx(heavy[j]).GetIntProp("strand")}
        assert len(strands) == 2 and names <= {"N", "O"}, \
            (mol.GetAtomWithIdx(heavy[i]).GetProp("_Name"),
             mol.GetAtomWithIdx(heavy[j]).GetProp("_Name"), d[i, j])
    return links


SUGAR_PHOSPHATE = ["P", "OP1", "OP2", "O5'", "C5'", "C4'", "O4'", "C3'", "O3'", "C2'", "C1'"]


def helix_steps(mol):
    """(twist in degrees, rise in angstroms) of each strand from one
    nucleotide to the next, 5'->3', measured on the centres of the
    nucleotides' sugar-phosphate atoms.  Three successive centres p0, p1, p2
    of a helix give b1 = (p0 - p1) + (p2 - p1), which points at the axis;
    the axis lies along b1 x b2, the twist is the angle from b1 to b2 and
    the rise the advance of p1 -> p2 along the axis.  The twist is positive
    when the strand turns right-handed about its own direction."""
    c = mol.GetConformer().GetPositions()
    at = residue_atoms(mol)
    n = len(HELIX_FIRST_STRAND)
    out = []
    for s in range(2):
        p = [np.mean([c[at[(s, r, a)]] for a in SUGAR_PHOSPHATE], axis=0) for r in range(n)]
        b = [(p[k - 1] - p[k]) + (p[k + 1] - p[k]) for k in range(1, n - 1)]
        for k in range(len(b) - 1):
            axis = np.cross(b[k], b[k + 1])
            axis /= np.linalg.norm(axis)
            step = p[k + 2] - p[k + 1]
            hand = 1.0 if axis @ step > 0 else -1.0
            twist = math.degrees(math.acos(np.clip(
                b[k] @ b[k + 1] / np.linalg.norm(b[k]) / np.linalg.norm(b[k + 1]), -1, 1)))
            out.append((hand * twist, abs(float(axis @ step))))
    return out


def duplex_json(mol, name):
    """Heavy atoms only, each with its strand and rank from the 5' end."""
    mol = Chem.Mol(mol)
    Chem.Kekulize(mol, clearAromaticFlags=True)
    heavy = [a for a in mol.GetAtoms() if a.GetAtomicNum() > 1]
    index = {a.GetIdx(): i for i, a in enumerate(heavy)}
    c = mol.GetConformer().GetPositions()
    atoms = [{"name": a.GetProp("_Name"), "element": a.GetSymbol(),
              "strand": a.GetIntProp("strand"), "residue": a.GetIntProp("residue"),
              "xyz": [r(v, 3) for v in c[a.GetIdx()]]} for a in heavy]
    order = {Chem.BondType.SINGLE: 1, Chem.BondType.DOUBLE: 2}
    bonds = sorted([sorted((index[b.GetBeginAtomIdx()], index[b.GetEndAtomIdx()]))
                    + [order[b.GetBondType()]] for b in mol.GetBonds()
                    if b.GetBeginAtomIdx() in index and b.GetEndAtomIdx() in index])
    at = residue_atoms(mol)
    n = len(HELIX_FIRST_STRAND)
    hbonds = [[index[at[(0, k, x)]], index[at[(1, n - 1 - k, y)]]]
              for k, letter in enumerate(HELIX_FIRST_STRAND) for x, y in WC_BONDS[letter]]
    second = "".join(COMPLEMENT[x] for x in reversed(HELIX_FIRST_STRAND))
    return {"name": name, "strands": [HELIX_FIRST_STRAND, second], "atoms": atoms,
            "bonds": bonds, "hbonds": hbonds}


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    mols = {}
    for entry in MOLECULES:
        m = build(*entry)
        Chem.Kekulize(m["mol"], clearAromaticFlags=True)
        mols[m["name"]] = m
    for n in ("dAMP", "TMP", "dGMP", "dCMP"):
        orient_nucleotide_2d(mols[n])
    for m in mols.values():
        check_flat_angles(m, m["xy"], m["name"])
    for n in sorted(mols):
        m = mols[n]
        write(n, molecule_json(m, m["xy"], m["xyz"]))

    for name, a, b, hb, nt1, nt2 in PAIRS_2D:
        m1, m2 = mols[a], mols[b]
        c2 = place_pair(m1, m2, hb, "xy")
        c1o, c2o = orient_pair(m1["xy"], c2, m1, m2, 2)
        check_pair(m1, c1o, m2, c2o, hb, name)
        write(name, {"name": name, "hbonds": [list(x) for x in hb],
                     "first": molecule_json(m1, c1o, None),
                     "second": molecule_json(m2, c2o, None)})
        n1, d1 = nucleotide_on_base(mols[nt1], m1, c1o)
        n2, d2 = nucleotide_on_base(mols[nt2], m2, c2o)
        d1, d2 = hang_backbone(n1, d1), hang_backbone(n2, d2)
        hydrogen_on_bond_line(n1, d1, n2, d2, hb)
        check_pair(n1, d1, n2, d2, hb, name + "_nt")
        check_flat_angles(n1, d1, name + "_nt")
        check_flat_angles(n2, d2, name + "_nt")
        write(name + "_nt", {"name": name + "_nt", "hbonds": [list(x) for x in hb],
                             "first": molecule_json(n1, d1, None),
                             "second": molecule_json(n2, d2, None)})

    name, a, b, hb = PAIR_3D
    m1, m2 = mols[a], mols[b]
    c2 = place_pair(m1, m2, hb, "xyz")
    c1o, c2o = orient_pair(m1["xyz"], c2, m1, m2, 3)
    check_pair(m1, c1o, m2, c2o, hb, name)
    write(name, {"name": name, "hbonds": [list(x) for x in hb],
                 "first": molecule_json(m1, None, c1o),
                 "second": molecule_json(m2, None, c2o)})

    strands, fit = build_duplex(mols)
    duplex = joined_duplex(strands)
    relax_duplex(duplex)
    links = check_duplex(duplex)
    steps = helix_steps(duplex)
    for twist, rise in steps:
        assert 34.5 <= twist <= 37.5 and 3.3 <= rise <= 3.46, steps
    assert abs(np.mean([t for t, _ in steps]) - TWIST) < 0.3, steps
    assert abs(np.mean([x for _, x in steps]) - RISE) < 0.03, steps

    write("bdna", duplex_json(duplex, "bdna"))
    print("B-DNA: backbone fit %s" % ", ".join("%s %.1f" % kv for kv in sorted(fit.items())))
    print("B-DNA: O3'-P %.3f to %.3f A; twist %.1f to %.1f deg, rise %.2f to %.2f A"
          % (min(links), max(links), min(t for t, _ in steps), max(t for t, _ in steps),
             min(x for _, x in steps), max(x for _, x in steps)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
