// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/canvas/vectorglyph.h"

#include <QFile>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace ui {

namespace {

// Reads an SVG document into a list of painter shapes and draws them scaled into a given
// rectangle. The reader walks the XML once, deriving each element's style from a copy of its
// parent's. Shapes get their path, transform and opacity at once, but their paints wait until the
// document ends, because a gradient may be defined after the shape that names it. Content that is
// not understood is noted in a list of skipped items and reading goes on. A file that cannot be
// opened, broken XML or a foreign root element leaves an error and a glyph that render() does not
// draw.
const QString kSvgNamespace = QStringLiteral("http://www.w3.org/2000/svg");
const QString kXlinkNamespace = QStringLiteral("http://www.w3.org/1999/xlink");

// ------------------------------------------------------------------ numbers

// Reads numbers, flags and separators from a list or path data, in place.
class Scanner {
public:
    // Only a view of the text is kept, so the text must outlive the scanner.
    explicit Scanner(QStringView text) : s_(text) {}

    bool atEnd() const { return i_ >= s_.size(); }
    // At the end this gives a null character, which matches nothing the callers look for, so they
    // can compare without testing atEnd() first.
    QChar peek() const { return atEnd() ? QChar() : s_[i_]; }
    void skipSpace()
    {
        while (!atEnd() && peek().isSpace())
            ++i_;
    }
    // Skips white space and at most one comma.
    void skipSeparator()
    {
        skipSpace();
        if (peek() == QLatin1Char(',')) {
            ++i_;
            skipSpace();
        }
    }
    bool startsNumber() const
    {
        // Looks at one character only: a lone "-" passes here and is refused by number().
        const QChar c = peek();
        return c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') || c == QLatin1Char('.');
    }
    // An SVG number: [sign] digits [. digits] [e [sign] digits], where "1.5.5"
    // is 1.5 followed by .5 and "1-2" is 1 followed by -2.
    std::optional<qreal> number()
    {
        skipSpace();
        const qsizetype start = i_;
        if (peek() == QLatin1Char('-') || peek() == QLatin1Char('+'))
            ++i_;
        bool digits = false;
        while (!atEnd() && peek().isDigit()) {
            ++i_;
            digits = true;
        }
        if (peek() == QLatin1Char('.')) {
            ++i_;
            while (!atEnd() && peek().isDigit()) {
                ++i_;
                digits = true;
            }
        }
        // A sign or dot without digits is no number. The position goes back to where the attempt
        // began, so a failure consumes nothing but leading space.
        if (!digits) {
            i_ = start;
            return std::nullopt;
        }
        // The exponent is taken only if a digit follows it, which is why j looks ahead before i_
        // moves. "2e3" is read as 2000, while "2em" gives 2 and leaves "em" for the caller.
        if (peek() == QLatin1Char('e') || peek() == QLatin1Char('E')) {
            qsizetype j = i_ + 1;
            if (j < s_.size() && (s_[j] == QLatin1Char('-') || s_[j] == QLatin1Char('+')))
                ++j;
            if (j < s_.size() && s_[j].isDigit()) {
                i_ = j;
                while (!atEnd() && peek().isDigit())
                    ++i_;
            }
        }
        bool ok = false;
        const qreal v = s_.sliced(start, i_ - start).toDouble(&ok);
        // Text such as "1e999" fits the grammar but not the type; it is refused like any other bad
        // number.
        if (!ok || !std::isfinite(v)) {
            i_ = start;
            return std::nullopt;
        }
        return v;
    }
    // An arc flag: a single 0 or 1, which needs no separator after it.
    std::optional<bool> flag()
    {
        skipSpace();
        // Taking just one character lets run-together arc data work: in "0110" the two flags are 0
        // and 1, and the next number is 10.
        if (peek() == QLatin1Char('0') || peek() == QLatin1Char('1'))
            return s_[i_++] == QLatin1Char('1');
        return std::nullopt;
    }
    QChar take() { return atEnd() ? QChar() : s_[i_++]; }
    // Reads a name made of letters, for transform functions.
    QStringView word()
    {
        skipSpace();
        const qsizetype start = i_;
        while (!atEnd() && peek().isLetter())
            ++i_;
        return s_.sliced(start, i_ - start);
    }

private:
    QStringView s_;
    qsizetype i_ = 0;
};

// A whole attribute that is one number, with "px" allowed after it.
std::optional<qreal> parseLength(QStringView text)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1String("px")))
        text.chop(2);
    Scanner sc(text);
    const auto v = sc.number();
    sc.skipSpace();
    // Leftover text fails the whole value, so "12em" is refused instead of passing as 12.
    if (!v || !sc.atEnd())
        return std::nullopt;
    return v;
}

// A gradient coordinate: a number, or a percentage (a fraction of 1 in the
// object's box, of the view box's size in user space).
std::optional<qreal> parseCoordinate(QStringView text, qreal whole)
{
    // `whole` matters only for percentages: with 200, "25%" gives 50, while a plain "25" stays 25.
    text = text.trimmed();
    if (text.endsWith(QLatin1Char('%'))) {
        text.chop(1);
        Scanner sc(text);
        const auto v = sc.number();
        sc.skipSpace();
        if (!v || !sc.atEnd())
            return std::nullopt;
        return *v / 100.0 * whole;
    }
    return parseLength(text);
}

std::optional<QList<qreal>> parseNumberList(QStringView text)
{
    QList<qreal> out;
    Scanner sc(text);
    sc.skipSpace();
    // Empty text gives an empty list, not a failure, so callers that need numbers check the count.
    // One comma is skipped after a number; in "1,,2" the second comma is met where a number should
    // start, and the list is refused.
    while (!sc.atEnd()) {
        const auto v = sc.number();
        if (!v)
            return std::nullopt;
        out << *v;
        sc.skipSeparator();
    }
    return out;
}

// ------------------------------------------------------------------ colours

