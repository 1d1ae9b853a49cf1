// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing surface with the state rules the windows rely on:
//  - setting a brush colour makes the brush solid;
//  - choosing the clear brush style makes the brush colour white;
//  - rectangles are (left, top, right, bottom) with the right column and the
//    bottom row excluded;
//  - TextOut fills the character cells with the brush colour while the brush
//    is solid, then draws the glyphs in the font colour;
//  - BrushCopy copies a bitmap rectangle, leaving one colour transparent;
//  - MoveTo/LineTo draw from the pen position and leave the pen at the end.
// The drawings of the program are ordered calls on this interface, so tests
// can record them (RecordingCanvas) or paint them on an image (ImageCanvas).
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRegion>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace ui {

// The standard 16-colour palette, as used by the windows.
inline const QColor clBlack(0, 0, 0);
inline const QColor clMaroon(128, 0, 0);
inline const QColor clGreen(0, 128, 0);
inline const QColor clOlive(128, 128, 0);
inline const QColor clNavy(0, 0, 128);
inline const QColor clPurple(128, 0, 128);
inline const QColor clTeal(0, 128, 128);
inline const QColor clGray(128, 128, 128);
inline const QColor clSilver(192, 192, 192);
inline const QColor clRed(255, 0, 0);
inline const QColor clLime(0, 255, 0);
inline const QColor clYellow(255, 255, 0);
inline const QColor clBlue(0, 0, 255);
inline const QColor clFuchsia(255, 0, 255);
inline const QColor clAqua(0, 255, 255);
inline const QColor clWhite(255, 255, 255);

struct Rect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int width() const { return Right - Left; }
    int height() const { return Bottom - Top; }
    bool operator==(const Rect&) const = default;
};

enum class BrushStyle { Solid, Clear };

struct FontStyle {
    bool bold = false;
    bool italic = false;
    bool operator==(const FontStyle&) const = default;
};

// The fonts the windows name are replaced by the embedded Liberation Sans
// (metric-compatible with Arial); sizes are character heights in pixels.
QFont makeFont(int pixelSize, bool bold = false, bool italic = false);
// Points to pixels at 96 dots per inch, rounded as the platform does
// (8 points are 11 pixels, 10 points 13 pixels).
int pointsToPixels(int points);

class Canvas {
public:
    virtual ~Canvas() = default;

    // Pen, brush and font state.  Setters are virtual so a recording canvas
    // can log them in order with the drawing calls.
    virtual void SetBrushColor(const QColor& c);
    virtual void SetBrushStyle(BrushStyle s);
    virtual void SetPenColor(const QColor& c);
    virtual void SetPenWidth(int w);
    virtual void SetFontSize(int points);
    virtual void SetFontColor(const QColor& c);
    virtual void SetFontStyle(FontStyle s);
    // The font's face and pixel height at once (a window's own font).
    virtual void SetFontPixels(int pixelSize, FontStyle s);

    QColor BrushColor() const { return brushColor_; }
    BrushStyle BrushStyleValue() const { return brushStyle_; }
    QColor PenColor() const { return penColor_; }
    int PenWidth() const { return penWidth_; }
    int FontPixelSize() const { return fontPixels_; }
    QColor FontColor() const { return fontColor_; }
    FontStyle FontStyleValue() const { return fontStyle_; }
    QPoint PenPos() const { return penPos_; }
    QFont Font() const { return makeFont(fontPixels_, fontStyle_.bold, fontStyle_.italic); }

    virtual void FillRect(Rect r) = 0;
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void TextOut(int x, int y, const QString& text) = 0;
    // Opaque copy of source (in the picture) to dest, scaled if sizes differ.
    virtual void CopyRect(Rect dest, const QImage& picture, Rect source) = 0;
    // Copy with the pixels of `transparent` left out.
    virtual void BrushCopy(Rect dest, const QImage& picture, Rect source, const QColor& transparent) = 0;
    virtual void MoveTo(int x, int y);
    virtual void LineTo(int x, int y) = 0;
    // Releases the pen, brush and font after a drawing; the state is kept.
    virtual void Refresh() {}

protected:
    QColor brushColor_ = clWhite;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    QColor penColor_ = clBlack;
    int penWidth_ = 1;
    int fontPixels_ = 13;
    QColor fontColor_ = clBlack;
    FontStyle fontStyle_;
    QPoint penPos_;
};

// Paints on a QImage (which may have a device pixel ratio above 1: the
// coordinates stay logical and the result is crisp).
class ImageCanvas : public Canvas {
public:
    explicit ImageCanvas(QImage* target) : target_(target) {}
    // Draws only within `clip`, given in the image's device pixels: the part
    // of a window's surface being painted.  Each pixel within it comes out
    // as drawn on the whole image.
    ImageCanvas(QImage* target, const QRegion& clip);
    ~ImageCanvas() override;
    void FillRect(Rect r) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const QString& text) override;
    void CopyRect(Rect dest, const QImage& picture, Rect source) override;
    void BrushCopy(Rect dest, const QImage& picture, Rect source, const QColor& transparent) override;
    void LineTo(int x, int y) override;
    // Ends the painting so the image can be read, resized or replaced.
    void Refresh() override { flush(); }
    void flush();

    QImage* target() const { return target_; }

private:
    // One painter stays open across calls: a drawing of thousands of segments
    // would otherwise pay for a painter per segment.
    QPainter& painter();
    // Lines are set straight into the image's pixels with a square pen of the
    // pen's width: a background of thousands of segments then costs a
    // fraction of what stroking each one would; at any scale, a line is a
    // whole number of device pixels thick.  Returns false where the image's
    // format needs the general painter.
    bool rasterLine(QPoint from, QPoint to);
    void endPainter();
    // Runs `draw` with the painter once for each rectangle of the clip, or
    // once without a clip.
    template <class Draw> void clipped(Draw&& draw);
    QImage* target_;
    std::unique_ptr<QPainter> painter_;
    QList<QRect> clipRects_;
    // The clip row by row: the spans [first, last] of row y are
    // clipSpans_[clipRows_[y]] to clipSpans_[clipRows_[y + 1] - 1].
    std::vector<std::pair<int, int>> clipSpans_;
    std::vector<int> clipRows_;
    // Rows the clip leaves whole.
    std::vector<char> clipOpenRows_;
};

// Records every call as one line of text (state changes included), and
// optionally passes it on to another canvas.  Tests compare the lines with
// the coordinates the drawings must use.
class RecordingCanvas : public Canvas {
public:
    explicit RecordingCanvas(Canvas* forward = nullptr) : forward_(forward) {}

    void SetBrushColor(const QColor& c) override;
    void SetBrushStyle(BrushStyle s) override;
    void SetPenColor(const QColor& c) override;
    void SetPenWidth(int w) override;
    void SetFontSize(int points) override;
    void SetFontColor(const QColor& c) override;
    void SetFontStyle(FontStyle s) override;
    void SetFontPixels(int pixelSize, FontStyle s) override;
    void FillRect(Rect r) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void TextOut(int x, int y, const QString& text) override;
    void CopyRect(Rect dest, const QImage& picture, Rect source) override;
    void BrushCopy(Rect dest, const QImage& picture, Rect source, const QColor& transparent) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Refresh() override;

    const QStringList& calls() const { return calls_; }
    // Only the lines that start with one of the given call names.
    QStringList callsNamed(const QStringList& names) const;
    void clear() { calls_.clear(); }

    static QString colorName(const QColor& c);

private:
    void log(const QString& line) { calls_ << line; }
    Canvas* forward_;
    QStringList calls_;
};

} // namespace ui
