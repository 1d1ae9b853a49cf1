// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The controls the windows are made of, with the properties the windows
// set: places in pixels relative to the parent, captions with "&" access
// letters, hints shown as tooltips, fonts as character heights in pixels.
#include "platform/canvas/canvas.h"

#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <functional>

namespace ui {

// Converts a caption's "\r" line breaks into real ones.
QString breakLines(const QString& text);

// A caption as a screen reader reads it: "&" access marks and line breaks
// taken out.
QString withoutAccessMarks(const QString& caption);
// Gives a control its accessible name (its caption, or its hint when it has
// no caption) and, where it has a hint, its accessible description.
void nameForScreenReaders(QWidget* w, const QString& caption, const QString& hint);

// Sets a widget's font and text colour.
void setFontAndColour(QWidget* w, int pixelSize, bool bold, bool italic, const QColor& colour);

// A panel: button-face background, raised bevel, caption centred.
class Panel : public QFrame {
    Q_OBJECT // named for the accessible interfaces
public:
    Panel(QWidget* parent, int left, int top, int width, int height, int bevelWidth = 1);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& text);
    void setCaptionStyle(int pixelSize, bool bold, const QColor& colour);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString caption_;
    int bevel_;
};

// A label.  Captions may hold "\r" line breaks.
class Label : public QLabel {
public:
    struct Style {
        int pixelSize = 13;
        bool bold = false;
        bool italic = false;
        QColor colour = clBlack;
        Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
        bool wordWrap = false;
        bool transparent = true;
        QColor background = clBlack; // used when not transparent
        bool autoSize = false;       // sized to its text
    };
    Label(QWidget* parent, int left, int top, int width, int height, const QString& caption, const Style& style);
    QString Caption() const { return caption_; }
    void SetCaption(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QString caption_;
    bool autoSize_;
    bool sizePending_ = false; // to be sized to its text when its window shows
};

// A one-line edit.  Typed letters may be turned to upper case.  onKeyUp
// reports each key released in it whose press it had too: a key typed into
// it, or Enter, whose press confirms the entry through the window's
// shortcut.  The releases of keys pressed in another window (the key that
// opened this one, the space bar that ended a pause) or whose press ran
// another of the window's commands (Ctrl+N, F5), with the keys held with
// them, are not reported.
class Edit : public QLineEdit {
public:
    Edit(QWidget* parent, int left, int top, int width, int height, int maxLength, bool upperCase);
    QString Text() const { return text(); }
    // Written by the program: kept as given, but for the length limit.
    void SetText(const QString& t);
    std::function<void(int key)> onKeyUp;

