#!/usr/bin/python3
"""Molecular coordinates of the program's pictures.

Writes assets/molecules/*.json: the four DNA bases and the nucleotides
dAMP, TMP, dGMP and dCMP with their 2D and 3D coordinates; the Watson-Crick
pairs A-T and G-C in 2D, as bases (pair_AT, pair_GC) and as nucleotides
(pair_AT_nt, pair_GC_nt); and the dAMP-TMP pair in 3D (pair_dAMP_TMP).

Run with Debian's Python, which has RDKit:  /usr/bin/python3 tools/gen_molecules.py
The output is byte-identical from one run to the next on the same RDKit.

Units: 3D coordinates are angstroms.  2D coordinates are depiction units in
which a bond is 1.5 long, close enough to angstroms for placing pairs.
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

    rdDepictor.SetPreferCoordGen(False)
    rdDepictor.Compute2DCoords(mol, canonOrient=True)
    xy = mol.GetConformer().GetPositions()[:, :2].copy()
    xy -= xy.mean(axis=0)

    return {"name": name, "mol": mol, "xy": xy, "xyz": xyz, "edge": edge, "glyco": glyco,
            "formula": formula}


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
    """Textbook layout: phosphate on the left, base up on the right."""
    c = m["xy"]
    mol = m["mol"]
    p = c[atom_index(mol, "P")]
    b = c[base_atoms(m)].mean(axis=0)
    v = b - p
    ang = math.atan2(v[1], v[0])
    want = math.radians(25)
    R = rotation([want - ang], 2)
    c = (c - c.mean(axis=0)) @ R.T
    # The sugar ring's oxygen above the C2'-C3' edge, as usually drawn.
    o4 = c[atom_index(mol, "O4'")]
    c23 = (c[atom_index(mol, "C2'")] + c[atom_index(mol, "C3'")]) / 2
    c1 = c[atom_index(mol, "C1'")]
    c4 = c[atom_index(mol, "C4'")]
    axis = (c1 - c4) / np.linalg.norm(c1 - c4)
    normal = np.array([-axis[1], axis[0]])
    if (o4 - c23) @ normal * (1 if normal[1] > 0 else -1) < 0:
        # Mirror across the P-base line: keeps the layout, flips the ring.
        a = np.array([math.cos(want), math.sin(want)])
        Mref = 2 * np.outer(a, a) - np.eye(2)
        c = c @ Mref.T
    m["xy"] = c - c.mean(axis=0)


def nucleotide_on_base(nt, base, base_xy):
    """Flat layout of a nucleotide whose base atoms keep the given places."""
    mol = Chem.Mol(nt["mol"])
    names = {a.GetProp("_Name"): a.GetIdx() for a in base["mol"].GetAtoms()}
    fixed = {}
    for a in mol.GetAtoms():
        j = names.get(a.GetProp("_Name"))
        if j is not None and nt["mol"].GetAtomWithIdx(a.GetIdx()).GetAtomicNum() == \
                base["mol"].GetAtomWithIdx(j).GetAtomicNum():
            fixed[a.GetIdx()] = Point2D(float(base_xy[j][0]), float(base_xy[j][1]))
    rdDepictor.Compute2DCoords(mol, coordMap=fixed, canonOrient=False)
    xy = mol.GetConformer().GetPositions()[:, :2].copy()
    for i, p in fixed.items():
        assert abs(xy[i][0] - p.x) < 1e-3 and abs(xy[i][1] - p.y) < 1e-3
    out = dict(nt)
    out["mol"] = mol
    return out, xy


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


def check_pair(m1, c1, m2, c2, hbonds, label):
    for a1, a2 in hbonds:
        d = np.linalg.norm(c1[atom_index(m1["mol"], a1)] - c2[atom_index(m2["mol"], a2)])
        assert 2.7 <= d <= 3.1, (label, a1, a2, d)
    # No clash between heavy atoms other than the bonded pairs.
    h1 = [a.GetIdx() for a in m1["mol"].GetAtoms() if a.GetAtomicNum() > 1]
    h2 = [a.GetIdx() for a in m2["mol"].GetAtoms() if a.GetAtomicNum() > 1]
    dmin = min(np.linalg.norm(c1[i] - c2[j]) for i in h1 for j in h2)
    assert dmin > 2.6, (label, dmin)


def main():
    os.makedirs(OUT_DIR, exist_ok=True)
    mols = {}
    for entry in MOLECULES:
        m = build(*entry)
        Chem.Kekulize(m["mol"], clearAromaticFlags=True)
        mols[m["name"]] = m
    for n in ("dAMP", "TMP", "dGMP", "dCMP"):
        orient_nucleotide_2d(mols[n])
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
        check_pair(n1, d1, n2, d2, hb, name + "_nt")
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
    return 0


if __name__ == "__main__":
    sys.exit(main())
