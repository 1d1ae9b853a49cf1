// SPDX-License-Identifier: GPL-3.0-or-later
#include "structure/pictures.h"

#include "platform/canvas/canvas.h"
#include "common/molrender.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QMap>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace mol;

namespace structpics {

namespace {

const QColor kText(0, 0, 0);
// The atoms' letters, bold, on the nucleotide and on the base pairs alike.
constexpr int kAtomLetterPixels = 12;
const QColor kBaseBox(0, 0, 255);
const QColor kSugarBox(255, 0, 0);
const QColor kPhosphateBox(255, 128, 0);

QFont font(int px, bool bold = false, bool italic = false)
{
    return ui::makeFont(px, bold, italic);
}

void text(QPainter& p, const QPointF& topLeft, const QString& s, const QFont& f,
          const QColor& c = kText)
{
    p.setFont(f);
    p.setPen(c);
    const QFontMetricsF fm(f);
    p.drawText(QPointF(topLeft.x(), topLeft.y() + fm.ascent()), s);
}

// Text centred horizontally on x.
void centredText(QPainter& p, qreal x, qreal top, const QString& s, const QFont& f,
                 const QColor& c = kText)
{
    const QFontMetricsF fm(f);
    text(p, QPointF(x - fm.horizontalAdvance(s) / 2, top), s, f, c);
}

void arrow(QPainter& p, QPointF from, QPointF to, const QColor& c, qreal w = 1.3)
{
    p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(from, to);
    const QLineF l(to, from);
    const qreal len = l.length();
    if (len < 1e-3)
        return;
    const QPointF u = (from - to) / len;
    const QPointF n(-u.y(), u.x());
    QPolygonF head;
    head << to << to + u * 7 + n * 3.5 << to + u * 7 - n * 3.5;
    p.setBrush(c);
    p.drawPolygon(head);
    p.setBrush(Qt::NoBrush);
}

// A small right-handed double helix winding down `r`, with rungs between
// the strands.  Seen from the side, a right-handed strand that comes toward
// the viewer climbs to the right: going down the picture (parameter t), a
// strand sits at x = -sin t and depth cos t.  Where the strands cross, the
// one in front is drawn over the other, so the front strand alternates.
void smallHelix(QPainter& p, const QRectF& r)
{
    const qreal cx = r.center().x(), amp = r.width() / 2 - 2;
    const qreal turns = 2.0 * M_PI * 1.6;
    const qreal phase[2] = {0.0, 2.2};
    const QColor colour[2] = {QColor(0, 0, 255), QColor(255, 0, 0)};
    auto x = [&](int s, qreal t) { return cx - amp * std::sin(t + phase[s]); };
    auto depth = [&](int s, qreal t) { return std::cos(t + phase[s]); };
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 1; k < 16; ++k) {
        const qreal t = turns * k / 16;
        const qreal y = r.top() + r.height() * k / 16;
        p.setPen(QPen(QColor(128, 128, 128), 1.2));
        p.drawLine(QPointF(x(0, t), y), QPointF(x(1, t), y));
    }
    // Short pieces, the far ones first.
    struct Piece {
        qreal depth;
        int strand;
        QLineF line;
    };
    QList<Piece> pieces;
    const int steps = 120;
    for (int s = 0; s < 2; ++s)
        for (int k = 0; k < steps; ++k) {
            const qreal t0 = turns * k / steps, t1 = turns * (k + 1) / steps;
            const qreal y0 = r.top() + r.height() * k / steps;
            const qreal y1 = r.top() + r.height() * (k + 1) / steps;
            pieces << Piece{depth(s, (t0 + t1) / 2), s,
                            QLineF(x(s, t0), y0, x(s, t1), y1)};
        }
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.depth < b.depth; });
    for (const Piece& pc : pieces) {
        p.setPen(QPen(colour[pc.strand], 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(pc.line);
    }
}

void labelledBox(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(QPen(c, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 5, 5);
}

}  // namespace

// ------------------------------------------------------------ nucleotide

namespace {

constexpr qreal kLetterRadius = 5;  // room a letter takes around its atom, pixels

struct Nucleotide {
    Scene scene;
    QList<int> index;  // scene index of each atom of the molecule
    Projection proj;
    Style style;
    NucleotideLayout layout;
};

// Room taken by the atoms (with their letters) and labels of one part.
QRectF partExtent(const Molecule& m, const Nucleotide& n, Part part)
{
    QRectF r;
    for (int i = 0; i < m.atoms.size(); ++i) {
        if (n.index[i] < 0 || m.partOf(i) != part)
            continue;
        const QPointF pt = n.proj.map(n.scene.atoms[n.index[i]].p);
        const qreal pad = m.atoms[i].element == QLatin1String("C") ? 2 : kLetterRadius;
        const QRectF dot(pt - QPointF(pad, pad), QSizeF(2 * pad, 2 * pad));
        r = r.isNull() ? dot : r.united(dot);
    }
    return r;
}

// Two boxes that overlap are cut apart midway between what they hold, on
// the axis along which their contents lie farthest apart.
void separate(QRectF& a, const QRectF& heldA, QRectF& b, const QRectF& heldB)
{
    if (!a.intersects(b))
        return;
    const bool aLeft = heldA.center().x() < heldB.center().x();
    const bool aAbove = heldA.center().y() < heldB.center().y();
    const qreal gapX = aLeft ? heldB.left() - heldA.right() : heldA.left() - heldB.right();
    const qreal gapY = aAbove ? heldB.top() - heldA.bottom() : heldA.top() - heldB.bottom();
    const qreal half = 1.5;  // half the space left between the two frames
    QRectF& first = (gapX >= gapY ? aLeft : aAbove) ? a : b;
    QRectF& second = &first == &a ? b : a;
    const QRectF& heldFirst = &first == &a ? heldA : heldB;
    const QRectF& heldSecond = &first == &a ? heldB : heldA;
    if (gapX >= gapY) {
        const qreal cut = (heldFirst.right() + heldSecond.left()) / 2;
        first.setRight(std::min(first.right(), cut - half));
        second.setLeft(std::max(second.left(), cut + half));
    } else {
        const qreal cut = (heldFirst.bottom() + heldSecond.top()) / 2;
        first.setBottom(std::min(first.bottom(), cut - half));
        second.setTop(std::max(second.top(), cut + half));
    }
}

Nucleotide buildNucleotide()
{
    Nucleotide n;
    const Molecule& m = molecule(QStringLiteral("dAMP"));
    n.index = n.scene.add(m, Scene::Coordinates::Flat, QMatrix4x4(), Hydrogens::Polar);
    n.proj = fitInto(n.scene.bounds(), QRectF(150, 66, 240, 222), 24);
    n.style.bondWidth = 3.0;
    n.style.letters = true;
    n.style.letterFont = font(kAtomLetterPixels, true);
    n.style.letterDarkening = kLetterDarkening;
    n.style.hydrogen = QColor(120, 120, 120);
    n.layout.scale = n.proj.scale;
    for (int i = 0; i < m.atoms.size(); ++i)
        if (n.index[i] >= 0)
            n.layout.atoms << PlacedAtom{m.name, m.atoms[i].name, m.atoms[i].element, -1, -1,
                                         n.proj.map(n.scene.atoms[n.index[i]].p)};

    // The sugar's carbons numbered 1' to 5', each on the side away from its
    // bonds.
    const QFontMetricsF fm(font(11, true));
    QRectF primeExtent;
    for (int k = 1; k <= 5; ++k) {
        const int i = m.indexOf(QStringLiteral("C%1'").arg(k));
        const QPointF at = n.proj.map(n.scene.atoms[n.index[i]].p);
        // In the middle of the widest angle between the carbon's bonds.
        QList<qreal> angles;
        for (int j : m.neighbours(i)) {
            if (n.index[j] < 0)
                continue;
            const QPointF d = n.proj.map(n.scene.atoms[n.index[j]].p) - at;
            angles << std::atan2(d.y(), d.x());
        }
        std::sort(angles.begin(), angles.end());
        qreal widest = -1, middle = M_PI / 2;
        for (int a = 0; a < angles.size(); ++a) {
            const qreal from = angles[a];
            const qreal to = a + 1 < angles.size() ? angles[a + 1] : angles[0] + 2 * M_PI;
            if (to - from > widest) {
                widest = to - from;
                middle = (from + to) / 2;
            }
        }
        const QPointF away(std::cos(middle), std::sin(middle));
        const QString label = QString::number(k) + QChar(0x2032);
        const QPointF centre = at + away * (angles.size() > 2 ? 13.0 : 11.0);
        n.layout.primes << qMakePair(label, centre);
        const QRectF box(centre - QPointF(fm.horizontalAdvance(label) / 2 + 1, fm.height() / 2),
                         QSizeF(fm.horizontalAdvance(label) + 2, fm.height()));
        primeExtent = primeExtent.isNull() ? box : primeExtent.united(box);
    }

    const QRectF heldBase = partExtent(m, n, Part::Base);
    const QRectF heldSugar = partExtent(m, n, Part::Sugar).united(primeExtent);
    const QRectF heldPhosphate = partExtent(m, n, Part::Phosphate);
    const qreal pad = 5;
    QRectF base = heldBase.adjusted(-pad, -pad, pad, pad);
    QRectF sugar = heldSugar.adjusted(-pad, -pad, pad, pad);
    QRectF phosphate = heldPhosphate.adjusted(-pad, -pad, pad, pad);
    separate(base, heldBase, sugar, heldSugar);
    separate(phosphate, heldPhosphate, sugar, heldSugar);
    separate(base, heldBase, phosphate, heldPhosphate);
    n.layout.baseBox = base;
    n.layout.sugarBox = sugar;
    n.layout.phosphateBox = phosphate;
    return n;
}

}  // namespace

NucleotideLayout nucleotideLayout() { return buildNucleotide().layout; }

void paintNucleotide(QPainter& p)
{
    p.save();
    p.fillRect(QRect(QPoint(0, 0), kNucleotideSize), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    text(p, QPointF(10, 6), QStringLiteral("Structure d'un nucléotide"), font(20, true));
    text(p, QPointF(12, 32), QStringLiteral("exemple : la désoxyadénosine monophosphate (dAMP)"),
         font(13, false, true));

    const Nucleotide n = buildNucleotide();
    const NucleotideLayout& l = n.layout;
    p.fillRect(l.baseBox, QColor(235, 235, 255));
    p.fillRect(l.sugarBox, QColor(255, 235, 235));
    p.fillRect(l.phosphateBox, QColor(255, 242, 225));
    draw(p, n.scene, QMatrix4x4(), n.proj, n.style);
    const QFont primeFont = font(11, true);
    for (const auto& [label, centre] : l.primes) {
        const QFontMetricsF fm(primeFont);
        text(p, QPointF(centre.x() - fm.horizontalAdvance(label) / 2, centre.y() - fm.height() / 2),
             label, primeFont, QColor(176, 0, 0));
    }
    labelledBox(p, l.baseBox, kBaseBox);
    labelledBox(p, l.sugarBox, kSugarBox);
    labelledBox(p, l.phosphateBox, kPhosphateBox);

    // Labels beside their boxes, in the box's colour.
    const QFont bold = font(14, true), small = font(12);
    const QPointF baseLabel(l.baseBox.right() + 12, l.baseBox.center().y() - 16);
    text(p, baseLabel, QStringLiteral("Une base azotée"), bold, kBaseBox);
    text(p, baseLabel + QPointF(0, 18), QStringLiteral("(ici l'adénine)"), small, kBaseBox);
    // On the left of the sugar's box (the base's box stands on its right),
    // right-aligned, above the small helix's caption.
    const QString sucre = QStringLiteral("Un sucre"), desoxy = QStringLiteral("(ici le désoxyribose)");
    const qreal sugarRight = l.sugarBox.left() - 8;
    const qreal sugarTop = std::min(l.sugarBox.center().y() - 16, 262.0 - 36);
    text(p, QPointF(sugarRight - QFontMetricsF(bold).horizontalAdvance(sucre), sugarTop), sucre,
         bold, kSugarBox);
    text(p, QPointF(sugarRight - QFontMetricsF(small).horizontalAdvance(desoxy), sugarTop + 18),
         desoxy, small, kSugarBox);
    const QFontMetricsF fm(bold);
    const QString ph = QStringLiteral("Un groupement phosphate");
    text(p, QPointF(std::max<qreal>(4, l.phosphateBox.center().x() - fm.horizontalAdvance(ph) / 2),
                    l.phosphateBox.top() - 22),
         ph, bold, QColor(224, 100, 0));

    // The small double helix, the target of a hot spot.
    smallHelix(p, kSmallHelixDrawn);
    const QFont hint = font(12, false, true);
    text(p, QPointF(58, 266), QStringLiteral("(cliquer pour observer"), hint);
    text(p, QPointF(58, 281), QStringLiteral("la double hélice)"), hint);
    arrow(p, QPointF(54, 276), QPointF(38, 276), kText);
    p.restore();
}

// ------------------------------------------------------------ double helix

namespace {

// The nucleotide boxed on the helix, and the turn of the helix about its
// axis that brings it to the front, on the left of the axis.
constexpr int kBoxedStrand = 0;
constexpr int kBoxedResidue = 0;
constexpr qreal kSpin = 15;  // degrees
// Seen a little from above, so that the bases show their rings.
constexpr qreal kTilt = 6;  // degrees

// The paler colours of the rest of the helix: all at least 3:1 on white.
Style paleStyle()
{
    Style s;
    s.carbon = QColor(128, 128, 128);
    s.nitrogen = QColor(90, 90, 230);
    s.oxygen = QColor(215, 50, 50);
    s.phosphorus = QColor(200, 100, 0);
    s.hbond = QColor(215, 50, 50);
    s.hydrogens = Hydrogens::None;
    s.bondWidth = 2.0;
    s.hbondWidth = 1.4;
    return s;
}

Style fullStyle()
{
    Style s;
    s.carbon = QColor(40, 40, 40);
    s.nitrogen = QColor(0, 0, 255);
    s.oxygen = QColor(220, 0, 0);
    s.phosphorus = QColor(225, 105, 0);
    s.hydrogens = Hydrogens::None;
    s.bondWidth = 3.0;
    return s;
}

struct Helix {
    Scene bands, rest, boxed;  // drawn in this order
    QMatrix4x4 view;
    Projection proj;
    HelixLayout layout;
    QPointF brinEnd;  // the lower end of a strand, under which "Un brin d'ADN" stands
};

// Model: the helix axis is z, the first strand runs 5'->3' toward +z.  View:
// z down the picture, turned by kSpin about the axis.
QMatrix4x4 helixView()
{
    const float c = float(std::cos(qDegreesToRadians(kSpin)));
    const float s = float(std::sin(qDegreesToRadians(kSpin)));
    QMatrix4x4 tilt;
    tilt.rotate(float(kTilt), 1, 0, 0);
    return tilt * QMatrix4x4(c, s, 0, 0,
                             0, 0, -1, 0,
                             -s, c, 0, 0,
                             0, 0, 0, 1);
}

Helix buildHelix()
{
    Helix h;
    const Duplex& d = duplex(QStringLiteral("bdna"));
    const Molecule& m = d.molecule;
    auto inBox = [&](int i) {
        return m.atoms[i].strand == kBoxedStrand && m.atoms[i].residue == kBoxedResidue;
    };
    // The rest holds every atom, so that the bonds into the boxed nucleotide
    // are drawn; the boxed one is drawn again, over it.
    const QList<int> all = h.rest.add(m, Scene::Coordinates::Space, QMatrix4x4(), Hydrogens::None,
                                      [](int) { return true; });
    for (const auto& hb : d.hbonds)
        h.rest.hbonds << qMakePair(all[hb.first], all[hb.second]);
    h.boxed.add(m, Scene::Coordinates::Space, QMatrix4x4(), Hydrogens::None, inBox);
    h.view = helixView();

    // Scale and place: the boxed nucleotide, sticks included, fills its box
    // as far as the box then cuts through no other nucleotide's sugar.
    const QRectF nt = h.boxed.bounds(h.view);
    const QRectF room = QRectF(kBoxedNucleotideInHelix).adjusted(5, 5, -5, -5);
    const QStringList ring{"C1'", "C2'", "C3'", "C4'", "O4'"};
    auto cutsASugar = [&](const Projection& pr) {
        QMap<QPair<int, int>, int> inside, all;
        for (int i = 0; i < m.atoms.size(); ++i) {
            if (!ring.contains(m.atoms[i].name))
                continue;
            const QPair<int, int> key(m.atoms[i].strand, m.atoms[i].residue);
            ++all[key];
            inside[key] += QRectF(kBoxedNucleotideInHelix).contains(pr.map(h.view.map(m.atoms[i].xyz)));
        }
        for (auto it = all.begin(); it != all.end(); ++it)
            if (inside.value(it.key()) != 0 && inside.value(it.key()) != it.value())
                return true;
        return false;
    };
    h.proj = fitInto(nt, room);
    bool found = false;
    for (qreal f = 1.0; f > 0.7 && !found; f -= 0.02) {
        const Projection base = fitInto(nt, room, fitInto(nt, room).scale * f);
        const qreal slackX = (room.width() - nt.width() * base.scale) / 2;
        const qreal slackY = (room.height() - nt.height() * base.scale) / 2;
        for (qreal dy : {0.0, -slackY, slackY, -slackY / 2, slackY / 2})
            for (qreal dx : {0.0, -slackX, slackX, -slackX / 2, slackX / 2}) {
                Projection pr = base;
                pr.origin += QPointF(dx, dy);
                if (!found && !cutsASugar(pr)) {
                    h.proj = pr;
                    found = true;
                }
            }
    }
    h.layout.scale = h.proj.scale;
    h.layout.boxedStrand = kBoxedStrand;
    h.layout.boxedResidue = kBoxedResidue;
    for (int i = 0; i < m.atoms.size(); ++i) {
        const Atom& a = m.atoms[i];
        h.layout.atoms << PlacedAtom{d.name, a.name, a.element, a.strand, a.residue,
                                     h.proj.map(h.view.map(a.xyz))};
    }

    // Each strand's backbone as a smooth band through its phosphorus atoms
    // (a Catmull-Rom curve), beneath all the sticks, so that it hides no
    // atom: it shows the two strands winding and the grooves between them.
    const QColor band[2] = {QColor(255, 196, 128), QColor(160, 196, 255)};
    QList<QPointF> curve[2];
    for (int s = 0; s < 2; ++s) {
        QList<QVector3D> pts;
        for (int r = 0; r < d.strands.value(s).size(); ++r)
            if (const int i = d.atomOf(s, r, QStringLiteral("P")); i >= 0)
                pts << m.atoms[i].xyz;
        for (int k = 0; k + 1 < pts.size(); ++k) {
            const QVector3D p0 = pts[std::max(0, k - 1)], p1 = pts[k], p2 = pts[k + 1],
                            p3 = pts[std::min(int(pts.size()) - 1, k + 2)];
            QVector3D prev = p1;
            const int pieces = 10;
            for (int j = 1; j <= pieces; ++j) {
                const float t = float(j) / pieces, t2 = t * t, t3 = t2 * t;
                const QVector3D q = 0.5f * ((2 * p1) + (-p0 + p2) * t
                                            + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2
                                            + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
                h.bands.strokes << SceneStroke{prev, q, band[s], 7.0};
                curve[s] << h.proj.map(h.view.map(q));
                prev = q;
            }
        }
    }

    // The grooves, seen where the helix's outline dips between the two
    // backbones: on each side, each band comes out to the outline once a
    // turn; between a pass of one strand and the next pass of the other lies
    // a groove, narrow (minor) or wide (major).  Its arrow ends inside the
    // outline, midway between the two passes.
    struct Pass {
        QPointF at;
        int strand;
    };
    qreal minorGap = 1e9, majorGap = 0;
    for (int side : {1, -1}) {
        QList<Pass> passes;
        for (int s = 0; s < 2; ++s) {
            const QList<QPointF>& c = curve[s];
            for (int k = 1; k + 1 < c.size(); ++k)
                if (side * c[k].x() >= side * c[k - 1].x() && side * c[k].x() > side * c[k + 1].x())
                    passes << Pass{c[k], s};
        }
        std::sort(passes.begin(), passes.end(),
                  [](const Pass& a, const Pass& b) { return a.at.y() < b.at.y(); });
        for (int k = 0; k + 1 < passes.size(); ++k) {
            if (passes[k].strand == passes[k + 1].strand)
                continue;
            const qreal gap = passes[k + 1].at.y() - passes[k].at.y();
            const qreal edge = side > 0 ? std::min(passes[k].at.x(), passes[k + 1].at.x())
                                        : std::max(passes[k].at.x(), passes[k + 1].at.x());
            // Just inside the outline, where nothing is drawn: the point of
            // a small grid farthest from every atom.
            const QPointF start(edge - side * 0.8 * h.proj.scale,
                                (passes[k].at.y() + passes[k + 1].at.y()) / 2);
            QPointF tip = start;
            qreal clearest = -1;
            for (qreal dy = -1.0; dy <= 1.0; dy += 0.25)
                for (qreal dx = -1.0; dx <= 2.0; dx += 0.25) {
                    const QPointF q = start + QPointF(-side * dx, dy) * h.proj.scale;
                    qreal nearest = 1e9;
                    for (const PlacedAtom& a : h.layout.atoms)
                        nearest = std::min(nearest, QLineF(a.at, q).length());
                    // Nearer the outline is better: two tenths of an
                    // angstrom of clearance for each angstrom inward.
                    const qreal score = nearest - 0.2 * dx * h.proj.scale;
                    if (score > clearest) {
                        clearest = score;
                        tip = q;
                    }
                }
            if (gap < minorGap) {
                minorGap = gap;
                h.layout.minorGroove = tip;
            }
            if (gap > majorGap) {
                majorGap = gap;
                h.layout.majorGroove = tip;
            }
        }
    }

    // "Un brin d'ADN" under the lowest end of a strand.
    qreal lowest = -1e9;
    for (int s = 0; s < 2; ++s) {
        const int last = int(d.strands.value(s).size()) - 1;
        for (int r : {0, last})
            for (int i : d.nucleotide(s, r))
                if (h.layout.atoms[i].at.y() > lowest) {
                    lowest = h.layout.atoms[i].at.y();
                    h.brinEnd = h.layout.atoms[i].at;
                }
    }
    return h;
}

}  // namespace

HelixLayout helixLayout() { return buildHelix().layout; }

void paintHelix(QPainter& p)
{
    p.save();
    p.fillRect(QRect(QPoint(0, 0), kHelixSize), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    centredText(p, kHelixSize.width() / 2.0, 4, QStringLiteral("La double hélice d'ADN"),
                font(20, true));

    const Helix h = buildHelix();
    draw(p, h.bands, h.view, h.proj, paleStyle());
    draw(p, h.rest, h.view, h.proj, paleStyle());
    draw(p, h.boxed, h.view, h.proj, fullStyle());

    // The boxed nucleotide and its label.
    p.setPen(QPen(kBaseBox, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(kBoxedNucleotideInHelix).adjusted(1, 1, -1, -1), 4, 4);
    const QFont bold = font(14, true), small = font(12, false, true);
    const qreal right = kBoxedNucleotideInHelix.left() - 10;
    const QFontMetricsF fb(bold), fs(small);
    text(p, QPointF(right - fb.horizontalAdvance(QStringLiteral("Un nucléotide")), 55),
         QStringLiteral("Un nucléotide"), bold, kBaseBox);
    text(p, QPointF(right - fs.horizontalAdvance(QStringLiteral("(cliquer pour agrandir)")), 73),
         QStringLiteral("(cliquer pour agrandir)"), small, kBaseBox);

    // Each groove's label on the side where its arrow ends.
    const QFont label = font(14, true);
    const QFontMetricsF fl(label);
    const qreal axisX = h.proj.map(h.view.map(QVector3D(0, 0, 0))).x();
    for (const auto& [tip, s] : {std::pair{h.layout.minorGroove, QStringLiteral("Petit sillon")},
                                 std::pair{h.layout.majorGroove, QStringLiteral("Grand sillon")}}) {
        if (tip.isNull())
            continue;
        if (tip.x() > axisX) {
            const qreal labelX = kHelixSize.width() - 8 - fl.horizontalAdvance(s);
            text(p, QPointF(labelX, tip.y() - 9), s, label);
            arrow(p, QPointF(labelX - 4, tip.y()), tip, kText);
        } else {
            text(p, QPointF(8, tip.y() - 9), s, label);
            arrow(p, QPointF(12 + fl.horizontalAdvance(s), tip.y()), tip, kText);
        }
    }

    const QString brin = QStringLiteral("Un brin d'ADN");
    const qreal bx = std::clamp<qreal>(h.brinEnd.x() - fl.horizontalAdvance(brin) / 2, 4,
                                       kHelixSize.width() - 4 - fl.horizontalAdvance(brin));
    const qreal by = std::min<qreal>(h.brinEnd.y() + 40, kHelixSize.height() - 22);
    text(p, QPointF(bx, by), brin, label);
    arrow(p, QPointF(h.brinEnd.x(), by - 2), h.brinEnd + QPointF(0, 8), kText);
    p.restore();
}

// ------------------------------------------------------------ base pairs

namespace {

// Nothing of the molecules comes nearer the picture's edge than this.
constexpr qreal kPairsMargin = 4;
// Room kept around an atom's centre for its letter, pixels.
constexpr qreal kPairsLetterRoom = 5;
// Between the two pairs, pixels.
constexpr qreal kPairsGap = 4;

struct PairsPanel {
    const char* pair;
    bool mirror;  // C on the left of G
    const char* left;
    const char* right;
};

constexpr PairsPanel kPanels[] = {
    {"pair_AT_nt", false, "A", "T*"},
    {"pair_GC_nt", true, "C", "G"},
};

const QString kPairsTitle = QStringLiteral("Complémentarité des bases");
const QString kPairsSubtitle =
    QStringLiteral("(les pointillés en rouge représentent les liaisons hydrogène)");
const QString kPairsNote = QStringLiteral("* ou U dans le cas de l'ARN");
QFont pairsTitleFont() { return font(18, true); }
QFont pairsSubtitleFont() { return font(11, false, true); }
QFont pairsNoteFont() { return font(12, false, true); }
QFont baseLetterFont() { return font(18, true); }
constexpr qreal kPairsTitleTop = 4, kPairsSubtitleTop = 27;
qreal pairsNoteTop() { return kPairsSize.height() - 18; }

Style pairsStyle()
{
    Style s;
    // As on the nucleotide picture: every N, O and P lettered, with the
    // hydrogens they hold, in letters of the same size.
    s.hydrogens = Hydrogens::Polar;
    s.hydrogen = QColor(120, 120, 120);
    s.bondWidth = 2.0;
    s.hbondWidth = 1.8;
    s.hbondDotGap = 1.7;
    // Oxygen a deeper red than the dotted hydrogen bonds.
    s.oxygen = QColor(190, 0, 0);
    s.hbond = QColor(255, 40, 40);
    s.letters = true;
    s.letterFont = font(kAtomLetterPixels, true);
    s.letterDarkening = kLetterDarkening;
    s.letterClearance = 0.6;
    return s;
}

struct PairsScene {
    Scene scene;
    QMatrix4x4 place;
    Projection proj;
    QList<int> first, second;
    qreal letterX[2] = {0, 0};  // centres of the base letters, left then right
    qreal letterTop = 0;
};

// Both pairs at one scale, side by side, as large as the width allows and
// the room between the subtitle and the note: the base letters just above
// the bases, the whole block centred in that room.
QList<PairsScene> pairsScenes()
{
    QList<PairsScene> out;
    QRectF bounds[2];
    for (int k = 0; k < 2; ++k) {
        const PairsPanel& pn = kPanels[k];
        PairsScene ps;
        const MoleculePair& pr = pair(QString::fromLatin1(pn.pair));
        if (pn.mirror)
            ps.place.scale(-1, 1, 1);
        ps.first = ps.scene.add(pr.first, Scene::Coordinates::Flat, ps.place, Hydrogens::Polar);
        ps.second = ps.scene.add(pr.second, Scene::Coordinates::Flat, ps.place, Hydrogens::Polar);
        for (const auto& hb : pr.hbonds)
            ps.scene.hbonds << qMakePair(ps.first[hb.first], ps.second[hb.second]);
        bounds[k] = ps.scene.bounds();
        out << ps;
    }
    const qreal room = kPairsLetterRoom;
    const qreal top = kPairsSubtitleTop + QFontMetricsF(pairsSubtitleFont()).height() + 2;
    const qreal bottom = pairsNoteTop() - 2;
    const qreal letterHeight = QFontMetricsF(baseLetterFont()).height();
    const qreal width = kPairsSize.width() - 2 * kPairsMargin - kPairsGap - 4 * room;
    qreal modelTop = -1e9, modelBottom = 1e9;  // model y grows upward
    for (const QRectF& b : bounds) {
        modelTop = std::max(modelTop, b.bottom());
        modelBottom = std::min(modelBottom, b.top());
    }
    // Under the base letters, a pixel more than the letters' room.
    const qreal height = bottom - top - letterHeight - 2 * room - 1;
    const qreal scale = std::min(width / (bounds[0].width() + bounds[1].width()),
                                 height / (modelTop - modelBottom));
    const qreal block = letterHeight + 2 * room + 1 + scale * (modelTop - modelBottom);
    const qreal letterTop = top + (bottom - top - block) / 2;
    const qreal originY = letterTop + letterHeight + room + 1 + scale * modelTop;
    for (int k = 0; k < 2; ++k) {
        PairsScene& ps = out[k];
        ps.proj.scale = scale;
        const qreal x = k == 0 ? kPairsMargin + room - scale * bounds[0].left()
                               : kPairsSize.width() - kPairsMargin - room
                                     - scale * bounds[1].right();
        ps.proj.origin = QPointF(x, originY);
        const MoleculePair& pr = pair(QString::fromLatin1(kPanels[k].pair));
        const qreal a = ps.proj.map(ps.place.map(QVector3D(pr.first.baseCentre2D()))).x();
        const qreal b = ps.proj.map(ps.place.map(QVector3D(pr.second.baseCentre2D()))).x();
        ps.letterX[0] = kPanels[k].mirror ? b : a;
        ps.letterX[1] = kPanels[k].mirror ? a : b;
        ps.letterTop = letterTop;
    }
    return out;
}

}  // namespace

QList<PlacedAtom> pairsLayout()
{
    QList<PlacedAtom> out;
    const QList<PairsScene> scenes = pairsScenes();
    for (int k = 0; k < 2; ++k) {
        const MoleculePair& pr = pair(QString::fromLatin1(kPanels[k].pair));
        const PairsScene& ps = scenes[k];
        for (int s = 0; s < 2; ++s) {
            const Molecule& m = s ? pr.second : pr.first;
            const QList<int>& idx = s ? ps.second : ps.first;
            for (int i = 0; i < m.atoms.size(); ++i)
                if (idx[i] >= 0)
                    out << PlacedAtom{pr.name, m.atoms[i].name, m.atoms[i].element, s, -1,
                                      ps.proj.map(ps.scene.atoms[idx[i]].p)};
        }
    }
    return out;
}

void paintPairs(QPainter& p)
{
    p.save();
    p.fillRect(QRect(QPoint(0, 0), kPairsSize), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal cx = kPairsSize.width() / 2.0;
    centredText(p, cx, kPairsTitleTop, kPairsTitle, pairsTitleFont());
    centredText(p, cx, kPairsSubtitleTop, kPairsSubtitle, pairsSubtitleFont());

    const Style style = pairsStyle();
    const QList<PairsScene> scenes = pairsScenes();
    for (int k = 0; k < 2; ++k) {
        const PairsScene& ps = scenes[k];
        draw(p, ps.scene, QMatrix4x4(), ps.proj, style);
        centredText(p, ps.letterX[0], ps.letterTop, QString::fromLatin1(kPanels[k].left),
                    baseLetterFont());
        centredText(p, ps.letterX[1], ps.letterTop, QString::fromLatin1(kPanels[k].right),
                    baseLetterFont());
    }
    text(p, QPointF(8, pairsNoteTop()), kPairsNote, pairsNoteFont());
    p.restore();
}

namespace {

// Rules of one device pixel at 1x, at any scale the same whole number of
// device pixels thick (the scale rounded, at least one): each starts on the
// device pixel where its logical position falls.  Lines of one logical pixel
// drawn as they are would, at x 1.40625, come out one or two pixels thick
// depending on where they fall.
class Rules {
public:
    explicit Rules(QPainter& p) : p_(p), dpr_(p.device()->devicePixelRatioF())
    {
        thick_ = std::max(1, int(std::lround(dpr_)));
    }
    // The device pixel where a logical position falls.
    int device(qreal logical) const { return int(std::floor(logical * dpr_ + 1e-6)); }
    // The device pixels wholly inside the picture (its last, partly covered
    // column or row falls outside the window's picture control).
    int deviceSize(int logical) const { return int(std::floor(logical * dpr_ + 1e-6)); }
    // A rule across the picture at logical y (over [x0, x1)), or down it at x.
    void across(qreal y, qreal x0, qreal x1, int from = -1, int to = -1) const
    {
        fill(QRect(from >= 0 ? from : device(x0), device(y),
                   (to >= 0 ? to : device(x1)) - (from >= 0 ? from : device(x0)), thick_));
    }
    void down(qreal x, qreal y0, qreal y1, int from = -1, int to = -1) const
    {
        fill(QRect(device(x), from >= 0 ? from : device(y0), thick_,
                   (to >= 0 ? to : device(y1)) - (from >= 0 ? from : device(y0))));
    }
    int thickness() const { return thick_; }
    // Fills a rectangle given in device pixels.
    void fill(const QRect& r, const QColor& c = kText) const
    {
        p_.save();
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setWorldTransform(QTransform::fromScale(1 / dpr_, 1 / dpr_));
        p_.fillRect(r, c);
        p_.restore();
    }

private:
    QPainter& p_;
    qreal dpr_;
    int thick_;
};

// The table's header row, its rows, and where its columns begin: letter |
// base name | nucleoside.  The nucleoside column holds "Désoxyadénosine"
// (95 px at 12 px) with the cell's margins.
constexpr qreal kTableHeader = 21, kTableRow = 24, kTableCol0 = 20, kTableCol1 = 74;

// The cells of the table and the text each holds.
struct TableText {
    QString text;
    QRectF cell;  // logical pixels
    enum Kind { Header, Letter, Name } kind;
};

QList<TableText> tableTexts()
{
    const qreal header = kTableHeader, row = kTableRow, col0 = kTableCol0, col1 = kTableCol1;
    const qreal w = kTableSize.width();
    QList<TableText> out;
    out << TableText{QStringLiteral("Base"), QRectF(0, 0, col1, header), TableText::Header}
        << TableText{QStringLiteral("Nucléoside"), QRectF(col1, 0, w - col1, header),
                     TableText::Header};
    // The nucleosides of DNA, whose sugar is deoxyribose, as the page's
    // pictures (dAMP, TMP) are: thymidine, found in DNA only, is one
    // already.
    const char* rows[4][3] = {{"A", "Adénine", "Désoxyadénosine"},
                              {"T", "Thymine", "Thymidine"},
                              {"C", "Cytosine", "Désoxycytidine"},
                              {"G", "Guanine", "Désoxyguanosine"}};
    for (int r = 0; r < 4; ++r) {
        const qreal y = header + r * row;
        out << TableText{QString::fromUtf8(rows[r][0]), QRectF(0, y, col0, row), TableText::Letter}
            << TableText{QString::fromUtf8(rows[r][1]), QRectF(col0, y, col1 - col0, row),
                         TableText::Name}
            << TableText{QString::fromUtf8(rows[r][2]), QRectF(col1, y, w - col1, row),
                         TableText::Name};
    }
    return out;
}

}  // namespace

void paintTable(QPainter& p)
{
    p.save();
    const QRectF all(QPointF(0, 0), QSizeF(kTableSize));
    p.fillRect(all, Qt::white);
    const qreal header = kTableHeader, row = kTableRow, col1 = kTableCol1;
    const Rules rules(p);
    const int w = rules.deviceSize(kTableSize.width()), h = rules.deviceSize(kTableSize.height());
    const int t = rules.thickness();
    // The grey header, from the frame down to the rule under it.
    rules.fill(QRect(t, t, w - 2 * t, rules.device(header) - t), QColor(224, 224, 224));
    const QFont bold = font(13, true), normal = font(12), letterFont = font(14, true);
    auto cell = [&](const QRectF& r, const QString& s, const QFont& f, Qt::Alignment a) {
        p.setFont(f);
        p.setPen(kText);
        p.drawText(r.adjusted(4, 0, -3, 0), int(a | Qt::AlignVCenter), s);
    };
    for (const TableText& c : tableTexts())
        cell(c.cell, c.text, c.kind == TableText::Header ? bold
                                 : c.kind == TableText::Letter ? letterFont
                                                               : normal,
             c.kind == TableText::Name ? Qt::AlignLeft : Qt::AlignHCenter);
    // The frame on the picture's edge pixels, then the rules inside it.
    rules.fill(QRect(0, 0, w, t));
    rules.fill(QRect(0, h - t, w, t));
    rules.fill(QRect(0, 0, t, h));
    rules.fill(QRect(w - t, 0, t, h));
    for (int r = 0; r < 4; ++r)
        rules.across(header + r * row, 0, 0, 0, w);
    rules.down(col1, 0, 0, 0, h);
    p.restore();
}

void paintFrame(QPainter& p, int frame)
{
    Style style;
    style.bondWidth = 2.4;
    style.hbondWidth = 1.5;
    style.depthFade = 0.35;
    const qreal degrees = qreal(((frame % kFrameCount) + kFrameCount) % kFrameCount)
                          * kDegreesPerFrame;
    drawTurningPair(p, QRectF(QPointF(0, 0), QSizeF(kFrameSize)).adjusted(4, 4, -4, -4), degrees,
                    style);
}

QList<PlacedAtom> frameLayout(int frame)
{
    const qreal degrees = qreal(((frame % kFrameCount) + kFrameCount) % kFrameCount)
                          * kDegreesPerFrame;
    const TurningPair t = turningPair(
        QRectF(QPointF(0, 0), QSizeF(kFrameSize)).adjusted(4, 4, -4, -4), degrees, Style().hydrogens);
    const MoleculePair& pr = pair(QStringLiteral("pair_dAMP_TMP"));
    QList<PlacedAtom> out;
    for (int s = 0; s < 2; ++s) {
        const Molecule& m = s ? pr.second : pr.first;
        const QList<int>& idx = s ? t.second : t.first;
        for (int i = 0; i < m.atoms.size(); ++i)
            if (idx[i] >= 0)
                out << PlacedAtom{m.name, m.atoms[i].name, m.atoms[i].element, s, -1,
                                  t.proj.map(t.view.map(t.scene.atoms[idx[i]].p))};
    }
    return out;
}

QSize pictureSize(Picture which)
{
    switch (which) {
    case Picture::Nucleotide: return kNucleotideSize;
    case Picture::Helix: return kHelixSize;
    case Picture::Pairs: return kPairsSize;
    case Picture::Table: return kTableSize;
    }
    return {};
}

QImage renderPicture(Picture which, qreal devicePixelRatio)
{
    const QSize size = pictureSize(which);
    QImage img(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(devicePixelRatio);
    img.fill(Qt::white);
    QPainter p(&img);
    switch (which) {
    case Picture::Nucleotide: paintNucleotide(p); break;
    case Picture::Helix: paintHelix(p); break;
    case Picture::Pairs: paintPairs(p); break;
    case Picture::Table: paintTable(p); break;
    }
    return img;
}

QImage renderFrame(int frame, qreal devicePixelRatio)
{
    QImage img(kFrameSize * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(devicePixelRatio);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paintFrame(p, frame);
    return img;
}

}  // namespace structpics
