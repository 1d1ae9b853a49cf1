// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/molrender.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <limits>

namespace mol {

// Draws molecules as stick pictures. Molecules are copied into a Scene through a placement matrix,
// a Projection is fitted to the target rectangle, and draw turns the scene by the view matrix,
// projects it and paints sticks, dots, strokes and letters from the farthest to the nearest. A
// scene's bonds index its own atom list, so add returns a table from the molecule's indices to the
// scene's, with -1 for an atom left out. After the view matrix a larger z is nearer the viewer,
// which governs both the painting order and the fading.
QColor Style::colour(const QString& element) const
{
    if (element == QLatin1String("C"))
        return carbon;
    if (element == QLatin1String("N"))
        return nitrogen;
    if (element == QLatin1String("O"))
        return oxygen;
    if (element == QLatin1String("P"))
        return phosphorus;
    if (element == QLatin1String("H"))
        return hydrogen;
    return other;
}

QList<int> Scene::add(const Molecule& m, Coordinates c, const QMatrix4x4& place, Hydrogens h,
                      const QStringList& leaveOut)
{
    return add(m, c, place, h, [&](int i) { return !leaveOut.contains(m.atoms[i].name); });
}

QList<int> Scene::add(const Molecule& m, Coordinates c, const QMatrix4x4& place, Hydrogens h,
                      const std::function<bool(int)>& keep)
{
    // If the scene already holds 5 atoms and the middle one of three is left out, the table reads
    // 5, -1, 6.
    QList<int> index(m.atoms.size(), -1);
    for (int i = 0; i < m.atoms.size(); ++i) {
        // The hydrogen choice is applied first, so keep is not asked about a hydrogen already
        // ruled out.
        if (m.isHydrogen(i)
            && (h == Hydrogens::None || (h == Hydrogens::Polar && !m.isPolarHydrogen(i))))
            continue;
        if (!keep(i))
            continue;
        const Atom& a = m.atoms[i];
        const QVector3D p = c == Coordinates::Flat
                                ? QVector3D(float(a.xy.x()), float(a.xy.y()), 0.0f)
                                : a.xyz;
        index[i] = int(atoms.size());
        atoms << SceneAtom{place.map(p), a.element, a.name};
    }
    for (const Bond& b : m.bonds) {
        // A bond needs both its ends in the scene; the indices are changed here from the
        // molecule's to the scene's.
        if (index[b.a] >= 0 && index[b.b] >= 0)
            bonds << SceneBond{index[b.a], index[b.b], b.order};
    }
    return index;
}

void Scene::add(const MoleculePair& p, Coordinates c, const QMatrix4x4& place, Hydrogens h)
{
    const QList<int> i1 = add(p.first, c, place, h);
    const QList<int> i2 = add(p.second, c, place, h);
    // An end that was left out stays as -1 in the scene; draw skips such entries.
    for (const auto& hb : p.hbonds)
        hbonds << qMakePair(i1[hb.first], i2[hb.second]);
}

// Covers the atoms' centres only. Line widths and letters are not counted, so the target given to
// fitInto needs a margin for them.
QRectF Scene::bounds(const QMatrix4x4& view) const
{
    if (atoms.isEmpty())
        return {};
    qreal x0 = std::numeric_limits<qreal>::max(), y0 = x0;
    qreal x1 = -x0, y1 = -x0;
    for (const SceneAtom& a : atoms) {
        const QVector3D e = view.map(a.p);
        x0 = std::min<qreal>(x0, e.x());
        x1 = std::max<qreal>(x1, e.x());
        y0 = std::min<qreal>(y0, e.y());
        y1 = std::max<qreal>(y1, e.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

Projection fitInto(const QRectF& model, const QRectF& target, qreal maxScale)
{
    Projection pr;
    // The lower limit avoids a division by zero for a single atom or a row of atoms; the other
    // side or maxScale then sets the scale.
    const qreal w = std::max<qreal>(model.width(), 1e-6);
    const qreal h = std::max<qreal>(model.height(), 1e-6);
    // A model of 10 x 5 in a target of 200 x 200 with maxScale 30 gives min(20, 40, 30) = 20, the
    // same scale both ways.
    pr.scale = std::min({target.width() / w, target.height() / h, maxScale});
    // Model y grows upward: its centre goes to the target's centre.
    const QPointF c = model.center();
    pr.origin = QPointF(target.center().x() - pr.scale * c.x(),
                        target.center().y() + pr.scale * c.y());
    return pr;
}

QMatrix4x4 turnAboutHorizontal(qreal degrees)
{
    QMatrix4x4 m;
    m.rotate(float(degrees), 1.0f, 0.0f, 0.0f);
    return m;
}

namespace {

// One thing to paint, in back-to-front order.
struct Item {
    enum Kind { BondItem, HBondItem, LetterItem, StrokeItem } kind;
    // Index into the scene's bonds, hbonds, atoms or strokes, according to kind.
    int index;
    float depth;
};

// Mixes the two colours in a straight line: t = 0 gives c, t = 1 gives the background.
QColor faded(const QColor& c, const QColor& bg, qreal t)
{
    return QColor::fromRgbF(c.redF() + (bg.redF() - c.redF()) * t,
                            c.greenF() + (bg.greenF() - c.greenF()) * t,
                            c.blueF() + (bg.blueF() - c.blueF()) * t);
}

}  // namespace

void draw(QPainter& p, const Scene& scene, const QMatrix4x4& view, const Projection& proj,
          const Style& style)
{
    const int n = int(scene.atoms.size());
    QList<QVector3D> eye(n);
    QList<QPointF> at(n);
    float zmin = std::numeric_limits<float>::max(), zmax = -zmin;
    for (int i = 0; i < n; ++i) {
        eye[i] = view.map(scene.atoms[i].p);
        at[i] = proj.map(eye[i]);
        zmin = std::min(zmin, eye[i].z());
        zmax = std::max(zmax, eye[i].z());
    }
    const float zspan = zmax - zmin;
    // The nearest atom keeps its full colour and the farthest fades by depthFade. With depthFade
    // 0.6 and z from -2 to 2, an atom at 0 gets 0.6 * 2 / 4 = 0.3. A flat scene has no span to
    // divide by and is not faded.
    auto fade = [&](float z) -> qreal {
        if (style.depthFade <= 0 || zspan < 1e-3f)
            return 0.0;
        return style.depthFade * qreal(zmax - z) / zspan;
    };
    auto isH = [&](int i) { return scene.atoms[i].element == QLatin1String("H"); };

    // Heavy neighbours, for placing the second line of a double bond.
    QList<QList<int>> nb(n);
    // The lists hold hydrogens too: the double bond code passes over them, while the hydrogen bond
    // code looks for them.
    for (const SceneBond& b : scene.bonds) {
        nb[b.a] << b.b;
        nb[b.b] << b.a;
    }

    QList<Item> items;
    for (int i = 0; i < scene.bonds.size(); ++i) {
        const SceneBond& b = scene.bonds[i];
        items << Item{Item::BondItem, i, (eye[b.a].z() + eye[b.b].z()) / 2};
    }
    for (int i = 0; i < scene.hbonds.size(); ++i) {
        const auto& h = scene.hbonds[i];
        // This test must come before the depth is computed, as -1 cannot index eye.
        if (h.first >= 0 && h.second >= 0)
            items << Item{Item::HBondItem, i, (eye[h.first].z() + eye[h.second].z()) / 2};
    }
    for (int i = 0; i < scene.strokes.size(); ++i) {
        const SceneStroke& s = scene.strokes[i];
        items << Item{Item::StrokeItem, i, (view.map(s.a).z() + view.map(s.b).z()) / 2};
    }
    if (style.letters) {
        for (int i = 0; i < n; ++i) {
            const QString& e = scene.atoms[i].element;
            // Carbon gets no letter; without a lettered function all the other elements do. The
            // added 0.01 breaks ties: in a flat scene at z = 0 the bonds have depth 0 and the
            // letters 0.01, so each letter's patch covers the bond ends beneath it.
            if (e != QLatin1String("C") && (!style.lettered || style.lettered(scene.atoms[i])))
                items << Item{Item::LetterItem, i, eye[i].z() + 0.01f};
        }
    }
    // Stable, so equal depths keep the order of the data: same picture on
    // every run.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& x, const Item& y) { return x.depth < y.depth; });

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    auto stroke = [&](const QLineF& l, const QColor& c, qreal w) {
        QPen pen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        p.drawLine(l);
    };
    // A bond in two halves, each in the colour of its atom.
    auto halves = [&](QPointF a, QPointF b, const QColor& ca, const QColor& cb, qreal w) {
        const QPointF mid = (a + b) / 2;
        stroke(QLineF(a, mid), ca, w);
        stroke(QLineF(mid, b), cb, w);
    };

    for (const Item& it : items) {
        if (it.kind == Item::BondItem) {
            const SceneBond& b = scene.bonds[it.index];
            const QPointF a = at[b.a], c = at[b.b];
            const QColor ca = faded(style.colour(scene.atoms[b.a].element), style.background,
                                    fade(eye[b.a].z()));
            const QColor cb = faded(style.colour(scene.atoms[b.b].element), style.background,
                                    fade(eye[b.b].z()));
            const bool toH = isH(b.a) || isH(b.b);
            const qreal w = toH ? style.bondWidth * 0.6 : style.bondWidth;
            const QLineF line(a, c);
            // A bond seen end on has almost no length on the page, and the direction computed
            // below divides by that length.
            if (b.order < 2 || line.length() < 1e-3) {
                halves(a, c, ca, cb, w);
                continue;
            }
            // Double bond: two thinner lines.  When both ends have other
            // neighbours on one side (a ring), the main line stays on the
            // bond and a shorter one runs inside; otherwise both straddle it.
            const QPointF d = (c - a) / line.length();
            const QPointF normal(-d.y(), d.x());
            qreal side = 0;
            int sides = 0;
            for (int end : {b.a, b.b}) {
                for (int k : nb[end]) {
                    if (k == b.a || k == b.b || isH(k))
                        continue;
                    const QPointF v = at[k] - a;
                    // Adds up the signed distances of the heavy neighbours from the bond line; the
                    // sign of the sum tells on which side they lie. For a bond from (0, 0) to (10,
                    // 0) the normal is (0, 1), and neighbours at (-5, 8) and (15, 8) give 16, so
                    // the inner line goes to the positive y side.
                    side += v.x() * normal.x() + v.y() * normal.y();
                    ++sides;
                }
            }
            const qreal thin = w * 0.62;
            // The gap grows with the bond but never drops below 1.25 widths, which keeps the lines
            // apart on short bonds. Width 4 and length 60 give max(5, 7.2) = 7.2.
            const qreal gap = std::max<qreal>(w * 1.25, line.length() * 0.12);
            // Neighbours of both ends are counted together. For a C=O whose carbon has two
            // neighbours placed evenly on either side, the sum is zero and the two lines straddle
            // the bond.
            const bool ring = sides >= 2 && std::abs(side) > 1e-3;
            if (ring) {
                const QPointF off = normal * (side > 0 ? gap : -gap);
                // Taken off at each end, so the inner line keeps 72% of the bond's length.
                const QPointF shrink = (c - a) * 0.14;
                halves(a, c, ca, cb, w);
                halves(a + off + shrink, c + off - shrink, ca, cb, thin);
            } else {
                const QPointF off = normal * (gap / 2);
                halves(a + off, c + off, ca, cb, thin);
                halves(a - off, c - off, ca, cb, thin);
            }
        } else if (it.kind == Item::StrokeItem) {
            const SceneStroke& s = scene.strokes[it.index];
            // Strokes have their own end points, not atom indices, so they are projected here; the
            // depth of the middle fades the whole line.
            stroke(QLineF(proj.map(view.map(s.a)), proj.map(view.map(s.b))),
                   faded(s.colour, style.background, fade(it.depth)), s.width);
        } else if (it.kind == Item::HBondItem) {
            const auto& h = scene.hbonds[it.index];
            QPointF a = at[h.first], c = at[h.second];
            // From the hydrogen when it is drawn: the dots then fill the gap
            // between the H and the acceptor.
            int donorH = -1;
            qreal best = std::numeric_limits<qreal>::max();
            for (int end : {h.first, h.second}) {
                const int other = end == h.first ? h.second : h.first;
                for (int k : nb[end]) {
                    if (!isH(k))
                        continue;
                    // Among the hydrogens on either end, the one closest on the page to the
                    // opposite atom is taken, so either molecule may be the donor.
                    const qreal dist = QLineF(at[k], at[other]).length();
                    if (dist < best) {
                        best = dist;
                        donorH = k;
                    }
                }
            }
            if (donorH >= 0) {
                // The hydrogen replaces the end it is bound to; the other end stays on the
                // acceptor.
                const bool fromFirst = nb[h.first].contains(donorH);
                (fromFirst ? a : c) = at[donorH];
            }
            QLineF l(a, c);
            const qreal len = l.length();
            if (len > 1e-3) {
                // Keep the dots clear of the atoms' sticks.
                const qreal trim = std::min(len * 0.2, style.bondWidth * 1.2);
                const QPointF u = (c - a) / len;
                l = QLineF(a + u * trim, c - u * trim);
            }
            QPen pen(faded(style.hbond, style.background, fade(it.depth)), style.hbondWidth);
            pen.setCapStyle(Qt::RoundCap);
            // Dash lengths count in pen widths. A dash of 0.01 with round caps shows as a dot, and
            // hbondDotGap sets the space between dots.
            pen.setDashPattern({0.01, style.hbondDotGap});
            p.setPen(pen);
            p.drawLine(l);
        } else {
            const int i = it.index;
            const QColor c = faded(style.colour(scene.atoms[i].element), style.background,
                                   fade(eye[i].z()));
            p.setFont(style.letterFont);
            const QFontMetricsF fm(style.letterFont);
            const QString t = scene.atoms[i].element;
            const QRectF ink = fm.tightBoundingRect(t);
            const qreal r = std::max(fm.horizontalAdvance(t), fm.ascent()) * 0.62;
            p.setPen(Qt::NoPen);
            p.setBrush(style.background);
            // A negative letterClearance selects a disc sized from the font; zero or more selects
            // a rounded box that follows the letter's ink with that margin.
            if (style.letterClearance < 0) {
                p.drawEllipse(at[i], r, r);
            } else {
                const qreal pad = style.letterClearance;
                p.drawRoundedRect(ink.translated(at[i] - ink.center()).adjusted(-pad, -pad, pad, pad),
                                  pad, pad);
            }
            p.setPen(c.darker(style.letterDarkening));
            if (style.letterClearance < 0) {
                p.drawText(QRectF(at[i].x() - r * 2, at[i].y() - r * 2, r * 4, r * 4),
                           Qt::AlignCenter, t);
            } else {
                // The ink itself centred on the atom (not the line box,
                // whose descent would lift the letter above it).
                p.drawText(at[i] - ink.center(), t);
            }
        }
    }
    p.restore();
}

TurningPair turningPair(const QRectF& target, qreal degrees, Hydrogens h)
{
    const MoleculePair& pr = pair(QStringLiteral("pair_dAMP_TMP"));
    TurningPair t;
    // The two molecules are added one by one to keep both index tables, which the overload for a
    // pair does not return. The hydrogen bonds must then be translated by hand, after both tables
    // exist.
    t.first = t.scene.add(pr.first, Scene::Coordinates::Space, QMatrix4x4(), h);
    t.second = t.scene.add(pr.second, Scene::Coordinates::Space, QMatrix4x4(), h);
    for (const auto& hb : pr.hbonds)
        t.scene.hbonds << qMakePair(t.first[hb.first], t.second[hb.second]);
    // The pair's extent over a whole turn: the widest of x, and the radius in
    // the y-z plane, so every frame has the same scale and centre.
    const QRectF flat = t.scene.bounds();
    qreal radius = 0;
    for (const SceneAtom& a : t.scene.atoms)
        radius = std::max<qreal>(radius, std::hypot(a.p.y(), a.p.z()));
    const QRectF model(QPointF(flat.left(), -radius), QPointF(flat.right(), radius));
    t.proj = fitInto(model, target);
    // The axis of the turn is y = 0 in the model, so it stays on the target's middle line at every
    // angle.
    t.proj.origin.setY(target.center().y());
    t.view = turnAboutHorizontal(degrees);
    return t;
}

// Builds the scene again at each call; between frames of the same target and style only the view
// matrix differs, so the picture turns without shifting or changing size.
void drawTurningPair(QPainter& p, const QRectF& target, qreal degrees, const Style& style)
{
    const TurningPair t = turningPair(target, degrees, style.hydrogens);
    draw(p, t.scene, t.view, t.proj, style);
}

}  // namespace mol