    // For sequence entries: text that arrives otherwise than typed key by key
    // (pasted with the keys, the menu or the mouse, dropped) is turned to
    // upper case and passed through `clean` before the length limit cuts
    // it; the limit then counts characters (code points), not UTF-16 units.
    void setPastedTextCleaner(std::function<QString(const QString&)> clean);
    // The most characters the edit holds.
    int MaxLength() const { return limit_; }
    // Text that arrived without a key (from the menu, the mouse or a drop),
    // once it is in.
    std::function<void()> onTextArrived;
    // The length limit cut a change (typed, pasted, dropped or set by the
    // program), before it is in.
    std::function<void()> onCut;

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // What became of a key pressed while the edit had the keyboard.
    enum class Press {
        Offered, // seen before the window's shortcuts, not delivered: a shortcut took it
        Typed,   // delivered to the edit
        Command, // held while another key ran a command
    };
    struct Held {
        int key = 0;
        Press press = Press::Offered;
        quint32 scanCode = 0; // 0: not known
    };
    QHash<int, Held>::iterator heldFor(const QKeyEvent* e);
    class Filter;
    // Cleans and cuts a change of the text: `input` is the text the change
    // would leave, `pos` the cursor in it.
    void filter(QString& input, int& pos) const;
    bool upper_;
    int limit_;
    QHash<int, Held> held_; // by key code
    std::function<QString(const QString&)> clean_;
    QString before_;           // the text before the change being filtered
    bool inKeyPress_ = false;  // a key press is being handled
    bool typing_ = false;      // ... and it types its own text (not a paste)
    bool programmatic_ = false;
};

// A glyph: the normal 16 x 16 image and its greyed image for the disabled
// state, held at the screen's scale.  A glyph made from an SVG is drawn only
// when a button first shows it, at the scale of the screen it is shown on.
struct Glyph {
    QPixmap normal;
    QPixmap greyed;
    QIcon drawnOnDemand;
    bool isNull() const { return normal.isNull() && drawnOnDemand.isNull(); }
    QIcon icon() const;
};
// Renders an SVG (a resource path) as a glyph of the given logical size; the
// greyed image is made from it.
Glyph glyphFromSvg(const QString& path, int size = 16);
// A glyph drawn by code when a button first shows it; `key` names the
// picture, which is kept once drawn.
Glyph glyphOnDemand(const QString& key, std::function<void(class QPainter&)> draw, int size = 16);
// Makes a glyph from a picture drawn by code at the given device pixel ratio.
Glyph glyphFromPainter(const std::function<void(class QPainter&)>& draw, int size = 16);
QPixmap greyedPixmap(const QPixmap& normal);

class SpeedButtonGroup;

// A flat command button with an optional glyph; within a group at most one
// button is down.
class SpeedButton : public QToolButton {
public:
    SpeedButton(QWidget* parent, int left, int top, int width, int height, const QString& caption,
                const QString& hint = {});
    void SetGlyph(const Glyph& g);
    QString Caption() const { return caption_; }
    bool Down() const { return isChecked(); }
    void SetDown(bool down);
    void Click() { click(); }
    std::function<void()> onClick;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    friend class SpeedButtonGroup;
    QString caption_;
    SpeedButtonGroup* group_ = nullptr;
};

class SpeedButtonGroup {
public:
    void add(SpeedButton* b);
    const QList<SpeedButton*>& buttons() const { return buttons_; }

private:
    friend class SpeedButton;
    void clicked(SpeedButton* b, bool wasDown);
    QList<SpeedButton*> buttons_;
};

// A push button that clicks on Enter and space when focused.
class Button : public QPushButton {
public:
    Button(QWidget* parent, int left, int top, int width, int height, const QString& caption,
           const QString& hint = {});

protected:
    bool event(QEvent* e) override;
    // Draws a plain focus frame over the style's look.
    void paintEvent(QPaintEvent* e) override;
};

enum class BitBtnKind { Ok, Cancel, Help, Custom };
// A push button with a standard glyph: OK (check mark), Cancel (cross),
// Help (question mark).
class BitBtn : public Button {
public:
    BitBtn(QWidget* parent, int left, int top, int width, int height, BitBtnKind kind,
           const QString& caption = {});
};

// A picture control: shows a picture at its logical size (or stretched to
// the control), with an optional transparent colour.  Pictures are kept at
// the screen's scale, so they stay crisp.
class Image : public QWidget {
public:
    Image(QWidget* parent, int left, int top, int width, int height);
    void SetPicture(const QImage& picture);
    // A drawing that covers every pixel of the control, shown as its picture
    // would be, pixel for pixel.  At its first paint it is drawn straight
    // onto the part of the window's surface being painted: a picture the
    // size of the screen costs more, in fresh memory, than the drawing
    // itself.  The picture is made once, at a later paint or when it is
    // asked for.
    void SetDrawing(std::function<void(Canvas&)> draw);
    const QImage& Picture() const;
    void Clear();
    void setStretch(bool on) { stretch_ = on; update(); }
    void setTransparentColour(const QColor& c);
    // Sizes the control to its picture's logical size.
    void autoSize();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The picture at the device pixel ratio it was last painted at, made
    // once per ratio: one painted at another ratio is scaled at every
    // paint, smoothly, on worker threads.
    const QImage& atRatio(qreal ratio);
    // The drawing's picture, made at the control's scale.
    void makePicture();
    // Draws the drawing onto the part of the surface being painted, if the
    // surface is an image it can be drawn on as on the picture; false
    // otherwise.
    bool drawOnSurface();
    std::function<void(Canvas&)> drawing_;
    // The drawing is drawn straight onto the surface at its first paint
    // only: at any later one the picture is made, and kept.
    bool firstPaint_ = false;
    QImage picture_;
    QImage shown_;
    QImage atRatio_;
    bool stretch_ = false;
    bool transparent_ = false;
    QColor key_;
};

// A shape: an invisible hot spot (no pen, no brush) or a filled circle.
class Shape : public QWidget {
public:
    enum Kind { HotSpot, Circle };
    Shape(QWidget* parent, int left, int top, int width, int height, Kind kind = HotSpot);
    void setCircleStyle(const QColor& fill, const QColor& pen, int penWidth);
    std::function<void(Qt::MouseButton)> onMouseDown;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    Kind kind_;
    QColor fill_, pen_;
    int penWidth_ = 1;
};

// A tabbed notebook whose page can be chosen before the window is shown.
// Its pages begin PageLeft pixels right of its left edge and PageTop pixels
// below its top, under a row of tabs, each at least a quarter of its width.
class TabbedNotebook : public QTabWidget {
public:
    static constexpr int PageLeft = 4;
    static constexpr int PageTop = 24;
    static constexpr int TabsPerRow = 4;
    TabbedNotebook(QWidget* parent, int left, int top, int width, int height);
    int PageIndex() const { return currentIndex(); }
    void SetPageIndex(int i) { setCurrentIndex(i); }
    // Adds a page; the returned widget holds the page's controls, with
    // positions relative to the page.
    QWidget* addPage(const QString& caption);
};

// A framed bevel, drawn lowered.
class Bevel : public QFrame {
public:
    Bevel(QWidget* parent, int left, int top, int width, int height);
};

} // namespace ui
