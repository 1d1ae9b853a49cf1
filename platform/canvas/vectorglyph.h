// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small vector drawing read from the SVG files of the button glyphs and
// drawn with QPainter at the resolution of whatever it paints on, so a glyph
// is as sharp at 1.40625 or 2 as at 1.  It reads only the part of SVG the
// glyphs are written in:
//  - elements: svg (width, height, viewBox), g, defs, path, rect (with rx,
//    ry), circle, ellipse, line, polyline, polygon, linearGradient,
//    radialGradient, stop; title, desc and metadata are read and ignored;
//  - path data: every command (M L H V C S Q T A Z, absolute and relative);
//  - transform: matrix, translate, scale, rotate (about a point), skewX,
//    skewY, in lists;
//  - paint: fill, stroke (none, #rgb, #rrggbb, rgb(), colour names,
//    currentColor, url(#gradient)), fill-rule, fill-opacity, stroke-width,
//    stroke-opacity, stroke-linecap, stroke-linejoin, stroke-miterlimit,
//    stroke-dasharray, stroke-dashoffset, opacity, color, display="none",
//    given as attributes or in a style attribute, and inherited from groups;
//  - gradients: x1 y1 x2 y2 or cx cy r fx fy, gradientUnits,
//    gradientTransform, spreadMethod, stops with stop-color and stop-opacity.
// Anything else is left out of the picture and named in skipped(): the
// glyphs are our own files, so a test requires that list to be empty.
//
// Where it is simpler than SVG: the opacity of a group is given to each of its
// shapes (the same picture unless they overlap), the view box is stretched
// over the target (no preserveAspectRatio), and lengths are plain numbers or
// pixels (percentages only in gradients).
#include <QList>
#include <QPainterPath>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>

class QPainter;

namespace ui {

class VectorGlyph {
public:
    // Reads an SVG file (a resource path such as ":/glyphs/door.svg").
    static VectorGlyph fromFile(const QString& path);
    static VectorGlyph fromData(const QByteArray& svg);

    // False when the file could not be read or is not an SVG document.
    bool isValid() const { return valid_; }
    QString error() const { return error_; }
    // The width and height the file gives (its view box when it gives none).
    QSizeF defaultSize() const { return size_; }
    QRectF viewBox() const { return viewBox_; }
    // Each element, attribute or value that was not understood and so is not
    // drawn, as "element", "element@attribute" or "element@attribute=value".
    QStringList skipped() const { return skipped_; }

    // Draws the picture with its view box stretched over `target`, in the
    // painter's coordinates; the painter's state is kept.
    void render(QPainter& painter, const QRectF& target) const;

    // The shapes, in painting order, each with its geometry in the view box's
    // coordinates.
    struct Shape {
        QPainterPath path;
        QTransform transform;       // from the shape's coordinates to the view box's
        QBrush fill;                // Qt::NoBrush: not filled
        QPen stroke;                // Qt::NoPen: not stroked
        qreal opacity = 1.0;
    };
    const QList<Shape>& shapes() const { return shapes_; }

private:
    friend class VectorGlyphReader;
    bool valid_ = false;
    QString error_;
    QSizeF size_;
    QRectF viewBox_;
    QStringList skipped_;
    QList<Shape> shapes_;
};

} // namespace ui
