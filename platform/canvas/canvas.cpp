// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/canvas/canvas.h"

#include <QPainter>
#include <QPen>
#include <QFontMetrics>
#include <QHash>

#include <cmath>
#include <cstdlib>

namespace ui {

// Turns ordered drawing calls into pixels on a QImage or into lines of text. The setters store
// pen, brush and font state in shared fields that the drawing methods read when called, so state
// has to be set before the drawing that uses it. On an image, shapes, text and pictures go through
// clipped(), which runs a callback on one long-lived painter for each clip rectangle, while lines
// normally go to rasterLine(), which ends that painter and writes the pixels itself. The recording
// canvas logs a call and then repeats it on a second canvas if it has one.
QFont makeFont(int pixelSize, bool bold, bool italic)
{
    QFont f(QStringLiteral("Liberation Sans"));
    // QFont refuses pixel sizes of zero or less, so the smallest size is 1.
    f.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    f.setBold(bold);
    f.setItalic(italic);
    // Unhinted outlines look the same whatever the host's font settings.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

int pointsToPixels(int points)
{
    // Rounded to nearest, halves away from zero, like a MulDiv(points, 96, 72).
    const int num = points * 96;
    // Adding half the divisor makes the truncating division round to nearest: 8 points give (768 +
    // 36) / 72 = 11. A negative value is negated first, since C++ truncates toward zero and (-768
    // + 36) / 72 would give -10 instead of -11.
    return num >= 0 ? (num + 36) / 72 : -((-num + 36) / 72);
}

void Canvas::SetBrushColor(const QColor& c)
{
    brushColor_ = c;
    brushStyle_ = BrushStyle::Solid;
}

void Canvas::SetBrushStyle(BrushStyle s)
{
    brushStyle_ = s;
    // The earlier colour is lost here: going back to Solid through this setter gives a white brush
    // until a colour is set again.
    if (s == BrushStyle::Clear)
        brushColor_ = clWhite;
}

void Canvas::SetPenColor(const QColor& c) { penColor_ = c; }
void Canvas::SetPenWidth(int w) { penWidth_ = w; }
void Canvas::SetFontSize(int points) { fontPixels_ = pointsToPixels(points); }
void Canvas::SetFontColor(const QColor& c) { fontColor_ = c; }
void Canvas::SetFontStyle(FontStyle s) { fontStyle_ = s; }
void Canvas::SetFontPixels(int pixelSize, FontStyle s)
{
    fontPixels_ = pixelSize;
    fontStyle_ = s;
}
void Canvas::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

// ---------------------------------------------------------------- ImageCanvas

namespace {
QRect toQRect(Rect r) { return QRect(r.Left, r.Top, r.width(), r.height()); }
}

// Cuts the clip to the image and indexes it by row, so that rasterLine() can test a pixel against
// the spans of its own row alone. The tables fit the size the image has now, and the image is not
// owned.
ImageCanvas::ImageCanvas(QImage* target, const QRegion& clip) : target_(target)
{
    const QRegion within = clip & target->rect();
    clipRects_ = QList<QRect>(within.begin(), within.end());
    // The extra entry marks the end of the last row, so row y can always end at entry y + 1. The
    // table is filled even for an empty clip, which is how clipped() tells "clipped to nothing"
    // from "no clip".
    clipRows_.assign(target->height() + 1, 0);
    for (int y = 0; y < target->height(); ++y) {
        clipRows_[y] = int(clipSpans_.size());
        // QRect's right() and bottom() are the last column and row inside it, hence the closed
        // comparisons and closed spans.
        for (const QRect& r : std::as_const(clipRects_))
            if (y >= r.top() && y <= r.bottom())
                clipSpans_.emplace_back(r.left(), r.right());
    }
    clipRows_[target->height()] = int(clipSpans_.size());
    clipOpenRows_.assign(target->height(), 0);
    // An open row has one span that reaches from the first column to the last, such as 0 to 99 in
    // an image 100 pixels wide. inClip() accepts its pixels without looking at spans.
    for (int y = 0; y < target->height(); ++y)
        clipOpenRows_[y] = clipRows_[y + 1] - clipRows_[y] == 1 && clipSpans_[clipRows_[y]].first == 0
                           && clipSpans_[clipRows_[y]].second == target->width() - 1;
}

// The painter has to end while the image still exists, so the image must outlive the canvas.
ImageCanvas::~ImageCanvas() { flush(); }

// The callback may run several times, or not at all when the clip is empty. It should therefore
// paint the same thing each time and leave changes to the canvas's own state to its caller.
template <class Draw> void ImageCanvas::clipped(Draw&& draw)
{
    QPainter& p = painter();
    if (clipRows_.empty()) {
        draw(p);
        return;
    }
    // A rectangle given in logical pixels is set on the device pixels its
    // corners round to: these very ones.
    const qreal dpr = target_->devicePixelRatio();
    for (const QRect& r : std::as_const(clipRects_)) {
        p.setClipRect(QRectF(r.x() / dpr, r.y() / dpr, r.width() / dpr, r.height() / dpr));
        draw(p);
    }
    // The painter stays open for later calls, which must not inherit the last rectangle.
    p.setClipping(false);
}

// Opens a painter on first use and again after endPainter(). A new painter starts with default
// settings, so callbacks set the pen, brush or font they depend on.
QPainter& ImageCanvas::painter()
{
    if (!painter_)
        painter_ = std::make_unique<QPainter>(target_);
    return *painter_;
}

void ImageCanvas::flush() { endPainter(); }

void ImageCanvas::endPainter()
{
    painter_.reset();
}

void ImageCanvas::FillRect(Rect r)
{
    // A rectangle with its edges swapped is dropped, not turned round: Left 10 and Right 5 give a
    // width of -5.
    if (brushStyle_ == BrushStyle::Clear || r.width() <= 0 || r.height() <= 0)
        return;
    clipped([&](QPainter& p) { p.fillRect(toQRect(r), brushColor_); });
}

void ImageCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    clipped([&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing, true);
        QPen pen(penColor_);
        pen.setWidthF(penWidth_);
        // A QPen of width 0 still draws a hairline, so no outline needs an explicit NoPen.
        p.setPen(penWidth_ > 0 ? pen : QPen(Qt::NoPen));
        p.setBrush(brushStyle_ == BrushStyle::Solid ? QBrush(brushColor_) : QBrush(Qt::NoBrush));
        // The box excludes its right column and bottom row; the outline is
        // drawn inside the box.
        const qreal half = penWidth_ / 2.0;
        // The stroke is centred on the path, so the path moves in by half the pen. A box from 0 to
        // 10 with a pen of 2 gives a path from 1 to 9, whose stroke reaches exactly 0 and 10.
        p.drawEllipse(QRectF(x1 + half, y1 + half, (x2 - x1) - 2 * half, (y2 - y1) - 2 * half));
        p.setRenderHint(QPainter::Antialiasing, false);
    });
}