std::optional<QColor> parseColor(QStringView text)
{
    text = text.trimmed();
    if (text.startsWith(QLatin1Char('#'))) {
        const QStringView hex = text.sliced(1);
        bool ok = false;
        const uint v = hex.toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        // Multiplying by 17 repeats a hex digit, so f becomes ff. "#f80" therefore gives 255, 136,
        // 0.
        if (hex.size() == 3)
            return QColor(((v >> 8) & 0xf) * 17, ((v >> 4) & 0xf) * 17, (v & 0xf) * 17);
        if (hex.size() == 6)
            return QColor((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
        return std::nullopt;
    }
    if (text.startsWith(QLatin1String("rgb(")) && text.endsWith(QLatin1Char(')'))) {
        // Drops the four characters of "rgb(" and the closing bracket; the test above guarantees
        // that both are there.
        const QStringView inner = text.sliced(4, text.size() - 5);
        int rgb[3];
        int n = 0;
        for (QStringView part : inner.split(QLatin1Char(','))) {
            part = part.trimmed();
            // A fourth part must be refused before it is stored, since the array holds three.
            if (n == 3)
                return std::nullopt;
            const bool percent = part.endsWith(QLatin1Char('%'));
            if (percent)
                part.chop(1);
            bool ok = false;
            const double v = part.toDouble(&ok);
            if (!ok)
                return std::nullopt;
            // The factor 2.55 takes 100% to 255, so 20% is 51. Values out of range are clamped,
            // not refused: 300 becomes 255 and -5 becomes 0.
            rgb[n++] = qBound(0, int(std::lround(percent ? v * 2.55 : v)), 255);
        }
        if (n != 3)
            return std::nullopt;
        return QColor(rgb[0], rgb[1], rgb[2]);
    }
    // The colour names of SVG are those QColor knows.
    for (const QChar c : text)
        if (!c.isLetter())
            return std::nullopt;
    // Only letters, or nothing at all, get this far, so the other notations that QColor accepts
    // are not let in. Empty text gives an invalid colour and is refused below.
    const QColor named = QColor::fromString(text);
    if (!named.isValid())
        return std::nullopt;
    return named;
}

// ---------------------------------------------------------------- transform

std::optional<QTransform> parseTransform(QStringView text)
{
    // Starts as the identity, which is also the result for an empty attribute. With "translate(10)
    // scale(2)", x = 3 is scaled to 6 and then moved to 16.
    QTransform result;
    Scanner sc(text);
    sc.skipSeparator();
    while (!sc.atEnd()) {
        const QStringView name = sc.word();
        sc.skipSpace();
        if (name.isEmpty() || sc.take() != QLatin1Char('('))
            return std::nullopt;
        QList<qreal> a;
        sc.skipSpace();
        // If the closing bracket is missing, peek() gives a null character at the end, number()
        // fails, and the attribute is refused instead of looping on.
        while (sc.peek() != QLatin1Char(')')) {
            const auto v = sc.number();
            if (!v)
                return std::nullopt;
            a << *v;
            sc.skipSeparator();
        }
        sc.take();
        const qsizetype n = a.size();
        // Each call on a QTransform acts before the ones already made. In the three-number rotate,
        // the last translate therefore brings the centre to the origin first, then comes the turn,
        // then the move back. A known name with the wrong count of numbers fails like an unknown
        // name.
        QTransform t;
        if (name == QLatin1String("matrix") && n == 6)
            t = QTransform(a[0], a[1], a[2], a[3], a[4], a[5]);
        else if (name == QLatin1String("translate") && (n == 1 || n == 2))
            t.translate(a[0], n == 2 ? a[1] : 0.0);
        else if (name == QLatin1String("scale") && (n == 1 || n == 2))
            t.scale(a[0], n == 2 ? a[1] : a[0]);
        else if (name == QLatin1String("rotate") && n == 1)
            t.rotate(a[0]);
        else if (name == QLatin1String("rotate") && n == 3)
            t.translate(a[1], a[2]).rotate(a[0]).translate(-a[1], -a[2]);
        else if (name == QLatin1String("skewX") && n == 1)
            t.shear(std::tan(qDegreesToRadians(a[0])), 0);
        else if (name == QLatin1String("skewY") && n == 1)
            t.shear(0, std::tan(qDegreesToRadians(a[0])));
        else
            return std::nullopt;
        // In "A B" a point goes through B first, then A.
        result = t * result;
        sc.skipSeparator();
    }
    return result;
}

// ---------------------------------------------------------------- path data

// An elliptical arc from `from` to `to`, as cubic curves added to `path`
// (the endpoint form of SVG, converted to its centre form).
void addArc(QPainterPath& path, QPointF from, qreal rx, qreal ry, qreal angle, bool large, bool sweep, QPointF to)
{
    // Equal ends leave the ellipse undetermined, and the arc is left out.
    if (from == to)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    // An ellipse without width or height becomes a straight line. This also protects the divisions
    // by the radii further down.
    if (rx == 0 || ry == 0) {
        path.lineTo(to);
        return;
    }
    const qreal phi = qDegreesToRadians(angle);
    const qreal cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    // The endpoints in the ellipse's own axes, centred on their midpoint.
    const qreal dx = (from.x() - to.x()) / 2, dy = (from.y() - to.y()) / 2;
    // Turning by -phi removes the ellipse's tilt, so the rest can work with an upright ellipse.
    const qreal x1 = cosPhi * dx + sinPhi * dy;
    const qreal y1 = -sinPhi * dx + cosPhi * dy;
    // Radii too small to join the endpoints grow just enough.
    const qreal lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // lambda above 1 means that the ends lie too far apart. From 0,0 to 10,0 with radii of 3 it is
    // 25 / 9, and scaling by its root, 5 / 3, gives radii of 5, half the distance.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    // For radii that were just enlarged, num should be zero but may come out slightly negative, so
    // it is held at zero before the root. The test of den avoids a division by zero when the ends
    // nearly meet.
    const qreal num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const qreal den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    qreal k = den > 0 ? std::sqrt(qMax<qreal>(0, num / den)) : 0;
    // Two ellipses of this size pass through both ends, one centre on either side of the line
    // between them. The sign of k chooses the one on which the wanted arc lies.
    if (large == sweep)
        k = -k;
    const qreal cx1 = k * rx * y1 / ry;
    const qreal cy1 = -k * ry * x1 / rx;
    const qreal cx = cosPhi * cx1 - sinPhi * cy1 + (from.x() + to.x()) / 2;
    const qreal cy = sinPhi * cx1 + cosPhi * cy1 + (from.y() + to.y()) / 2;
    auto angleOf = [](qreal ux, qreal uy) { return std::atan2(uy, ux); };
    const qreal theta1 = angleOf((x1 - cx1) / rx, (y1 - cy1) / ry);
    qreal delta = angleOf((-x1 - cx1) / rx, (-y1 - cy1) / ry) - theta1;
    // The difference of two atan2 results may run the wrong way round. A set sweep flag needs a
    // growing angle, which is clockwise on screen since y points down, so a full turn is added or
    // taken off to fit.
    if (sweep && delta < 0)
        delta += 2 * std::numbers::pi;
    else if (!sweep && delta > 0)
        delta -= 2 * std::numbers::pi;
    // Cubic curves of at most a quarter turn each.
    const int segments = qMax(1, int(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const qreal step = delta / segments;
    // Length of a control handle on the unit circle for a curve of this angle; for a quarter turn
    // it is about 0.5523. It is negative when step is, so the same formulas serve both directions.
    const qreal handle = 4.0 / 3.0 * std::tan(step / 4);
    // A point given on the unit circle, on the ellipse.
    auto point = [&](qreal ux, qreal uy) {
        return QPointF(cx + cosPhi * rx * ux - sinPhi * ry * uy, cy + sinPhi * rx * ux + cosPhi * ry * uy);
    };
    qreal t = theta1;
    for (int i = 0; i < segments; ++i) {
        const qreal t2 = t + step;
        const qreal c1 = std::cos(t), s1 = std::sin(t), c2 = std::cos(t2), s2 = std::sin(t2);
        const QPointF p1 = point(c1 - handle * s1, s1 + handle * c1);
        const QPointF p2 = point(c2 + handle * s2, s2 - handle * c2);
        // The last curve ends on the given point itself, not on a computed one, so rounding leaves
        // no gap before the next segment.
        const QPointF p3 = i == segments - 1 ? to : point(c2, s2);
        path.cubicTo(p1, p2, p3);
        t = t2;
    }
}

// Path data as a painter path; on an error, the path up to it (as SVG
// draws it) and `ok` false.
QPainterPath parsePathData(QStringView d, bool& ok)
{
    QPainterPath path;
    ok = true;
    Scanner sc(d);
    // cur is the pen position, start the first point of the subpath, and lastControl the latest
    // curve's control point. The last is used only if `previous` shows that a curve of the right
    // kind came just before.
    QPointF cur, start, lastControl;
    QChar cmd, previous;
    bool subpathClosed = false;
    sc.skipSpace();
    while (!sc.atEnd()) {
        // Without a new letter the last command repeats, so "L 1 2 3 4" draws two lines. Z must
        // not repeat this way: it reads no numbers, so the loop would never move on.
        if (sc.peek().isLetter()) {
            cmd = sc.take();
        } else if (cmd.isNull() || cmd == QLatin1Char('Z') || cmd == QLatin1Char('z') || !sc.startsNumber()) {
            ok = false;
            break;
        }
        if (path.elementCount() == 0 && cmd.toUpper() != QLatin1Char('M')) {
            ok = false;   // path data starts with a moveto
            break;
        }
        const bool relative = cmd.isLower();
        const QChar c = cmd.toUpper();
        // Both forms of a command then share one formula, base plus the pair read: absolute ones
        // count from the origin, relative ones from the pen.
        const QPointF base = relative ? cur : QPointF();
        auto coord = [&](std::optional<qreal>& v) {
            v = sc.number();
            sc.skipSeparator();
            return v.has_value();
        };
        std::optional<qreal> a, b, e, f, g, h;
        if (c != QLatin1Char('Z') && c != QLatin1Char('M') && subpathClosed) {
            // After a close, drawing goes on from the subpath's start.
            path.moveTo(cur);
            subpathClosed = false;
        }
        if (c == QLatin1Char('M')) {
            if (!coord(a) || !coord(b)) {
                ok = false;
                break;
            }
            cur = base + QPointF(*a, *b);
            path.moveTo(cur);
            start = cur;
            subpathClosed = false;
            // Numbers after a moveto's first pair are linetos.
            cmd = relative ? QLatin1Char('l') : QLatin1Char('L');
            previous = QLatin1Char('M');
            continue;
        }
        if (c == QLatin1Char('Z')) {
            path.closeSubpath();
            // The pen returns to the start of the subpath, so a relative command after a close
            // counts from there.
            cur = start;
            subpathClosed = true;
        } else if (c == QLatin1Char('L')) {
            if (!coord(a) || !coord(b)) {
                ok = false;
                break;
            }
            cur = base + QPointF(*a, *b);
            path.lineTo(cur);
        } else if (c == QLatin1Char('H')) {
            if (!coord(a)) {
                ok = false;
                break;
            }
            cur.setX((relative ? cur.x() : 0) + *a);
            path.lineTo(cur);
        } else if (c == QLatin1Char('V')) {
            if (!coord(a)) {
                ok = false;
                break;
            }
            cur.setY((relative ? cur.y() : 0) + *a);
            path.lineTo(cur);
        } else if (c == QLatin1Char('C') || c == QLatin1Char('S') || c == QLatin1Char('Q') || c == QLatin1Char('T')) {
            const bool cubic = c == QLatin1Char('C') || c == QLatin1Char('S');
            QPointF c1;
            if (c == QLatin1Char('C') || c == QLatin1Char('Q')) {
                if (!coord(a) || !coord(b)) {
                    ok = false;
                    break;
                }
                c1 = base + QPointF(*a, *b);
            } else {
                // A smooth curve mirrors the last control point of a curve
                // of its kind just before it.
                const QChar p = previous.toUpper();
                const bool follows = cubic ? (p == QLatin1Char('C') || p == QLatin1Char('S'))
                                           : (p == QLatin1Char('Q') || p == QLatin1Char('T'));
                // The mirrored point lies as far beyond the pen as the old one lay before it: with
                // the pen at 10,0 and a control point at 8,3 it is 12,-3. With no curve of its
                // kind before, the control point is the pen itself.
                c1 = follows ? 2 * cur - lastControl : cur;
            }
            // The order of reading follows the data: a cubic has its second control point ahead of
            // the end point, while a quadratic goes straight to the end point.
            if ((cubic && (!coord(e) || !coord(f))) || !coord(g) || !coord(h)) {
                ok = false;
                break;
            }
            // A quadratic has one control point, so c2 repeats c1. That lets lastControl serve
            // both kinds, and a chain of T commands can keep mirroring.
            const QPointF c2 = cubic ? base + QPointF(*e, *f) : c1;
            cur = base + QPointF(*g, *h);
            if (cubic)
                path.cubicTo(c1, c2, cur);
            else
                path.quadTo(c1, cur);
            lastControl = c2;
        } else if (c == QLatin1Char('A')) {
            std::optional<bool> large, sweep;
            if (!coord(a) || !coord(b) || !coord(e)) {
                ok = false;
                break;
            }
            // Flags need their own reader, because number() would take "01" as a single number.
            large = sc.flag();
            sc.skipSeparator();
            sweep = sc.flag();
            sc.skipSeparator();
            if (!large || !sweep || !coord(g) || !coord(h)) {
                ok = false;
                break;
            }
            const QPointF to = base + QPointF(*g, *h);
            addArc(path, cur, *a, *b, *e, *large, *sweep, to);
            cur = to;
        } else {
            ok = false;
            break;
        }
        previous = cmd;
        sc.skipSpace();
    }
    return path;
}

std::optional<QPolygonF> parsePoints(QStringView text)
{
    // An odd count refuses the whole list instead of dropping the last number. An empty list gives
    // an empty polygon.
    const auto v = parseNumberList(text);
    if (!v || v->size() % 2 != 0)
        return std::nullopt;
    QPolygonF poly;
    for (qsizetype i = 0; i + 1 < v->size(); i += 2)
        poly << QPointF((*v)[i], (*v)[i + 1]);
    return poly;
}

// ------------------------------------------------------------------- styles

struct Paint {
    // A default Paint paints nothing, and parsePaint() relies on this for "none".
    enum Kind { None, Color, Gradient } kind = None;
    QColor color;
    QString gradientId;
    // Has three states for a gradient that cannot be found: unset means that the missing gradient
    // is reported, an invalid colour stands for a written "none" and paints nothing without a
    // report, and a valid colour is used in its place.
    std::optional<QColor> fallback;     // the colour after url(#...), if any
};

// The presentation properties, as inherited down the element tree.
struct Style {
    // The defaults matter for shapes that name no paint: they are filled black and have no
    // outline.
    Paint fill{Paint::Color, Qt::black, {}, {}};
    Paint stroke;
    qreal fillOpacity = 1, strokeOpacity = 1;
    Qt::FillRule fillRule = Qt::WindingFill;
    qreal strokeWidth = 1;
    Qt::PenCapStyle cap = Qt::FlatCap;
    Qt::PenJoinStyle join = Qt::SvgMiterJoin;
    qreal miterLimit = 4;
    QList<qreal> dashes;
    qreal dashOffset = 0;
    // Stands in for currentColor in the paints of the element and its descendants.
    QColor color = Qt::black;
    // Not inherited: the product of the element's and its groups' opacity.
    qreal opacity = 1;
    // Leads from the element's own coordinates all the way to those of the view box, with the
    // transforms of its groups already included.
    QTransform transform;
    // Once set it holds for everything below; "inline" on a child does not clear it.
    bool hidden = false;
};

// A gradient as written; its attributes and stops may come from another
// gradient it names with href.
struct GradientDef {
    bool radial = false;
    // Kept as text, because the meaning of a percentage depends on gradientUnits, which may come
    // from a gradient that has not been read yet.
    QHash<QString, QString> attributes;
    QGradientStops stops;
    QString href;
};

} // namespace

// --------------------------------------------------------------------- reader

class VectorGlyphReader {
public:
    explicit VectorGlyphReader(VectorGlyph& out) : out_(out) {}

    void read(const QByteArray& data)
    {
        QXmlStreamReader xml(data);
        // Steps over what may stand before the root element, such as the XML declaration, comments
        // and a document type.
        while (!xml.atEnd() && !xml.isStartElement())
            xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("svg") || !inSvgNamespace(xml)) {
            out_.error_ = xml.hasError() ? xml.errorString() : QStringLiteral("not an SVG document");
            return;
        }
        readRoot(xml);
        Style root;
        readChildren(xml, root, false);
        if (xml.hasError()) {
            // A broken document draws nothing, not the part before the fault.
            out_.error_ = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
            out_.shapes_.clear();
            return;
        }
        // Must wait until all children are read, since only then are the gradients complete. The
        // glyph becomes valid as the very last step.
        resolvePaints();
        out_.valid_ = true;
    }

private:
    struct PendingShape {
        // An index, not a pointer, because the list of shapes may move in memory while it grows.
        qsizetype index;
        // Stored apart from the style because they can differ from it: a line keeps its style but
        // loses its fill.
        Paint fill, stroke;
        Style style;
    };

    static bool inSvgNamespace(const QXmlStreamReader& xml)
    {
        // A document that declares no namespace is accepted as SVG.
        return xml.namespaceUri().isEmpty() || xml.namespaceUri() == kSvgNamespace;
    }

    void skip(const QString& what)
    {
        // Each text is listed once, in the order of first appearance, however often it occurs in
        // the document.
        if (!out_.skipped_.contains(what))
            out_.skipped_ << what;
    }

    // Attributes every element may carry that change nothing in the picture.
    static bool ignorable(const QXmlStreamAttribute& a)
    {
        const QStringView n = a.name();
        return n == QLatin1String("id") || a.qualifiedName().startsWith(QLatin1String("xmlns"))
            || a.prefix() == QLatin1String("xml");
    }

    void readRoot(QXmlStreamReader& xml)
    {
        std::optional<qreal> width, height;
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            const QStringView n = a.name();
            if (n == QLatin1String("width") || n == QLatin1String("height")) {
                const auto v = parseLength(a.value());
                // A size such as "100%" is not a plain length, so it is reported and then treated
                // as missing.
                if (!v || *v <= 0)
                    skip(QStringLiteral("svg@%1=%2").arg(n, a.value()));
                else
                    (n == QLatin1String("width") ? width : height) = v;
            } else if (n == QLatin1String("viewBox")) {
                const auto v = parseNumberList(a.value());
                // Needs four numbers with a positive width and height, as render() divides by
                // both.
                if (!v || v->size() != 4 || (*v)[2] <= 0 || (*v)[3] <= 0)
                    skip(QStringLiteral("svg@viewBox=%1").arg(a.value()));
                else
                    out_.viewBox_ = QRectF((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
            } else if (n != QLatin1String("version") && n != QLatin1String("baseProfile") && !ignorable(a)) {
                skip(QStringLiteral("svg@") + a.qualifiedName().toString());
            }
        }
        // Without a usable view box, the drawing area starts at 0,0 and takes the width and
        // height, with 100 for one that is missing.
        if (!out_.viewBox_.isValid())
            out_.viewBox_ = QRectF(0, 0, width.value_or(100), height.value_or(100));
        // Each side falls back on its own: a view box of 24 by 24 with only a width of 48 gives a
        // size of 48 by 24.
        out_.size_ = QSizeF(width.value_or(out_.viewBox_.width()), height.value_or(out_.viewBox_.height()));
    }

    // Reads the elements inside the current one, up to its end.
    void readChildren(QXmlStreamReader& xml, const Style& parent, bool inDefs)
    {
        // Each branch has to leave the reader at the end of its element, by reading its children
        // or by skipping it. Otherwise the loop would go on at the wrong depth.
        while (xml.readNextStartElement()) {
            const QString name = xml.name().toString();
            if (!inSvgNamespace(xml)) {
                skip(xml.qualifiedName().toString());
                xml.skipCurrentElement();
            } else if (name == QLatin1String("title") || name == QLatin1String("desc")
                       || name == QLatin1String("metadata")) {
                // These describe the picture and draw nothing, so they are passed over without a
                // report.
                xml.skipCurrentElement();
            } else if (name == QLatin1String("g") || name == QLatin1String("defs")) {
                // The attributes belong to the start tag and are gone once the reader moves on, so
                // the style is worked out before the children are read.
                const Style style = styled(xml, parent);
                // Once inside defs, everything deeper counts as inside too: shapes there are read
                // but not drawn.
                readChildren(xml, style, inDefs || name == QLatin1String("defs"));
            } else if (name == QLatin1String("linearGradient") || name == QLatin1String("radialGradient")) {
                // Gradients are collected wherever they stand, not only inside defs.
                readGradient(xml, name == QLatin1String("radialGradient"));
            } else if (name == QLatin1String("path") || name == QLatin1String("rect")
                       || name == QLatin1String("circle") || name == QLatin1String("ellipse")
                       || name == QLatin1String("line") || name == QLatin1String("polyline")
                       || name == QLatin1String("polygon")) {
                readShape(xml, name, parent, inDefs);
            } else {
                skip(name);
                xml.skipCurrentElement();
            }
        }
    }

    // The element's style: its parent's, changed by its presentation
    // attributes and its style attribute (which wins).  Geometry attributes
    // are left in `geometry`; anything else is reported.
    Style styled(QXmlStreamReader& xml, const Style& parent, QHash<QString, QString>* geometry = nullptr,
                 const QStringList& geometryNames = {})
    {
        // A copy, so changes made for this element reach its children but not its siblings.
        Style s = parent;
        const QString element = xml.name().toString();
        QList<std::pair<QString, QString>> properties;
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            const QString n = a.name().toString();
            if (ignorable(a))
                continue;
            if (!a.namespaceUri().isEmpty()) {
                skip(element + QLatin1Char('@') + a.qualifiedName().toString());
            } else if (geometry && geometryNames.contains(n)) {
                geometry->insert(n, a.value().toString());
            } else if (n == QLatin1String("transform")) {
                // The element's own transform acts first, then its parent's. If the text cannot be
                // read, the parent's transform stays as it was copied.
                const auto t = parseTransform(a.value());
                if (t)
                    s.transform = *t * parent.transform;
                else
                    skip(QStringLiteral("%1@transform=%2").arg(element, a.value()));
            } else if (n == QLatin1String("style")) {
                for (QStringView declaration : a.value().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                    const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
                    if (colon < 0) {
                        if (!declaration.trimmed().isEmpty())
                            skip(QStringLiteral("%1@style=%2").arg(element, declaration.trimmed()));
                        continue;
                    }
                    // Declarations from the style attribute go to the end of the list and plain
                    // attributes to the front. The list is applied in order, so fill="red" with
                    // style="fill:blue" ends up blue, whichever attribute is written first.
                    properties << std::pair(declaration.first(colon).trimmed().toString(),
                                            declaration.sliced(colon + 1).trimmed().toString());
                }
            } else {
                properties.prepend(std::pair(n, a.value().toString()));
            }
        }
        // The colour first: currentColor in the same element means it.
        for (const auto& [n, v] : properties)
            if (n == QLatin1String("color"))
                applyProperty(s, element, n, v);
        // The second pass leaves out the colour, which is already in place for any currentColor
        // among the other properties.
        for (const auto& [n, v] : properties)
            if (n != QLatin1String("color"))
                applyProperty(s, element, n, v);
        return s;
    }

    // No result means the value could not be read, which differs from a Paint of kind None;
    // applyProperty() then keeps the inherited paint and reports the value.
    std::optional<Paint> parsePaint(const Style& s, QStringView v)
    {
        v = v.trimmed();
        Paint p;
        if (v == QLatin1String("none"))
            return p;
        if (v == QLatin1String("currentColor")) {
            p.kind = Paint::Color;
            // Fixed to a real colour here, so a child that inherits this paint keeps it even if it
            // sets another colour of its own.
            p.color = s.color;
            return p;
        }
        if (v.startsWith(QLatin1String("url(#"))) {
            const qsizetype close = v.indexOf(QLatin1Char(')'));
            if (close < 0)
                return std::nullopt;
            p.kind = Paint::Gradient;
            // The id starts after the five characters of "url(#". In "url(#a)" the bracket is at
            // index 6, so one character is taken.
            p.gradientId = v.sliced(5, close - 5).trimmed().toString();
            const QStringView rest = v.sliced(close + 1).trimmed();
            if (!rest.isEmpty()) {
                // "none" becomes an invalid colour, which brushOf() tells apart from having no
                // fallback at all.
                const auto c = rest == QLatin1String("none") ? std::optional<QColor>(QColor())
                                                              : parseColor(rest);
                if (!c)
                    return std::nullopt;
                p.fallback = c;
            }
            return p;
        }
        const auto c = parseColor(v);
        if (!c)
            return std::nullopt;
        p.kind = Paint::Color;
        p.color = *c;
        return p;
    }

    // Applies one property to the style. An unknown property is reported by name alone, a known
    // one with a value that cannot be used is reported together with that value.
    void applyProperty(Style& s, const QString& element, const QString& n, const QString& v)
    {
        // Writes to the target only after every check has passed, so a refused value leaves the
        // inherited one in place.
        auto number = [&](qreal& target, bool nonNegative) {
            const auto x = parseLength(v);
            if (!x || (nonNegative && *x < 0))
                return false;
            target = *x;
            return true;
        };
        auto fraction = [&](qreal& target) {
            const auto x = parseLength(v);
            if (!x)
                return false;
            // Clamped instead of refused, so 1.5 counts as 1. A percentage does not get here,
            // since parseLength() rejects the sign.
            target = qBound<qreal>(0, *x, 1);
            return true;
        };
        bool ok = true;
        if (n == QLatin1String("fill") || n == QLatin1String("stroke")) {
            const auto p = parsePaint(s, v);
            if (p)
                (n == QLatin1String("fill") ? s.fill : s.stroke) = *p;
            ok = p.has_value();
        } else if (n == QLatin1String("color")) {
            const auto c = parseColor(v);
            if (c)
                s.color = *c;
            ok = c.has_value();
        } else if (n == QLatin1String("fill-opacity")) {
            ok = fraction(s.fillOpacity);
        } else if (n == QLatin1String("stroke-opacity")) {
            ok = fraction(s.strokeOpacity);
        } else if (n == QLatin1String("opacity")) {
            qreal o = 1;
            ok = fraction(o);
            // Multiplied into what the groups above have given: a shape at 0.5 in a group at 0.5
            // is drawn at 0.25. An unreadable value leaves o at 1 and changes nothing.
            s.opacity *= o;
        } else if (n == QLatin1String("fill-rule")) {
            ok = v == QLatin1String("nonzero") || v == QLatin1String("evenodd");
            s.fillRule = v == QLatin1String("evenodd") ? Qt::OddEvenFill : Qt::WindingFill;
        } else if (n == QLatin1String("stroke-width")) {
            ok = number(s.strokeWidth, true);
        } else if (n == QLatin1String("stroke-miterlimit")) {
            ok = number(s.miterLimit, true) && s.miterLimit >= 1;
        } else if (n == QLatin1String("stroke-dashoffset")) {
            ok = number(s.dashOffset, false);
        } else if (n == QLatin1String("stroke-linecap")) {
            if (v == QLatin1String("butt"))
                s.cap = Qt::FlatCap;
            else if (v == QLatin1String("round"))
                s.cap = Qt::RoundCap;
            else if (v == QLatin1String("square"))
                s.cap = Qt::SquareCap;
            else
                ok = false;
        } else if (n == QLatin1String("stroke-linejoin")) {
            if (v == QLatin1String("miter"))
                s.join = Qt::SvgMiterJoin;
            else if (v == QLatin1String("round"))
                s.join = Qt::RoundJoin;
            else if (v == QLatin1String("bevel"))
                s.join = Qt::BevelJoin;
            else
                ok = false;
        } else if (n == QLatin1String("stroke-dasharray")) {
            // An explicit "none" is needed to end a dash pattern inherited from a group.
            if (v.trimmed() == QLatin1String("none")) {
                s.dashes.clear();
            } else {
                const auto d = parseNumberList(v);
                // One negative length refuses the whole list, and the pattern inherited so far
                // stays.
                ok = d && !d->isEmpty() && std::all_of(d->begin(), d->end(), [](qreal x) { return x >= 0; });
                if (ok)
                    s.dashes = *d;
            }
        } else if (n == QLatin1String("display")) {
            if (v == QLatin1String("none"))
                s.hidden = true;
            else if (v != QLatin1String("inline") && v != QLatin1String("block"))
                ok = false;
        } else {
            skip(element + QLatin1Char('@') + n);
            return;
        }
        if (!ok)
            skip(QStringLiteral("%1@%2=%3").arg(element, n, v));
    }

    void readShape(QXmlStreamReader& xml, const QString& name, const Style& parent, bool inDefs)
    {
        // Tells styled() which attributes are geometry for each element. An attribute outside its
        // element's list, such as r on a rect, is treated as a property and so ends up among the
        // skipped items.
        static const QHash<QString, QStringList> geometryOf = {
            {QStringLiteral("path"), {QStringLiteral("d")}},
            {QStringLiteral("rect"),
             {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("width"), QStringLiteral("height"),
              QStringLiteral("rx"), QStringLiteral("ry")}},
            {QStringLiteral("circle"), {QStringLiteral("cx"), QStringLiteral("cy"), QStringLiteral("r")}},
            {QStringLiteral("ellipse"),
             {QStringLiteral("cx"), QStringLiteral("cy"), QStringLiteral("rx"), QStringLiteral("ry")}},
            {QStringLiteral("line"), {QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"), QStringLiteral("y2")}},
            {QStringLiteral("polyline"), {QStringLiteral("points")}},
            {QStringLiteral("polygon"), {QStringLiteral("points")}},
        };
        QHash<QString, QString> g;
        const Style style = styled(xml, parent, &g, geometryOf.value(name));
        // A shape has no children that draw; any there are not understood.
        readChildren(xml, style, true);
        // Checked only after the element has been read to its end, so the reader stays in step and
        // its unknown attributes are still reported.
        if (inDefs || style.hidden)
            return;

        bool ok = true;
        // A missing attribute gives the fallback and is no error. One that cannot be read also
        // clears ok, and the basic shapes are then left out instead of being drawn with a guessed
        // size.
        auto length = [&](const QString& key, qreal fallback = 0) {
            if (!g.contains(key))
                return fallback;
            const auto v = parseLength(g.value(key));
            if (!v) {
                skip(QStringLiteral("%1@%2=%3").arg(name, key, g.value(key)));
                ok = false;
                return fallback;
            }
            return *v;
        };
        QPainterPath path;
        if (name == QLatin1String("path")) {
            bool complete = true;
            path = parsePathData(g.value(QStringLiteral("d")), complete);
            // A faulty path is reported but still drawn up to the fault, as parsePathData()
            // returns the part it could read.
            if (!complete)
                skip(QStringLiteral("path@d=%1").arg(g.value(QStringLiteral("d"))));
        } else if (name == QLatin1String("rect")) {
            const QRectF r(length(QStringLiteral("x")), length(QStringLiteral("y")), length(QStringLiteral("width")),
                           length(QStringLiteral("height")));
            // -1 marks a radius that is not given, which then takes the other's value. With rx = 4
            // alone on a rect of 20 by 6, both start as 4 and ry is cut to 3, half the height.
            // With neither given, both end at 0 and the corners are square.
            qreal rx = length(QStringLiteral("rx"), -1), ry = length(QStringLiteral("ry"), -1);
            if (rx < 0)
                rx = ry;
            if (ry < 0)
                ry = rx;
            rx = qBound<qreal>(0, rx, r.width() / 2);
            ry = qBound<qreal>(0, ry, r.height() / 2);
            if (!ok || r.width() <= 0 || r.height() <= 0)
                return;
            if (rx > 0 && ry > 0)
                path.addRoundedRect(r, rx, ry);
            else
                path.addRect(r);
        } else if (name == QLatin1String("circle") || name == QLatin1String("ellipse")) {
            const bool circle = name == QLatin1String("circle");
            const QPointF c(length(QStringLiteral("cx")), length(QStringLiteral("cy")));
            const qreal rx = length(circle ? QStringLiteral("r") : QStringLiteral("rx"));
            const qreal ry = circle ? rx : length(QStringLiteral("ry"));
            // A radius of zero or less draws nothing and is not reported.
            if (!ok || rx <= 0 || ry <= 0)
                return;
            path.addEllipse(c, rx, ry);
        } else if (name == QLatin1String("line")) {
            path.moveTo(length(QStringLiteral("x1")), length(QStringLiteral("y1")));
            path.lineTo(length(QStringLiteral("x2")), length(QStringLiteral("y2")));
            if (!ok)
                return;
        } else {
            const auto points = parsePoints(g.value(QStringLiteral("points")));
            if (!points) {
                skip(QStringLiteral("%1@points=%2").arg(name, g.value(QStringLiteral("points"))));
                return;
            }
            // addPolygon() leaves the outline open, as a polyline needs. A polygon is closed
            // afterwards, so its stroke also covers the last side and joins at the first corner.
            path.addPolygon(*points);
            if (name == QLatin1String("polygon") && !points->isEmpty())
                path.closeSubpath();
        }
        // In Qt the fill rule belongs to the path, not to the brush.
        path.setFillRule(style.fillRule);

        VectorGlyph::Shape shape;
        shape.path = path;
        shape.transform = style.transform;
        shape.opacity = style.opacity;
        // A line has no inside to fill.
        pending_ << PendingShape{out_.shapes_.size(), name == QLatin1String("line") ? Paint() : style.fill,
                                 style.stroke, style};
        // Must follow the entry in pending_, which took the list's size before this append as the
        // index of the shape.
        out_.shapes_ << shape;
    }

    void readGradient(QXmlStreamReader& xml, bool radial)
    {
        GradientDef def;
        def.radial = radial;
        const QString element = xml.name().toString();
        // Only the coordinates of its own kind are accepted, so an r on a linear gradient is
        // reported instead of stored.
        static const QStringList linearNames = {QStringLiteral("x1"), QStringLiteral("y1"), QStringLiteral("x2"),
                                                QStringLiteral("y2")};
        static const QStringList radialNames = {QStringLiteral("cx"), QStringLiteral("cy"), QStringLiteral("r"),
                                                QStringLiteral("fx"), QStringLiteral("fy")};
        static const QStringList commonNames = {QStringLiteral("gradientUnits"), QStringLiteral("gradientTransform"),
                                                QStringLiteral("spreadMethod")};
        QString id;
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            const QString n = a.name().toString();
            if (n == QLatin1String("id"))
                id = a.value().toString();
            else if (n == QLatin1String("href") && (a.namespaceUri().isEmpty() || a.namespaceUri() == kXlinkNamespace)
                     && a.value().startsWith(QLatin1Char('#')))
                def.href = a.value().sliced(1).toString();
            else if (a.namespaceUri().isEmpty() && (commonNames.contains(n) || (radial ? radialNames : linearNames).contains(n)))
                def.attributes.insert(n, a.value().toString());
            else if (!ignorable(a))
                skip(element + QLatin1Char('@') + a.qualifiedName().toString());
        }
        while (xml.readNextStartElement()) {
            if (xml.name() != QLatin1String("stop") || !inSvgNamespace(xml)) {
                skip(element + QLatin1Char('/') + xml.qualifiedName().toString());
                xml.skipCurrentElement();
                continue;
            }
            readStop(xml, def.stops);
        }
        // Without an id nothing can refer to the gradient, so it is dropped. If an id occurs
        // twice, the later gradient replaces the earlier one.
        if (!id.isEmpty())
            gradients_.insert(id, def);
    }

    void readStop(QXmlStreamReader& xml, QGradientStops& stops)
    {
        qreal offset = 0;
        QColor color = Qt::black;
        qreal opacity = 1;
        auto apply = [&](QStringView n, QStringView v) {
            bool ok = true;
            if (n == QLatin1String("offset")) {
                // Offsets may be fractions or percentages: "50%" and "0.5" give the same position.
                const auto o = parseCoordinate(v, 1);
                ok = o.has_value();
                offset = o ? qBound<qreal>(0, *o, 1) : 0;
            } else if (n == QLatin1String("stop-color")) {
                const auto c = parseColor(v);
                ok = c.has_value();
                if (c)
                    color = *c;
            } else if (n == QLatin1String("stop-opacity")) {
                const auto o = parseLength(v);
                ok = o.has_value();
                opacity = o ? qBound<qreal>(0, *o, 1) : 1;
            } else {
                skip(QStringLiteral("stop@") + n.toString());
                return;
            }
            if (!ok)
                skip(QStringLiteral("stop@%1=%2").arg(n, v));
        };
        for (const QXmlStreamAttribute& a : xml.attributes()) {
            if (ignorable(a))
                continue;
            if (a.name() == QLatin1String("style")) {
                for (QStringView declaration : a.value().split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                    const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
                    if (colon >= 0)
                        apply(declaration.first(colon).trimmed(), declaration.sliced(colon + 1).trimmed());
                }
            } else {
                apply(a.name(), a.value());
            }
        }
        // A stop has no content of interest, but the reader must still reach its end tag for the
        // loop in readGradient().
        xml.skipCurrentElement();
        // Offsets never go back.
        if (!stops.isEmpty())
            offset = qMax(offset, stops.last().first);
        // The stop's opacity multiplies any alpha the colour already has.
        color.setAlphaF(color.alphaF() * opacity);
        // An offset smaller than the one before has been raised to it by now: 0.6 followed by 0.4
        // becomes 0.6 twice, which makes a hard edge.
        stops << QGradientStop(offset, color);
    }

    // An attribute of a gradient, or of the gradients it names in turn.
    QString gradientAttribute(const GradientDef& def, const QString& name, int depth = 0) const
    {
        // The gradient's own value wins, and only a missing one is looked for in the gradient that
        // href names.
        if (def.attributes.contains(name))
            return def.attributes.value(name);
        // The depth limit ends the search when gradients name each other in a circle.
        if (depth < 8 && gradients_.contains(def.href))
            return gradientAttribute(gradients_.value(def.href), name, depth + 1);
        return {};
    }
    QGradientStops gradientStops(const GradientDef& def, int depth = 0) const
    {
        // Stops are not merged: the first gradient along the chain that has any of its own
        // supplies them all.
        if (def.stops.isEmpty() && depth < 8 && gradients_.contains(def.href))
            return gradientStops(gradients_.value(def.href), depth + 1);
        return def.stops;
    }

    std::optional<QBrush> gradientBrush(const QString& id)
    {
        // No result means that the id is unknown, and brushOf() then turns to the fallback. A
        // gradient that exists but has no stops returns an empty brush instead, and the fallback
        // is not used.
        if (!gradients_.contains(id))
            return std::nullopt;
        const GradientDef& def = gradients_[id];
        const QString units = gradientAttribute(def, QStringLiteral("gradientUnits"));
        // Box units are the default, and they also apply when the value is unknown and reported
        // below.
        const bool boxUnits = units != QLatin1String("userSpaceOnUse");
        if (!units.isEmpty() && units != QLatin1String("userSpaceOnUse") && units != QLatin1String("objectBoundingBox"))
            skip(QStringLiteral("gradientUnits=") + units);
        // Defaults and percentages: of the object's box, or of the view box.
        const QRectF whole = boxUnits ? QRectF(0, 0, 1, 1) : out_.viewBox_;
        // The length that percentages of a radius refer to. For the unit box it is 1, so the
        // default radius is 0.5; for a view box of 30 by 40 it is 50 / 1.414, about 35.4.
        const qreal diagonal = std::hypot(whole.width(), whole.height()) / std::sqrt(2.0);
        auto coord = [&](const QString& name, qreal fallback, qreal extent) {
            const QString v = gradientAttribute(def, name);
            if (v.isEmpty())
                return fallback;
            const auto c = parseCoordinate(v, extent);
            if (!c) {
                skip(QStringLiteral("%1=%2").arg(name, v));
                return fallback;
            }
            return *c;
        };
        QGradient gradient;
        if (def.radial) {
            const qreal cx = coord(QStringLiteral("cx"), whole.width() / 2, whole.width());
            const qreal cy = coord(QStringLiteral("cy"), whole.height() / 2, whole.height());
            const qreal r = coord(QStringLiteral("r"), diagonal / 2, diagonal);
            // The focus falls back to the centre as worked out above, not to the middle of the
            // box, so moving cx alone moves the focus with it.
            const qreal fx = coord(QStringLiteral("fx"), cx, whole.width());
            const qreal fy = coord(QStringLiteral("fy"), cy, whole.height());
            gradient = QRadialGradient(QPointF(cx, cy), r, QPointF(fx, fy));
        } else {
            // With no coordinates given, the gradient runs level from the left edge to the right
            // edge.
            gradient = QLinearGradient(coord(QStringLiteral("x1"), 0, whole.width()),
                                       coord(QStringLiteral("y1"), 0, whole.height()),
                                       coord(QStringLiteral("x2"), whole.width(), whole.width()),
                                       coord(QStringLiteral("y2"), 0, whole.height()));
        }
        // In this mode Qt stretches coordinates from 0 to 1 over the box of whatever is painted,
        // so one gradient fits shapes of different sizes.
        if (boxUnits)
            gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        // Between stops of different opacities, colour and opacity are
        // interpolated each on its own (not premultiplied), as Qt's SVG
        // renderer does.
        gradient.setInterpolationMode(QGradient::ComponentInterpolation);
        const QString spread = gradientAttribute(def, QStringLiteral("spreadMethod"));
        if (spread == QLatin1String("reflect"))
            gradient.setSpread(QGradient::ReflectSpread);
        else if (spread == QLatin1String("repeat"))
            gradient.setSpread(QGradient::RepeatSpread);
        else if (!spread.isEmpty() && spread != QLatin1String("pad"))
            skip(QStringLiteral("spreadMethod=") + spread);
        const QGradientStops stops = gradientStops(def);
        if (stops.isEmpty())
            return QBrush(Qt::NoBrush);   // a gradient without stops paints nothing
        if (stops.size() == 1)
            return QBrush(stops.first().second);
        gradient.setStops(stops);
        QBrush brush(gradient);
        // QGradient has no transform of its own, so this one is set on the brush. brushOf() has to
        // carry it over when it builds a new brush.
        const QString transform = gradientAttribute(def, QStringLiteral("gradientTransform"));
        if (!transform.isEmpty()) {
            const auto t = parseTransform(transform);
            if (t)
                brush.setTransform(*t);
            else
                skip(QStringLiteral("gradientTransform=") + transform);
        }
        return brush;
    }

    QBrush brushOf(const Paint& p, qreal opacity)
    {
        if (p.kind == Paint::None)
            return Qt::NoBrush;
        if (p.kind == Paint::Color) {
            QColor c = p.color;
            // The property's opacity multiplies the alpha of the colour. The opacity of the
            // element and its groups is kept apart in the shape and applied in render().
            c.setAlphaF(c.alphaF() * opacity);
            return c;
        }
        auto brush = gradientBrush(p.gradientId);
        if (!brush) {
            if (p.fallback && p.fallback->isValid()) {
                QColor c = *p.fallback;
                c.setAlphaF(c.alphaF() * opacity);
                return c;
            }
            // Reported only if the document names no fallback at all; a written "none" is a
            // deliberate choice to paint nothing.
            if (!p.fallback)
                skip(QStringLiteral("url(#%1)").arg(p.gradientId));
            return Qt::NoBrush;
        }
        if (opacity < 1 && brush->gradient()) {
            // The paint's opacity scales every stop's alpha.
            QGradient g = *brush->gradient();
            QGradientStops stops = g.stops();
            for (auto& [offset, color] : stops)
                color.setAlphaF(color.alphaF() * opacity);
            g.setStops(stops);
            QBrush faded(g);
            // A brush made from a gradient alone starts without a transform, so leaving this out
            // would lose the gradientTransform.
            faded.setTransform(brush->transform());
            return faded;
        }
        return *brush;
    }

    // Gradients may be defined after the shapes that use them.
    void resolvePaints()
    {
        for (const PendingShape& p : pending_) {
            VectorGlyph::Shape& shape = out_.shapes_[p.index];
            shape.fill = brushOf(p.fill, p.style.fillOpacity);
            const QBrush strokeBrush = brushOf(p.stroke, p.style.strokeOpacity);
            // A stroke of zero width must draw nothing, but a QPen of width 0 would draw a
            // hairline. Leaving here also makes sure that the divisions by the width below never
            // divide by zero.
            if (strokeBrush.style() == Qt::NoBrush || p.style.strokeWidth <= 0) {
                shape.stroke = Qt::NoPen;
                continue;
            }
            QPen pen(strokeBrush, p.style.strokeWidth, Qt::SolidLine, p.style.cap, p.style.join);
            // Qt's SVG miter join takes the limit as SVG gives it: the miter's
            // length over the stroke's width, beyond which the joint is bevelled.
            pen.setMiterLimit(p.style.miterLimit);
            qreal total = 0;
            for (qreal d : p.style.dashes)
                total += d;
            // A list made only of zeros counts as no dashes, and the line stays solid.
            if (total > 0) {
                // Qt's dashes are in pen widths, and an odd list is said twice.
                QList<qreal> pattern;
                // Qt wants dashes and gaps in pairs. The list 5 3 2 becomes 5 3 2 5 3 2, so dashes
                // and gaps swap roles in the second round. With a stroke width of 2, a length of 5
                // is stored as 2.5.
                for (int twice = 0; twice < (p.style.dashes.size() % 2 ? 2 : 1); ++twice)
                    for (qreal d : p.style.dashes)
                        pattern << d / p.style.strokeWidth;
                pen.setDashPattern(pattern);
                // The offset is measured in pen widths too, like the pattern.
                pen.setDashOffset(p.style.dashOffset / p.style.strokeWidth);
            }
            shape.stroke = pen;
        }
    }

    VectorGlyph& out_;
    // Filled while the document is read and looked up by id only afterwards, in resolvePaints().
    QHash<QString, GradientDef> gradients_;
    QList<PendingShape> pending_;
};

// Returns a glyph in every case; a failure shows in the glyph's own error and in its not being
// marked valid.
VectorGlyph VectorGlyph::fromData(const QByteArray& svg)
{
    VectorGlyph g;
    VectorGlyphReader(g).read(svg);
    return g;
}

VectorGlyph VectorGlyph::fromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        VectorGlyph g;
        // The path is put before the system's message, so the error tells which file could not be
        // opened.
        g.error_ = QStringLiteral("%1: %2").arg(path, file.errorString());
        return g;
    }
    return fromData(file.readAll());
}

void VectorGlyph::render(QPainter& painter, const QRectF& target) const
{
    if (!valid_ || viewBox_.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Each shape sets the world transform anew, so the caller's own transform is kept here and
    // combined in each time.
    const QTransform outer = painter.worldTransform();
    // The calls act on a point in reverse order: the view box's corner goes to the origin, the
    // size is fitted, then the result moves to the target. With a view box of 0,0,24,24 and a
    // target of 48 by 48 at 10,10, x = 12 lands on 12 * 2 + 10 = 34.
    QTransform place;
    place.translate(target.x(), target.y());
    // The two directions scale on their own, so a target of other proportions than the view box
    // stretches the picture.
    place.scale(target.width() / viewBox_.width(), target.height() / viewBox_.height());
    place.translate(-viewBox_.x(), -viewBox_.y());
    const qreal opacity = painter.opacity();
    for (const Shape& s : shapes_) {
        // A point passes from left to right: through the shape's transform into the view box, then
        // into the target, then through the caller's transform.
        painter.setWorldTransform(s.transform * place * outer);
        // setOpacity() replaces the value instead of multiplying it, so the caller's opacity,
        // saved before the loop, is included for each shape.
        painter.setOpacity(opacity * s.opacity);
        // The fill goes first, so the inner half of the stroke lies on top of it. Shapes are
        // painted in document order, later ones over earlier ones.
        if (s.fill.style() != Qt::NoBrush)
            painter.fillPath(s.path, s.fill);
        if (s.stroke.style() != Qt::NoPen)
            painter.strokePath(s.path, s.stroke);
    }
    painter.restore();
}

} // namespace ui
