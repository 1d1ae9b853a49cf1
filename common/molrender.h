// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Stick models of molecules drawn with any QPainter (a widget, an image at
// any device pixel ratio, a recording in a test).  Qt Gui only.
//
// Model space: x right, y up, z toward the viewer; 2D molecules lie in z = 0.
// A view matrix turns the model; the picture is its orthographic projection,
// far bonds drawn first.  Drawing a picture costs a few milliseconds: callers
// draw once and keep the result.
#include <QColor>
#include <QFont>
#include <QList>
#include <QMatrix4x4>
#include <QPointF>
#include <QRectF>
#include <QVector3D>

#include <functional>

#include "common/molecule.h"

class QPainter;

namespace mol {

enum class Hydrogens { None, Polar, All };

struct Style {
    QColor carbon{96, 96, 96};
    QColor nitrogen{0, 0, 255};
    QColor oxygen{255, 0, 0};
    QColor phosphorus{255, 128, 0};
    QColor hydrogen{170, 170, 170};
    QColor other{128, 0, 128};
    QColor hbond{255, 0, 0};
    Hydrogens hydrogens = Hydrogens::Polar;
    qreal bondWidth = 3.0;   // logical pixels, whatever the scale
    qreal hbondWidth = 1.6;  // logical pixels
    // Element letters (N, O, P, H) drawn as text over their atoms, in the
    // element's colour darkened by `letterDarkening` (QColor::darker: 100
    // keeps it), so that a letter cannot be taken for the end of a stick.
    bool letters = false;
    QFont letterFont;
    int letterDarkening = 100;
    // When set, only the atoms it accepts carry a letter (carbons never do).
    std::function<bool(const struct SceneAtom&)> lettered;
    // The white ground under a letter, which keeps the sticks off it.  When
    // negative, a disc of 0.62 times the letter's advance or ascent (the
    // larger); otherwise the letter's ink box grown by this many logical
    // pixels, so that short bonds (an N-H at a small scale) still show a
    // piece of stick between their two letters.
    qreal letterClearance = -1;
    // Space between the dots of a hydrogen bond, in dot widths.
    qreal hbondDotGap = 2.2;
    QColor background{255, 255, 255};
    // 0: no depth cue; 1: the farthest atoms fade fully into the background.
    qreal depthFade = 0.0;

    QColor colour(const QString& element) const;
};

struct SceneAtom {
    QVector3D p;
    QString element;
    QString name;  // N1, C5', OP1 ...
};

struct SceneBond {
    int a = 0, b = 0, order = 1;
};

// A plain segment in space, such as a piece of a strand's backbone.
struct SceneStroke {
    QVector3D a, b;
    QColor colour;
    qreal width = 1.0;  // logical pixels
};

// Atoms, bonds and hydrogen bonds gathered from one or more molecules.
class Scene {
public:
    QList<SceneAtom> atoms;
    QList<SceneBond> bonds;
    QList<QPair<int, int>> hbonds;  // heavy atom to heavy atom
    QList<SceneStroke> strokes;

    enum class Coordinates { Flat, Space };
    // Adds the molecule moved by `place`, without the atoms named in
    // `leaveOut`; returns, for each of its atoms, the scene index (-1 for an
    // atom left out).
    QList<int> add(const Molecule& m, Coordinates c, const QMatrix4x4& place, Hydrogens h,
                   const QStringList& leaveOut = {});
    // Adds only the atoms of `m` that `keep` accepts (by index in m).
    QList<int> add(const Molecule& m, Coordinates c, const QMatrix4x4& place, Hydrogens h,
                   const std::function<bool(int)>& keep);
    // Both molecules and their hydrogen bonds.
    void add(const MoleculePair& p, Coordinates c, const QMatrix4x4& place, Hydrogens h);

    // Bounds of the projection through `view` (model units, y up).
    QRectF bounds(const QMatrix4x4& view = QMatrix4x4()) const;
};

// Where the model's origin lands and how many logical pixels a model unit
// covers.
struct Projection {
    qreal scale = 1.0;
    QPointF origin;
    QPointF map(const QVector3D& eye) const
    {
        return {origin.x() + scale * eye.x(), origin.y() - scale * eye.y()};
    }
};

// The largest projection (at most maxScale) that fits `model` (y up) into
// `target`, centred.
Projection fitInto(const QRectF& model, const QRectF& target, qreal maxScale = 1e9);

void draw(QPainter& p, const Scene& scene, const QMatrix4x4& view, const Projection& proj,
          const Style& style);

// The rotation about the horizontal axis (model x) by `degrees`; positive
// angles bring the top toward the viewer.
QMatrix4x4 turnAboutHorizontal(qreal degrees);

// dAMP and TMP paired, turned by `degrees` about the horizontal axis through
// both bases, drawn to fill `target`.  The scale does not change with the
// angle, so a turning pair keeps its size.
void drawTurningPair(QPainter& p, const QRectF& target, qreal degrees, const Style& style);

// The scene drawTurningPair draws, its view and projection, and the scene
// index of each atom of the pair's first and second molecule (-1 if left
// out).
struct TurningPair {
    Scene scene;
    QList<int> first, second;
    QMatrix4x4 view;
    Projection proj;
};
TurningPair turningPair(const QRectF& target, qreal degrees, Hydrogens h);

}  // namespace mol