namespace {
// Fonts and their metrics, made once per size and style: a drawing writes
// dozens of short texts.
const std::pair<QFont, QFontMetrics>& cachedFont(int pixels, FontStyle style)
{
    // Never destroyed: fonts must not outlive the application object's end.
    static auto* fonts = new QHash<int, std::pair<QFont, QFontMetrics>>;
    // Multiplying by 4 frees the two low bits for the style, so sizes and styles cannot collide:
    // 13 pixels in bold italic is 52 + 3 = 55.
    const int key = pixels * 4 + (style.bold ? 1 : 0) + (style.italic ? 2 : 0);
    auto found = fonts->constFind(key);
    if (found == fonts->constEnd()) {
        const QFont f = makeFont(pixels, style.bold, style.italic);
        found = fonts->insert(key, {f, QFontMetrics(f)});
    }
    // The reference points into the hash, where a later insert may move the entries. Use it before
    // asking for another font.
    return *found;
}
} // namespace

void ImageCanvas::TextOut(int x, int y, const QString& text)
{
    const auto& [f, fm] = cachedFont(fontPixels_, fontStyle_);
    const int advance = fm.horizontalAdvance(text);
    clipped([&](QPainter& p) {
        p.setFont(f);
        if (brushStyle_ == BrushStyle::Solid)
            p.fillRect(QRect(x, y, advance, fm.height()), brushColor_);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.setPen(fontColor_);
        // drawText() wants the baseline, while y is the top of the character cell; the ascent is
        // the distance between them.
        p.drawText(QPoint(x, y + fm.ascent()), text);
    });
    // Done once outside the callback, which may run many times or never. The pen ends at the right
    // of the text but still at its top, so a next TextOut there continues the line.
    penPos_ = QPoint(x + advance, y);
}

