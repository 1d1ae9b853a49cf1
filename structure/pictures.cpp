#include "structure/pictures.h"

#include "platform/canvas.h"
#include "common/molrender.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace mol;

namespace structpics {

namespace {

const QColor kText(0, 0, 0);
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

// Projected bounds of the atoms of one part of a molecule added to a scene.
QRectF partBounds(const Molecule& m, const QList<int>& index, const Scene& scene, Part part,
                  const Projection& proj)
{
    QRectF r;
    for (int i = 0; i < m.atoms.size(); ++i) {
        if (index[i] < 0 || m.partOf(i) != part)
            continue;
        const QPointF pt = proj.map(scene.atoms[index[i]].p);
        const QRectF dot(pt, QSizeF(0.01, 0.01));
        r = r.isNull() ? dot : r.united(dot);
    }
    return r;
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

// A small double helix: two strands winding down, with rungs between them.
void smallHelix(QPainter& p, const QRectF& r)
{
    const qreal cx = r.center().x(), amp = r.width() / 2 - 2;
    const int steps = 60;
    auto x1 = [&](qreal t) { return cx + amp * std::sin(t); };
    auto x2 = [&](qreal t) { return cx + amp * std::sin(t + 2.2); };
    const qreal turns = 2.0 * M_PI * 1.6;
    p.setRenderHint(QPainter::Antialiasing);
    for (int k = 1; k < 16; ++k) {
        const qreal t = turns * k / 16;
        const qreal y = r.top() + r.height() * k / 16;
        p.setPen(QPen(QColor(128, 128, 128), 1.2));
        p.drawLine(QPointF(x1(t), y), QPointF(x2(t), y));
    }
    QPainterPath a, b;
    for (int k = 0; k <= steps; ++k) {
        const qreal t = turns * k / steps;
        const qreal y = r.top() + r.height() * k / steps;
        if (k == 0) {
            a.moveTo(x1(t), y);
            b.moveTo(x2(t), y);
        } else {
            a.lineTo(x1(t), y);
            b.lineTo(x2(t), y);
        }
    }
    p.setPen(QPen(QColor(0, 0, 255), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(a);
    p.setPen(QPen(QColor(255, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(b);
}

void labelledBox(QPainter& p, const QRectF& r, const QColor& c)
{
    p.setPen(QPen(c, 2.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r, 5, 5);
}

}  // namespace

void paintNucleotide(QPainter& p)
{
    p.save();
    p.fillRect(QRect(QPoint(0, 0), kNucleotideSize), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    text(p, QPointF(10, 6), QStringLiteral("Structure d'un nucléotide"), font(20, true));
    text(p, QPointF(12, 32), QStringLiteral("exemple : la désoxyadénosine monophosphate (dAMP)"),
         font(13, false, true));

    const Molecule& m = molecule(QStringLiteral("dAMP"));
    Scene scene;
    const QList<int> index = scene.add(m, Scene::Coordinates::Flat, QMatrix4x4(), Hydrogens::Polar);
    const Projection proj = fitInto(scene.bounds(), QRectF(96, 70, 290, 196), 24);
    Style style;
    style.bondWidth = 3.0;
    style.letters = true;
    style.letterFont = font(12, true);
    style.hydrogen = QColor(120, 120, 120);

    // Padding that keeps the letters inside while neighbouring boxes,
    // one bond apart, barely overlap.
    const qreal pad = 9;
    const QRectF base = partBounds(m, index, scene, Part::Base, proj).adjusted(-pad, -pad, pad, pad);
    const QRectF sugar =
        partBounds(m, index, scene, Part::Sugar, proj).adjusted(-pad, -pad, pad, pad);
    const QRectF phosphate =
        partBounds(m, index, scene, Part::Phosphate, proj).adjusted(-pad, -pad, pad, pad);
    p.fillRect(base, QColor(235, 235, 255));
    p.fillRect(sugar, QColor(255, 235, 235));
    p.fillRect(phosphate, QColor(255, 242, 225));
    style.background = Qt::white;
    draw(p, scene, QMatrix4x4(), proj, style);
    labelledBox(p, base, kBaseBox);
    labelledBox(p, sugar, kSugarBox);
    labelledBox(p, phosphate, kPhosphateBox);

    // Labels beside their boxes, in the box's colour.
    const QFont bold = font(14, true), small = font(12);
    const QPointF baseLabel(base.right() + 12, base.center().y() - 16);
    text(p, baseLabel, QStringLiteral("Une base azotée"), bold, kBaseBox);
    text(p, baseLabel + QPointF(0, 18), QStringLiteral("(ici l'adénine)"), small, kBaseBox);
    const QPointF sugarLabel(sugar.right() + 12, sugar.bottom() - 30);
    text(p, sugarLabel, QStringLiteral("Un sucre"), bold, kSugarBox);
    text(p, sugarLabel + QPointF(0, 18), QStringLiteral("(ici le désoxyribose)"), small, kSugarBox);
    const QFontMetricsF fm(bold);
    const QString ph = QStringLiteral("Un groupement phosphate");
    text(p, QPointF(std::max<qreal>(4, phosphate.center().x() - fm.horizontalAdvance(ph) / 2),
                    phosphate.top() - 22),
         ph, bold, QColor(224, 100, 0));

    // The small double helix, the target of a hot spot.
    const QRectF helix = QRectF(kSmallHelixInNucleotide).intersected(QRectF(0, 0, 41, 307));
    smallHelix(p, helix.adjusted(6, 6, -6, -4));
    const QFont hint = font(12, false, true);
    text(p, QPointF(58, 266), QStringLiteral("(cliquer pour observer"), hint);
    text(p, QPointF(58, 281), QStringLiteral("la double hélice)"), hint);
    arrow(p, QPointF(54, 276), QPointF(38, 276), kText);
    p.restore();
}

namespace {

// B-DNA: 10 pairs a turn, 3.38 angstroms apart; the axis passes 5.9 angstroms
// from each C1'.
constexpr qreal kTwist = 36.0;
constexpr qreal kRise = 3.38;
constexpr qreal kC1Radius = 5.9;

struct Helix {
    Scene scene;
    QMatrix4x4 view;
    // Scene indices of the phosphorus atoms of the two strands, top first.
    QList<int> strandP[2];
    QList<int> strandO3[2];
    // Scene index range (first, end) of the boxed nucleotide.
    int boxFirst = 0, boxEnd = 0;
};

// A B-DNA double helix made of copies of the dAMP-TMP pair, each one turned
// and raised from the one before.  Hydrogens are left out; the phosphate's
// third oxygen makes way for the link to the next nucleotide.
Helix buildHelix(int pairs, int boxedStep)
{
    const MoleculePair& pr = pair(QStringLiteral("pair_dAMP_TMP"));
    const QVector3D c1a = pr.first.atoms[pr.first.indexOf(QStringLiteral("C1'"))].xyz;
    const QVector3D c1b = pr.second.atoms[pr.second.indexOf(QStringLiteral("C1'"))].xyz;
    const QVector3D mid((c1a.x() + c1b.x()) / 2, (c1a.y() + c1b.y()) / 2, 0);
    QVector3D along(c1b.x() - c1a.x(), c1b.y() - c1a.y(), 0);
    const float half = along.length() / 2;
    along.normalize();
    // Toward the major groove: away from the sugars, which lie at -y.
    QVector3D dyad(-along.y(), along.x(), 0);
    if (dyad.y() < 0)
        dyad = -dyad;
    const float offset = std::sqrt(std::max(0.0f, float(kC1Radius * kC1Radius) - half * half));
    const QVector3D axis = mid + dyad * offset;

    Helix h;
    const QStringList leave{QStringLiteral("OP3")};
    for (int i = 0; i < pairs; ++i) {
        QMatrix4x4 place;
        place.translate(axis);
        place.rotate(float(kTwist * i), 0, 0, 1);
        place.translate(0, 0, float(kRise * i));
        place.translate(-axis);
        const int before = int(h.scene.atoms.size());
        const QList<int> i1 = h.scene.add(pr.first, Scene::Coordinates::Space, place,
                                          Hydrogens::None, leave);
        const int afterFirst = int(h.scene.atoms.size());
        const QList<int> i2 = h.scene.add(pr.second, Scene::Coordinates::Space, place,
                                          Hydrogens::None, leave);
        for (const auto& hb : pr.hbonds)
            h.scene.hbonds << qMakePair(i1[hb.first], i2[hb.second]);
        // Strand 0 is on the dAMP side of an A-T step; it runs 5' to 3' down
        // the axis (+z), strand 1 the other way.
        const Molecule* mols[2] = {&pr.first, &pr.second};
        const QList<int>* idx[2] = {&i1, &i2};
        for (int s = 0; s < 2; ++s) {
            const int o3 = (*idx[s])[mols[s]->indexOf(QStringLiteral("O3'"))];
            const int ph = (*idx[s])[mols[s]->indexOf(QStringLiteral("P"))];
            h.strandP[s] << ph;
            h.strandO3[s] << o3;
        }
        if (i == boxedStep) {
            h.boxFirst = before;
            h.boxEnd = afterFirst;
        }
    }
    // Each strand's backbone as a smooth tube through its phosphorus atoms
    // (a Catmull-Rom curve), beneath the sticks; it shows the two grooves.
    const QColor tube[2] = {QColor(255, 200, 120), QColor(160, 200, 255)};
    for (int s = 0; s < 2; ++s) {
        QList<QVector3D> pts;
        for (int k : h.strandP[s])
            pts << h.scene.atoms[k].p;
        for (int k = 0; k + 1 < pts.size(); ++k) {
            const QVector3D p0 = pts[std::max(0, k - 1)], p1 = pts[k], p2 = pts[k + 1],
                            p3 = pts[std::min(int(pts.size()) - 1, k + 2)];
            QVector3D prev = p1;
            const int pieces = 8;
            for (int j = 1; j <= pieces; ++j) {
                const float t = float(j) / pieces, t2 = t * t, t3 = t2 * t;
                const QVector3D q = 0.5f * ((2 * p1) + (-p0 + p2) * t
                                            + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t2
                                            + (-p0 + 3 * p1 - 3 * p2 + p3) * t3);
                h.scene.strokes << SceneStroke{prev, q, tube[s], 9.0};
                prev = q;
            }
        }
    }
    // The axis (model z) runs down the picture: model z to screen -y, model
    // y toward the viewer; then a turn about the vertical axis shows the
    // grooves side on.
    QMatrix4x4 toScreen(1, 0, 0, 0,
                        0, 0, -1, 0,
                        0, 1, 0, 0,
                        0, 0, 0, 1);
    QMatrix4x4 spin;
    spin.rotate(-35.0f, 0, 1, 0);
    h.view = spin * toScreen;
    h.view.translate(-axis);
    return h;
}

}  // namespace

void paintHelix(QPainter& p)
{
    p.save();
    p.fillRect(QRect(QPoint(0, 0), kHelixSize), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    centredText(p, kHelixSize.width() / 2.0, 6, QStringLiteral("La double hélice d'ADN"),
                font(20, true));

    const int pairs = 10;
    const Helix h = buildHelix(pairs, 0);
    constexpr qreal scale = 9.6;  // pixels per angstrom
    // The boxed nucleotide's centre goes to the centre of its box.
    QVector3D c;
    for (int i = h.boxFirst; i < h.boxEnd; ++i)
        c += h.view.map(h.scene.atoms[i].p);
    c /= float(std::max(1, h.boxEnd - h.boxFirst));
    Projection proj;
    proj.scale = scale;
    const QPointF box = QRectF(kBoxedNucleotideInHelix).center();
    proj.origin = QPointF(box.x() - scale * c.x(), box.y() + scale * c.y());

    Style style;
    style.bondWidth = 2.2;
    style.hbondWidth = 1.2;
    style.depthFade = 0.55;
    draw(p, h.scene, h.view, proj, style);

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

    // Grooves: on the near face, the gaps between the two strands' crossings
    // of the axis alternate narrow (minor groove) and wide (major groove).
    struct Crossing {
        qreal y;
        int strand;
    };
    QList<Crossing> crossings;
    for (int s = 0; s < 2; ++s) {
        const QList<int>& ps = h.strandP[s];
        for (int k = 0; k + 1 < ps.size(); ++k) {
            const QVector3D a = h.view.map(h.scene.atoms[ps[k]].p);
            const QVector3D b = h.view.map(h.scene.atoms[ps[k + 1]].p);
            if ((a.x() < 0) != (b.x() < 0) && a.z() + b.z() > 0) {
                const float t = a.x() / (a.x() - b.x());
                crossings << Crossing{proj.map(a + (b - a) * t).y(), s};
            }
        }
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.y < b.y; });
    const QPointF axisTop = proj.map(QVector3D(0, 0, 0));
    // A full turn is ten pairs; the groove on the other side of a strand's
    // crossing lies half a turn away.
    const qreal pitch = 10 * kRise * scale;
    qreal minorY = -1, majorY = -1;
    for (int k = 0; k + 1 < crossings.size(); ++k) {
        if (crossings[k].strand == crossings[k + 1].strand)
            continue;
        const qreal gap = crossings[k + 1].y - crossings[k].y;
        const qreal y = (crossings[k].y + crossings[k + 1].y) / 2;
        if (gap < pitch / 2 && minorY < 0) {
            minorY = y;
            for (qreal other : {y + pitch / 2, y - pitch / 2})
                if (other > 90 && other < 390 && majorY < 0)
                    majorY = other;
        }
    }
    const QFont label = font(14, true);
    const qreal labelX = kHelixSize.width() - 112;
    for (const auto& [y, s] : {std::pair{minorY, QStringLiteral("Petit sillon")},
                               std::pair{majorY, QStringLiteral("Grand sillon")}}) {
        if (y < 0)
            continue;
        text(p, QPointF(labelX, y - 9), s, label);
        arrow(p, QPointF(labelX - 4, y), QPointF(axisTop.x() + 40, y), kText);
    }

    // "Un brin d'ADN" under the lower end of strand 0.
    const QPointF end = proj.map(h.view.map(h.scene.atoms[h.strandP[0].last()].p));
    const QString brin = QStringLiteral("Un brin d'ADN");
    const QFontMetricsF fl(label);
    const qreal bx = std::clamp<qreal>(end.x() - fl.horizontalAdvance(brin) / 2, 4,
                                       kHelixSize.width() - 4 - fl.horizontalAdvance(brin));
    text(p, QPointF(bx, kHelixSize.height() - 22), brin, label);
    arrow(p, QPointF(end.x(), kHelixSize.height() - 24), end + QPointF(0, 10), kText);
    p.restore();
}

void paintPairs(QPainter& p)
{
    p.save();
    p.fillRect(QRect(QPoint(0, 0), kPairsSize), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal cx = kPairsSize.width() / 2.0;
    centredText(p, cx, 4, QStringLiteral("Complémentarité des bases"), font(18, true));
    centredText(p, cx, 27,
                QStringLiteral("(les pointillés en rouge représentent les liaisons hydrogène)"),
                font(11, false, true));

    Style style;
    style.hydrogens = Hydrogens::None;
    style.bondWidth = 2.0;
    style.hbondWidth = 1.6;
    const QFont letter = font(18, true);
    struct Panel {
        const char* pair;
        bool mirror;  // C on the left of G
        QRectF area;
        QString left, right;
    };
    const Panel panels[] = {
        {"pair_AT_nt", false, QRectF(2, 76, 186, 170), QStringLiteral("A"), QStringLiteral("T*")},
        {"pair_GC_nt", true, QRectF(200, 76, 186, 170), QStringLiteral("C"), QStringLiteral("G")},
    };
    for (const Panel& pn : panels) {
        const MoleculePair& pr = pair(QString::fromLatin1(pn.pair));
        QMatrix4x4 place;
        if (pn.mirror)
            place.scale(-1, 1, 1);
        Scene scene;
        scene.add(pr, Scene::Coordinates::Flat, place, style.hydrogens);
        const Projection proj = fitInto(scene.bounds(), pn.area, 12);
        draw(p, scene, QMatrix4x4(), proj, style);
        // Each letter above its base.
        const QPointF a = proj.map(place.map(QVector3D(pr.first.baseCentre2D())));
        const QPointF b = proj.map(place.map(QVector3D(pr.second.baseCentre2D())));
        // Above the highest atom of either base.
        qreal top = 1e9;
        for (const Molecule* m : {&pr.first, &pr.second})
            for (int i = 0; i < m->atoms.size(); ++i)
                if (m->partOf(i) == Part::Base && !m->isHydrogen(i))
                    top = std::min(top, proj.map(place.map(QVector3D(m->atoms[i].xy))).y());
        const QPointF lp = pn.mirror ? b : a, rp = pn.mirror ? a : b;
        centredText(p, lp.x(), top - 30, pn.left, letter);
        centredText(p, rp.x(), top - 30, pn.right, letter);
    }
    text(p, QPointF(8, kPairsSize.height() - 18), QStringLiteral("* ou U dans le cas de l'ARN"),
         font(12, false, true));
    p.restore();
}

void paintTable(QPainter& p)
{
    p.save();
    const QRectF all(QPointF(0, 0), QSizeF(kTableSize));
    p.fillRect(all, Qt::white);
    const qreal header = 21, row = 24;
    const qreal col0 = 24, col1 = 84;  // letter | base name | nucleoside
    p.fillRect(QRectF(0.5, 0.5, kTableSize.width() - 1, header), QColor(224, 224, 224));
    const QFont bold = font(13, true), normal = font(12), letterFont = font(14, true);
    auto cell = [&](const QRectF& r, const QString& s, const QFont& f, Qt::Alignment a) {
        p.setFont(f);
        p.setPen(kText);
        p.drawText(r.adjusted(4, 0, -3, 0), int(a | Qt::AlignVCenter), s);
    };
    cell(QRectF(0, 0, col1, header), QStringLiteral("Base"), bold, Qt::AlignHCenter);
    cell(QRectF(col1, 0, kTableSize.width() - col1, header), QStringLiteral("Nucléoside"), bold,
         Qt::AlignHCenter);
    const char* rows[4][3] = {{"A", "Adénine", "Adénosine"},
                              {"T", "Thymine", "Thymidine"},
                              {"C", "Cytosine", "Cytidine"},
                              {"G", "Guanine", "Guanosine"}};
    for (int r = 0; r < 4; ++r) {
        const qreal y = header + r * row;
        cell(QRectF(0, y, col0, row), QString::fromUtf8(rows[r][0]), letterFont, Qt::AlignHCenter);
        cell(QRectF(col0, y, col1 - col0, row), QString::fromUtf8(rows[r][1]), normal,
             Qt::AlignLeft);
        cell(QRectF(col1, y, kTableSize.width() - col1, row), QString::fromUtf8(rows[r][2]),
             normal, Qt::AlignLeft);
    }
    // Grid lines on pixel centres: one device pixel wide at 1x, two at 2x.
    p.setPen(QPen(kText, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, kTableSize.width() - 1, kTableSize.height() - 1));
    for (int r = 0; r < 4; ++r) {
        const qreal y = std::floor(header + r * row) + 0.5;
        p.drawLine(QPointF(0, y), QPointF(kTableSize.width(), y));
    }
    p.drawLine(QPointF(col1 + 0.5, 0), QPointF(col1 + 0.5, kTableSize.height()));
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
