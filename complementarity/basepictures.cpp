// SPDX-License-Identifier: GPL-3.0-or-later
#include "complementarity/basepictures.h"
#include "complementarity/pairing.h"

#include "platform/canvas/canvas.h"
#include "common/molrender.h"

#include <QFontMetrics>
#include <QMatrix4x4>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace appariement {

namespace {

// Clearance in logical pixels between the outermost atom and the picture's
// edge on the pairing side: half a bond's width and its anti-aliasing.
constexpr qreal EdgeClearance = 4.0;
constexpr int NamePixels = 14;

struct Drawing {
    const mol::Molecule* molecule = nullptr;
    mol::Scene scene;
    QList<int> sceneIndex;  // per atom of the molecule, -1 when not drawn
    QMatrix4x4 view;
    mol::Projection projection;  // in the picture's own coordinates
    QRect picture;               // in the window
    QRectF modelBox;             // in the picture, where the atoms lie
    QString name;
    QRect nameBox;
};

struct Row {
    Drawing place, partner;
};

// Row n's pair, and whether it is shown mirrored: the pair data has its
// first base on the left (adenine, guanine), rows 1 and 3 need it on the
// right.  A mirror keeps the glycosidic bonds down, so that every base shows
// the same face and a thymine held against a guanine puts O4 against O6.
struct RowSource {
    const char* pair;
    bool mirrored;
};
constexpr RowSource Sources[4] = {
    {"pair_AT", true}, {"pair_AT", false}, {"pair_GC", true}, {"pair_GC", false}};

const char* frenchOf(const QString& molecule)
{
    if (molecule == QLatin1String("adenine"))
        return "Adénine";
    if (molecule == QLatin1String("thymine"))
        return "Thymine";
    if (molecule == QLatin1String("cytosine"))
        return "Cytosine";
    return "Guanine";
}

void layOutName(Drawing& d, bool nameOnLeft)
{
    d.name = QString::fromUtf8(frenchOf(d.molecule->name));
    const QFontMetrics fm(ui::makeFont(NamePixels, true));
    const int w = fm.horizontalAdvance(d.name);
    const int h = fm.height();
    // Centred in the room left beside the model.
    const qreal roomLeft = nameOnLeft ? 0 : d.modelBox.right();
    const qreal roomRight = nameOnLeft ? d.modelBox.left() : d.picture.width();
    const int x = int(std::lround((roomLeft + roomRight - w) / 2));
    const int y = (d.picture.height() - h) / 2;
    d.nameBox = QRect(x, y, w, h);
}

// The two names of a row on one line of the window: centred midway between
// the two pictures' middles, kept inside both pictures.
void levelNames(Row& row)
{
    const qreal middle = (row.place.picture.top() + row.place.picture.height() / 2.0
                          + row.partner.picture.top() + row.partner.picture.height() / 2.0)
                         / 2;
    const int h = row.place.nameBox.height();
    int top = int(std::lround(middle - h / 2.0));
    for (const Drawing* d : {&row.place, &row.partner})
        top = std::clamp(top, d->picture.top(), d->picture.top() + d->picture.height() - h);
    for (Drawing* d : {&row.place, &row.partner})
        d->nameBox.moveTop(top - d->picture.top());
}

Row buildRow(int n)
{
    const RowSource& src = Sources[n - 1];
    const mol::MoleculePair& pair = mol::pair(QString::fromLatin1(src.pair));

    // Turn the pair so that its hydrogen bonds, on average, run along x.
    QPointF along;
    for (const auto& hb : pair.hbonds)
        along += pair.second.atoms[hb.second].xy - pair.first.atoms[hb.first].xy;
    const qreal degrees = qRadiansToDegrees(std::atan2(along.y(), along.x()));
    QMatrix4x4 view;
    if (src.mirrored)
        view.scale(-1.0f, 1.0f, 1.0f);
    view.rotate(float(-degrees), 0.0f, 0.0f, 1.0f);

    Row row;
    row.place.molecule = src.mirrored ? &pair.second : &pair.first;
    row.partner.molecule = src.mirrored ? &pair.first : &pair.second;
    row.place.picture = placeRect(n);
    row.partner.picture = partnerRect(n);
    for (Drawing* d : {&row.place, &row.partner}) {
        d->view = view;
        d->sceneIndex = d->scene.add(*d->molecule, mol::Scene::Coordinates::Flat, QMatrix4x4(),
                                     mol::Hydrogens::Polar);
    }

    // Model y grows upward: a window row Y0 - s * y.  One Y0 for both bases
    // keeps their hydrogen bonds level; it is the middle of the values that
    // keep both models inside their pictures.
    const qreal s = PictureScale;
    const QRectF pb = row.place.scene.bounds(view), qb = row.partner.scene.bounds(view);
    const qreal lowest = std::max(row.place.picture.top() + s * pb.bottom(),
                                  row.partner.picture.top() + s * qb.bottom());
    const qreal highest =
        std::min(row.place.picture.top() + row.place.picture.height() + s * pb.top(),
                 row.partner.picture.top() + row.partner.picture.height() + s * qb.top());
    const qreal y0 = (lowest + highest) / 2;

    // Each base against the pairing side of its picture.
    const qreal placeX =
        row.place.picture.left() + row.place.picture.width() - EdgeClearance - s * pb.right();
    const qreal partnerX = row.partner.picture.left() + EdgeClearance - s * qb.left();

    auto finish = [&](Drawing& d, qreal originX, const QRectF& eye, bool nameOnLeft) {
        d.projection.scale = s;
        d.projection.origin = QPointF(originX - d.picture.left(), y0 - d.picture.top());
        d.modelBox = QRectF(d.projection.map(QVector3D(float(eye.left()), float(eye.bottom()), 0)),
                            d.projection.map(QVector3D(float(eye.right()), float(eye.top()), 0)));
        layOutName(d, nameOnLeft);
    };
    finish(row.place, placeX, pb, true);
    finish(row.partner, partnerX, qb, false);
    levelNames(row);
    return row;
}

const Drawing& drawing(Side side, int n)
{
    static const Row rows[4] = {buildRow(1), buildRow(2), buildRow(3), buildRow(4)};
    const Row& r = rows[std::clamp(n, 1, 4) - 1];
    return side == Side::Place ? r.place : r.partner;
}

mol::Style pictureStyle()
{
    // On black every colour keeps a contrast of 4.5:1 or more (pure blue
    // would have 2.4:1): carbon 7.1, hydrogen 16, nitrogen 6.0, oxygen 5.8.
    mol::Style st;
    st.background = ui::clBlack;
    st.carbon = QColor(150, 150, 150);
    st.hydrogen = QColor(225, 225, 225);
    st.nitrogen = QColor(80, 130, 255);
    st.oxygen = QColor(255, 50, 50);
    st.hydrogens = mol::Hydrogens::Polar;
    st.bondWidth = 3.0;
    return st;
}

}  // namespace