void ImageCanvas::CopyRect(Rect dest, const QImage& picture, Rect source)
{
    // Source coordinates are logical pixels of the picture.
    const qreal dpr = picture.devicePixelRatio();
    // drawImage() takes its source in the picture's real pixels. At a ratio of 2, the rectangle
    // 10,0,20,10 becomes 20 by 20 pixels starting at 20,0.
    const QRectF src(source.Left * dpr, source.Top * dpr, source.width() * dpr, source.height() * dpr);
    clipped([&](QPainter& p) {
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
        p.drawImage(QRectF(toQRect(dest)), picture, src);
    });
}

namespace {
// The picture with its transparent colour taken out, made once per picture
// and colour: a drawing copies dozens of pieces of the same picture.
QImage keyedPicture(const QImage& picture, const QColor& transparent)
{
    struct Entry {
        qint64 picture;
        QRgb key;
        QImage keyed;
    };
    static auto* cache = new QList<Entry>; // never destroyed, like the fonts
    // Alpha is cut off, so a pixel matches by its red, green and blue alone.
    const QRgb key = transparent.rgb() & 0xffffff;
    for (const Entry& e : *cache)
        if (e.picture == picture.cacheKey() && e.key == key)
            return e.keyed;
    // The comparison needs plain colour values; in a premultiplied format the colours of
    // translucent pixels are already scaled by their alpha.
    QImage keyed = picture.convertToFormat(QImage::Format_ARGB32);
    for (int row = 0; row < keyed.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(keyed.scanLine(row));
        for (int col = 0; col < keyed.width(); ++col)
            if ((line[col] & 0xffffff) == key)
                line[col] = 0;
    }
    // Premultiplied is the form Qt's raster painter blends fastest, and it can be made only after
    // the colour has been taken out.
    keyed = keyed.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    keyed.setDevicePixelRatio(picture.devicePixelRatio());
    // The oldest entry goes first, however often it was used. QImage shares its data by reference
    // count, so a copy already handed out survives the removal.
    if (cache->size() >= 16)
        cache->removeFirst();
    cache->append({picture.cacheKey(), key, keyed});
    return keyed;
}
} // namespace

void ImageCanvas::BrushCopy(Rect dest, const QImage& picture, Rect source, const QColor& transparent)
{
    const QImage keyed = keyedPicture(picture, transparent);
    const qreal dpr = keyed.devicePixelRatio();
    const QRectF src(source.Left * dpr, source.Top * dpr, source.width() * dpr, source.height() * dpr);
    clipped([&](QPainter& p) { p.drawImage(QRectF(toQRect(dest)), keyed, src); });
}

void ImageCanvas::LineTo(int x, int y)
{
    const QPoint to(x, y);
    // The painter is the fallback for image formats and scales that rasterLine() declines. Both
    // ways read the start from penPos_, so it moves only afterwards.
    if (!rasterLine(penPos_, to)) {
        clipped([&](QPainter& p) {
            QPen pen(penColor_);
            pen.setWidth(penWidth_);
            pen.setCapStyle(Qt::SquareCap);
            p.setPen(pen);
            p.drawLine(penPos_, to);
        });
    }
    penPos_ = to;
}

// True means the line is finished, even if none of it was visible. False is returned before
// anything is touched, so LineTo() can still draw the whole line.
bool ImageCanvas::rasterLine(QPoint from, QPoint to)
{
    const QImage::Format f = target_->format();
    // These formats hold a pixel as one 32-bit QRgb, and an opaque colour has the same bits in
    // each, so it can be stored unchanged.
    if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
        return false;
    const qreal dpr = target_->devicePixelRatio();
    if (dpr < 1)
        return false;
    // Pixels written behind an open painter's back would be overwritten by
    // what it still holds: finish it first.
    endPainter();

    const int w = target_->width();
    const int h = target_->height();
    // The pen's square, in device pixels: the pen's width times the scale,
    // rounded, so that at x1.40625 every line of a one-pixel pen is one
    // device pixel thick (drawn by the painter it would be one or two,
    // depending on where it falls).
    const int side = qMax(1, qRound(qMax(1, penWidth_) * dpr));
    // Centres the square on the point: a side of 3 covers -1 to 1. An even side has its extra
    // pixel to the right and below, so 4 covers -1 to 2.
    const int lo = -(side - 1) / 2;
    // Lines set here are opaque, whatever alpha the pen colour has.
    const QRgb colour = penColor_.rgb() | 0xff000000u;
    // bits() may detach a shared image and move its data, so the pointer is taken after the
    // painter has ended.
    uchar* bits = target_->bits();
    const qsizetype stride = target_->bytesPerLine();

    // Bresenham from end to end, both ends included; points off the picture
    // or outside the clip are left out.  Each end on the device pixel where
    // its logical pixel begins.
    auto device = [dpr](int v) { return int(std::floor(v * dpr + 1e-6)); };
    // Flooring, unlike truncation, keeps rounding in one direction left of zero too. At a scale of
    // 1.5, logical 3 starts in device pixel 4 and logical -1 in -2.
    const int xa = device(from.x()), ya = device(from.y());
    const int xb = device(to.x()), yb = device(to.y());

    // A line within one rectangle of the clip needs no test per pixel; one
    // that meets none of them draws nothing.
    const bool clipping = !clipRows_.empty();
    const QPoint corner(lo, lo);
    // The box holds every pixel the pen can touch. A line from 2,5 to 8,5 with a side of 3 gives
    // columns 1 to 9 and rows 4 to 6, before the cut to the image.
    const QRect box = QRect(QPoint(qMin(xa, xb), qMin(ya, yb)) + corner,
                            QPoint(qMax(xa, xb), qMax(ya, yb)) + corner + QPoint(side - 1, side - 1))
                      & QRect(0, 0, w, h);
    if (box.isEmpty())
        return true;
    bool test = false;
    if (clipping) {
        bool any = false;
        test = true;
        for (const QRect& r : std::as_const(clipRects_)) {
            if (r.contains(box)) {
                test = false;
                break;
            }
            any = any || r.intersects(box);
        }
        if (test && !any)
            return true;
    }
    const int* rows = clipRows_.data();
    const std::pair<int, int>* spans = clipSpans_.data();
    const char* open = clipOpenRows_.data();
    // Indexes the row tables directly, so callers must have checked that y lies within the image.
    const auto inClip = [rows, spans, open](int x, int y) {
        if (open[y])
            return true;
        for (int i = rows[y]; i < rows[y + 1]; ++i)
            if (x >= spans[i].first && x <= spans[i].second)
                return true;
        return false;
    };

    // Every point of the line, in order, to `plot`.
    const auto walk = [xa, ya, xb, yb](auto&& plot) {
        int x = xa, y = ya;
        const int dx = std::abs(xb - x), sx = x < xb ? 1 : -1;
        const int dy = -std::abs(yb - y), sy = y < yb ? 1 : -1;
        // err weighs the two directions against each other, and a step may move in both. From 0,0
        // to 3,1 it starts at 3 - 1 = 2 and visits 0,0, 1,0, 2,1 and 3,1. Equal ends plot one
        // point.
        int err = dx + dy;
        for (;;) {
            plot(x, y);
            if (x == xb && y == yb)
                return;
            const int e2 = 2 * err;
            if (e2 >= dy) {
                err += dy;
                x += sx;
            }
            if (e2 <= dx) {
                err += dx;
                y += sy;
            }
        }
    };
    if (side == 1) {
        // A thin line, one pixel a point (the main menu's background is
        // mostly such lines).
        QRgb* const pixels = reinterpret_cast<QRgb*>(bits);
        const qsizetype row = stride / qsizetype(sizeof(QRgb));
        walk([&](int x, int y) {
            // As unsigned, a negative coordinate becomes huge, so one comparison checks both
            // bounds. It must stay ahead of inClip(), which does not check y.
            if (unsigned(x) < unsigned(w) && unsigned(y) < unsigned(h) && (!test || inClip(x, y)))
                pixels[y * row + x] = colour;
        });
        return true;
    }
    // The pen's square at each point, row by row, cut to the picture and
    // to the clip.
    walk([&](int px, int py) {
        // A square wholly outside the image gets x0 above x1 or y0 above y1, and the loops then do
        // nothing.
        const int x0 = qMax(0, px + lo), x1 = qMin(w - 1, px + lo + side - 1);
        const int y0 = qMax(0, py + lo), y1 = qMin(h - 1, py + lo + side - 1);
        for (int yy = y0; yy <= y1; ++yy) {
            auto* line = reinterpret_cast<QRgb*>(bits + yy * stride);
            if (!test) {
                for (int xx = x0; xx <= x1; ++xx)
                    line[xx] = colour;
                continue;
            }
            for (int i = rows[yy]; i < rows[yy + 1]; ++i)
                for (int xx = qMax(x0, spans[i].first); xx <= qMin(x1, spans[i].second); ++xx)
                    line[xx] = colour;
        }
    });
    return true;
}