QString moleculeName(Side side, int n) { return drawing(side, n).molecule->name; }

QString frenchName(Side side, int n) { return drawing(side, n).name; }

QImage basePicture(Side side, int n, qreal devicePixelRatio)
{
    const Drawing& d = drawing(side, n);
    const QSize px(qRound(d.picture.width() * devicePixelRatio),
                   qRound(d.picture.height() * devicePixelRatio));
    QImage img(px, QImage::Format_RGB32);
    img.setDevicePixelRatio(devicePixelRatio);
    img.fill(ui::clBlack);
    QPainter p(&img);
    mol::draw(p, d.scene, d.view, d.projection, pictureStyle());
    p.setPen(ui::clWhite);
    p.setFont(ui::makeFont(NamePixels, true));
    p.drawText(d.nameBox, Qt::AlignCenter, d.name);
    p.end();
    return img;
}

QList<DrawnAtom> drawnAtoms(Side side, int n)
{
    const Drawing& d = drawing(side, n);
    QList<DrawnAtom> out;
    for (int i = 0; i < d.molecule->atoms.size(); ++i) {
        const int k = d.sceneIndex[i];
        if (k < 0)
            continue;
        const mol::Atom& a = d.molecule->atoms[i];
        out << DrawnAtom{a.name, a.element, d.projection.map(d.view.map(d.scene.atoms[k].p))};
    }
    return out;
}

QRect nameRect(Side side, int n) { return drawing(side, n).nameBox; }

}  // namespace appariement