// ------------------------------------------------------------- RecordingCanvas

QString RecordingCanvas::colorName(const QColor& c)
{
    static const std::pair<const QColor*, const char*> names[] = {
        {&clBlack, "clBlack"}, {&clMaroon, "clMaroon"}, {&clGreen, "clGreen"},
        {&clOlive, "clOlive"}, {&clNavy, "clNavy"},     {&clPurple, "clPurple"},
        {&clTeal, "clTeal"},   {&clGray, "clGray"},     {&clSilver, "clSilver"},
        {&clRed, "clRed"},     {&clLime, "clLime"},     {&clYellow, "clYellow"},
        {&clBlue, "clBlue"},   {&clFuchsia, "clFuchsia"}, {&clAqua, "clAqua"},
        {&clWhite, "clWhite"}};
    // rgb() reports full alpha, so a translucent colour gets the palette name of its opaque twin.
    // Colours outside the palette are logged as #rrggbb.
    for (const auto& [colour, name] : names)
        if (colour->rgb() == c.rgb())
            return QString::fromLatin1(name);
    return c.name();
}

namespace {
QString rectText(Rect r) { return QStringLiteral("%1,%2,%3,%4").arg(r.Left).arg(r.Top).arg(r.Right).arg(r.Bottom); }
QString styleText(FontStyle s)
{
    QStringList parts;
    if (s.bold) parts << QStringLiteral("bold");
    if (s.italic) parts << QStringLiteral("italic");
    return parts.isEmpty() ? QStringLiteral("regular") : parts.join(QLatin1Char('+'));
}
}

// The setters store the state through the base class first, so the getters answer properly even
// with no canvas to forward to.
void RecordingCanvas::SetBrushColor(const QColor& c)
{
    Canvas::SetBrushColor(c);
    log(QStringLiteral("Brush.Color=") + colorName(c));
    if (forward_) forward_->SetBrushColor(c);
}
// The base class writes its fields directly, so the change to white that comes with Clear adds no
// colour line to the log.
void RecordingCanvas::SetBrushStyle(BrushStyle s)
{
    Canvas::SetBrushStyle(s);
    log(s == BrushStyle::Solid ? QStringLiteral("Brush.Style=bsSolid") : QStringLiteral("Brush.Style=bsClear"));
    if (forward_) forward_->SetBrushStyle(s);
}
void RecordingCanvas::SetPenColor(const QColor& c)
{
    Canvas::SetPenColor(c);
    log(QStringLiteral("Pen.Color=") + colorName(c));
    if (forward_) forward_->SetPenColor(c);
}
void RecordingCanvas::SetPenWidth(int w)
{
    Canvas::SetPenWidth(w);
    log(QStringLiteral("Pen.Width=%1").arg(w));
    if (forward_) forward_->SetPenWidth(w);
}
void RecordingCanvas::SetFontSize(int points)
{
    Canvas::SetFontSize(points);
    log(QStringLiteral("Font.Size=%1").arg(points));
    if (forward_) forward_->SetFontSize(points);
}
void RecordingCanvas::SetFontColor(const QColor& c)
{
    Canvas::SetFontColor(c);
    log(QStringLiteral("Font.Color=") + colorName(c));
    if (forward_) forward_->SetFontColor(c);
}
void RecordingCanvas::SetFontStyle(FontStyle s)
{
    Canvas::SetFontStyle(s);
    log(QStringLiteral("Font.Style=") + styleText(s));
    if (forward_) forward_->SetFontStyle(s);
}
void RecordingCanvas::SetFontPixels(int pixelSize, FontStyle s)
{
    Canvas::SetFontPixels(pixelSize, s);
    log(QStringLiteral("Font=%1px,%2").arg(pixelSize).arg(styleText(s)));
    if (forward_) forward_->SetFontPixels(pixelSize, s);
}
void RecordingCanvas::FillRect(Rect r)
{
    log(QStringLiteral("FillRect(%1)").arg(rectText(r)));
    if (forward_) forward_->FillRect(r);
}
void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2)
{
    log(QStringLiteral("Ellipse(%1,%2,%3,%4)").arg(x1).arg(y1).arg(x2).arg(y2));
    if (forward_) forward_->Ellipse(x1, y1, x2, y2);
}
void RecordingCanvas::TextOut(int x, int y, const QString& text)
{
    // The text is put in last, so a percent sign and digit inside it are not taken for a place
    // marker.
    log(QStringLiteral("TextOut(%1,%2,%3)").arg(x).arg(y).arg(text));
    if (forward_) forward_->TextOut(x, y, text);
}
void RecordingCanvas::CopyRect(Rect dest, const QImage& picture, Rect source)
{
    log(QStringLiteral("CopyRect(%1<-%2)").arg(rectText(dest), rectText(source)));
    if (forward_) forward_->CopyRect(dest, picture, source);
}
void RecordingCanvas::BrushCopy(Rect dest, const QImage& picture, Rect source, const QColor& transparent)
{
    log(QStringLiteral("BrushCopy(%1<-%2,%3)").arg(rectText(dest), rectText(source), colorName(transparent)));
    if (forward_) forward_->BrushCopy(dest, picture, source, transparent);
}
void RecordingCanvas::MoveTo(int x, int y)
{
    Canvas::MoveTo(x, y);
    log(QStringLiteral("MoveTo(%1,%2)").arg(x).arg(y));
    if (forward_) forward_->MoveTo(x, y);
}
void RecordingCanvas::LineTo(int x, int y)
{
    // The base class has no LineTo() body to move the pen, so it is moved here.
    penPos_ = QPoint(x, y);
    log(QStringLiteral("LineTo(%1,%2)").arg(x).arg(y));
    if (forward_) forward_->LineTo(x, y);
}
void RecordingCanvas::Refresh()
{
    log(QStringLiteral("Refresh"));
    if (forward_) forward_->Refresh();
}

// Keeps the recorded order and lists a call once, even if several names fit. Names are plain
// prefixes: "Brush" finds both "Brush.Color=" lines and "BrushCopy(" lines.
QStringList RecordingCanvas::callsNamed(const QStringList& names) const
{
    QStringList out;
    for (const QString& c : calls_)
        for (const QString& n : names)
            if (c.startsWith(n)) {
                out << c;
                break;
            }
    return out;
}

} // namespace ui
