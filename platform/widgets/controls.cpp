// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/controls.h"
#include "platform/accessibility/accessibility.h"
#include "platform/canvas/vectorglyph.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QShortcutEvent>
#include <QProxyStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabBar>
#include <QTimer>
#include <QValidator>

namespace ui {

QString breakLines(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QString withoutAccessMarks(const QString& caption)
{
    // "&&" is a shown "&"; a single "&" only marks the access letter.
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&')) {
                out += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return breakLines(out).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
}

void nameForScreenReaders(QWidget* w, const QString& caption, const QString& hint)
{
    const QString name = withoutAccessMarks(caption);
    // A control without a caption is named by its hint.
    w->setAccessibleName(name.isEmpty() ? withoutAccessMarks(hint) : name);
    w->setAccessibleDescription(hint);
}

void setFontAndColour(QWidget* w, int pixelSize, bool bold, bool italic, const QColor& colour)
{
    w->setFont(makeFont(pixelSize, bold, italic));
    QPalette pal = w->palette();
    // The disabled colours stay the style's, so a disabled control looks
    // disabled whatever colour its text has.
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            pal.setColor(g, r, colour);
    w->setPalette(pal);
}

// ---------------------------------------------------------------------- Panel

Panel::Panel(QWidget* parent, int left, int top, int width, int height, int bevelWidth)
    : QFrame(parent), bevel_(bevelWidth)
{
    setGeometry(left, top, width, height);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(pal);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(bevelWidth);
}

void Panel::SetCaption(const QString& text)
{
    caption_ = text;
    // A panel's caption is a message (the information bar): read it out.
    setAccessibleName(withoutAccessMarks(text));
    captionChanged(this, text);
    update();
}

void Panel::setCaptionStyle(int pixelSize, bool bold, const QColor& colour)
{
    setFontAndColour(this, pixelSize, bold, false, colour);
}

void Panel::paintEvent(QPaintEvent* e)
{
    QFrame::paintEvent(e);
    if (caption_.isEmpty())
        return;
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(contentsRect(), Qt::AlignCenter, breakLines(caption_));
}

// ---------------------------------------------------------------------- Label

Label::Label(QWidget* parent, int left, int top, int width, int height, const QString& caption,
             const Style& style)
    : QLabel(parent), autoSize_(style.autoSize)
{
    setFontAndColour(this, style.pixelSize, style.bold, style.italic, style.colour);
    setAlignment(style.align);
    setWordWrap(style.wordWrap);
    setTextFormat(Qt::PlainText);
    if (!style.transparent) {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, style.background);
        setPalette(pal);
    }
    setGeometry(left, top, width, height);
    SetCaption(caption);
}

void Label::SetCaption(const QString& text)
{
    caption_ = text;
    setText(breakLines(text));
    captionChanged(this, text);
    if (!autoSize_ || sizePending_)
        return;
    // Measuring a text loads its font: a label of a window never shown yet
    // is sized to its text when that window is first shown, before it is
    // painted.
    QWidget* w = window();
    if (w == this || w->windowHandle()) {
        adjustSize();
        return;
    }
    sizePending_ = true;
    w->installEventFilter(this);
}

bool Label::eventFilter(QObject* watched, QEvent* e)
{
    if (sizePending_ && watched == window() && e->type() == QEvent::Show) {
        sizePending_ = false;
        watched->removeEventFilter(this);
        adjustSize();
    }
    return QLabel::eventFilter(watched, e);
}

// ----------------------------------------------------------------------- Edit

namespace {

// Characters (code points) in a text: a surrogate pair is one.
qsizetype characters(const QString& t)
{
    qsizetype n = 0;
    for (qsizetype i = 0; i < t.size(); ++i, ++n)
        if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate())
            ++i;
    return n;
}

// The first n characters of a text, never half a surrogate pair.
QString firstCharacters(const QString& t, qsizetype n)
{
    qsizetype i = 0;
    for (; i < t.size() && n > 0; ++i, --n)
        if (t[i].isHighSurrogate() && i + 1 < t.size() && t[i + 1].isLowSurrogate())
            ++i;
    return t.left(i);
}

} // namespace

// Every change of a sequence entry's text passes here before it shows.
class Edit::Filter : public QValidator {
public:
    explicit Filter(Edit* e) : QValidator(e), edit_(e) {}
    State validate(QString& input, int& pos) const override
    {
        edit_->filter(input, pos);
        return Acceptable;
    }

private:
    Edit* edit_;
};

Edit::Edit(QWidget* parent, int left, int top, int width, int height, int maxLength, bool upperCase)
    : QLineEdit(parent), upper_(upperCase), limit_(maxLength > 0 ? maxLength : 32767)
{
    setGeometry(left, top, width, height);
    // A disabled entry still shows its text legibly (contrast above 4.5:1
    // on the disabled grey), in grey rather than black so it looks disabled.
    QPalette pal = palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(96, 96, 96));
    setPalette(pal);
    if (maxLength > 0)
        setMaxLength(maxLength);
    if (upperCase)
        connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
            const QString up = t.toUpper();
            if (up != t) {
                // Upper case may be longer (ß gives SS): the cursor follows
                // the text before it.
                const int pos = int(t.left(cursorPosition()).toUpper().size());
                setText(up);
                setCursorPosition(pos);
            }
        });
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (!inKeyPress_ && onTextArrived)
            onTextArrived();
    });
    connect(this, &QLineEdit::textChanged, this, [this](const QString& t) { before_ = t; });
}

void Edit::SetText(const QString& t)
{
    programmatic_ = true;
    setText(t);
    programmatic_ = false;
}

void Edit::setPastedTextCleaner(std::function<QString(const QString&)> clean)
{
    clean_ = std::move(clean);
    // The limit is applied by the filter, once pasted text is cleaned: the
    // line edit's own limit would cut it first.
    setMaxLength(32767);
    before_ = text();
    setValidator(new Filter(this));
}

void Edit::filter(QString& input, int& pos) const
{
    if (input == before_)
        return;
    // The change is what lies between the common start and the common end
    // of the texts before and after it.
    const qsizetype common = qMin(input.size(), before_.size());
    qsizetype head = 0;
    while (head < common && input[head] == before_[head])
        ++head;
    if (head > 0 && input[head - 1].isHighSurrogate())
        --head;
    qsizetype tail = 0;
    while (tail < common - head && input[input.size() - 1 - tail] == before_[before_.size() - 1 - tail])
        ++tail;
    if (tail > 0 && input[input.size() - tail].isLowSurrogate())
        --tail;
    const QString start = input.left(head);
    const QString end = input.right(tail);
    const QString given = input.mid(head, input.size() - head - tail);
    QString added = given;
    if (!typing_ && !programmatic_ && clean_)
        added = clean_(upper_ ? added.toUpper() : added);
    const QString whole = start + added + end;
    added = firstCharacters(added, qMax<qsizetype>(0, limit_ - characters(start) - characters(end)));
    QString out = start + added + end;
    if (characters(out) > limit_)
        out = firstCharacters(out, limit_);
    if (out.size() < whole.size() && onCut)
        onCut();
    if (out == input)
        return;
    // The cursor keeps its place after the change, or at its end.
    if (pos >= head + given.size())
        pos -= int(given.size() - added.size());
    else if (pos > head)
        pos = int(head + added.size());
    pos = qBound(0, pos, int(out.size()));
    input = out;
}

bool Edit::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
        // An edit hidden inside its window (under a panel) takes no key, even
        // when it kept the focus; the window's shortcuts still act.
        if (!isVisibleTo(window())) {
            e->ignore();
            return false;
        }
        // Every key press comes here first, before the window's shortcuts;
        // the press itself follows at once unless a shortcut takes it.
        // A key may be offered twice: the accessibility bridge holds each
        // key back and delivers it again, and Qt offers the key delivered
        // again to the shortcuts again (without its scan code).
        if (e->type() == QEvent::ShortcutOverride) {
            auto* k = static_cast<QKeyEvent*>(e);
            auto it = held_.find(k->key());
            if (it == held_.end())
                held_.insert(k->key(), {k->key(), Press::Offered, k->nativeScanCode()});
            else if (!it->scanCode)
                it->scanCode = k->nativeScanCode();
        }
        break;
    default:
        break;
    }
    return QLineEdit::event(e);
}

QHash<int, Edit::Held>::iterator Edit::heldFor(const QKeyEvent* e)
{
    // Keys are known by their key code: events made by Qt or by the
    // accessibility bridge may have no scan code.  A key whose code changed
    // between press and release (a modifier let go in between: Shift+1 is
    // released as "&") is found by its scan code, where there is one.
    auto it = held_.find(e->key());
    if (it != held_.end() || !e->nativeScanCode())
        return it;
    for (it = held_.begin(); it != held_.end(); ++it)
        if (it->scanCode == e->nativeScanCode())
            return it;
    return held_.end();
}

namespace {
bool isEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }
} // namespace

void Edit::keyPressEvent(QKeyEvent* e)
{
    Held& h = held_[e->key()];
    h.key = e->key();
    if (e->nativeScanCode())
        h.scanCode = e->nativeScanCode();
    if (h.press != Press::Command)
        h.press = Press::Typed;
    // A key's text is typed as it is; what a paste key brings is cleaned.
    inKeyPress_ = true;
    typing_ = !e->matches(QKeySequence::Paste);
    if (upper_ && !e->text().isEmpty() && e->text() != e->text().toUpper()) {
        QKeyEvent up(e->type(), e->key(), e->modifiers(), e->text().toUpper(), e->isAutoRepeat(),
                     ushort(e->count()));
        QLineEdit::keyPressEvent(&up);
    } else {
        QLineEdit::keyPressEvent(e);
    }
    inKeyPress_ = typing_ = false;
}

void Edit::keyReleaseEvent(QKeyEvent* e)
{
    QLineEdit::keyReleaseEvent(e);
    if (e->isAutoRepeat())
        return;
    const auto it = heldFor(e);
    if (it == held_.end())
        return; // pressed elsewhere
    const Press press = it->press;
    held_.erase(it);
    // A key still offered and never delivered was taken by a shortcut; Enter
    // is the entry's own key, the others ran a command of the window.
    const auto ranCommand = [](const Held& h) { return h.press == Press::Offered && !isEnter(h.key); };
    if (ranCommand({e->key(), press, 0})) {
        for (Held& other : held_)
            other.press = Press::Command;
        return;
    }
    if (press == Press::Command || std::any_of(held_.cbegin(), held_.cend(), ranCommand))
        return;
    if (onKeyUp)
        onKeyUp(e->key());
}

void Edit::focusOutEvent(QFocusEvent* e)
{
    // Keys still down are released wherever the keyboard is now.
    held_.clear();
    QLineEdit::focusOutEvent(e);
}

// ---------------------------------------------------------------------- Glyph

QIcon Glyph::icon() const
{
    if (!drawnOnDemand.isNull())
        return drawnOnDemand;
    QIcon i;
    i.addPixmap(normal, QIcon::Normal);
    i.addPixmap(greyed, QIcon::Disabled);
    return i;
}

QPixmap greyedPixmap(const QPixmap& normal)
{
    QImage img = normal.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const int a = qAlpha(line[x]);
            if (a == 0)
                continue;
            // Dark parts become mid grey, light parts pale grey.
            const int g = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(g, g, g, a);
        }
    }
    QPixmap out = QPixmap::fromImage(img);
    out.setDevicePixelRatio(normal.devicePixelRatio());
    return out;
}

static qreal screenRatio()
{
    const qreal r = qApp ? qApp->devicePixelRatio() : 1.0;
    return r < 1.0 ? 1.0 : r;
}

// A size x size glyph drawn by `draw` at the given pixel ratio, on transparent.
static QPixmap drawGlyph(const std::function<void(QPainter&)>& draw, int size, qreal dpr)
{
    QImage img(qRound(size * dpr), qRound(size * dpr), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    img.setDevicePixelRatio(dpr);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    return QPixmap::fromImage(img);
}

Glyph glyphFromPainter(const std::function<void(QPainter&)>& draw, int size)
{
    Glyph g;
    g.normal = drawGlyph(draw, size, qMax<qreal>(2.0, screenRatio()));
    g.greyed = greyedPixmap(g.normal);
    return g;
}

namespace {

// Draws a glyph when it is first needed, at the scale asked for, and keeps
// each picture (normal and greyed) once drawn, under the glyph's key.
class DrawnGlyphEngine : public QIconEngine {
public:
    DrawnGlyphEngine(const QString& key, std::function<void(QPainter&)> draw, int size)
        : path_(key), draw_(std::move(draw)), size_(size)
    {
    }
    QIconEngine* clone() const override { return new DrawnGlyphEngine(path_, draw_, size_); }
    QSize actualSize(const QSize&, QIcon::Mode, QIcon::State) override { return QSize(size_, size_); }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize&, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        const qreal dpr = qMax<qreal>(1.0, scale);
        const bool grey = mode == QIcon::Disabled;
        const QString key = QStringLiteral("%1@%2%3").arg(path_).arg(dpr).arg(grey ? QStringLiteral("g") : QString());
        auto found = cache().constFind(key);
        if (found != cache().constEnd())
            return *found;
        QPixmap pm = drawGlyph(draw_, size_, dpr);
        if (grey)
            pm = greyedPixmap(pm);
        cache().insert(key, pm);
        return pm;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, scaledPixmap(rect.size(), mode, state, painter->device()->devicePixelRatioF()));
    }
    bool isNull() override { return false; }

private:
    static QHash<QString, QPixmap>& cache()
    {
        // Never destroyed: pixmaps must not outlive the application object.
        static auto* pictures = new QHash<QString, QPixmap>;
        return *pictures;
    }
    QString path_;
    std::function<void(QPainter&)> draw_;
    int size_;
};

} // namespace

Glyph glyphOnDemand(const QString& key, std::function<void(QPainter&)> draw, int size)
{
    Glyph g;
    g.drawnOnDemand = QIcon(new DrawnGlyphEngine(key, std::move(draw), size));
    return g;
}

Glyph glyphFromSvg(const QString& path, int size)
{
    // Read once, when first drawn; drawn again at each new scale.
    auto drawing = std::make_shared<std::optional<VectorGlyph>>();
    return glyphOnDemand(path, [path, size, drawing](QPainter& p) {
        if (!*drawing)
            *drawing = VectorGlyph::fromFile(path);
        (*drawing)->render(p, QRectF(0, 0, size, size));
    }, size);
}

// ---------------------------------------------------------------- SpeedButton

namespace {

// A button's access letter (Alt and the underlined letter) clicks it at the
// key press, as a menu shortcut runs its command.  Qt would show the button
// pressed and click it a tenth of a second later, whatever happened in
// between: by then a fast pupil's next keys may have moved the window on or
// opened a question, and the late click would run a command that no longer
// applies.  A letter shared by two buttons still moves the focus between
// them, as Qt does.
bool clickOnAccessLetter(QAbstractButton* b, QEvent* e)
{
    if (e->type() != QEvent::Shortcut || static_cast<QShortcutEvent*>(e)->isAmbiguous())
        return false;
    if (b->focusPolicy() & Qt::TabFocus)
        b->setFocus(Qt::ShortcutFocusReason);
    b->click();
    return true;
}

} // namespace

SpeedButton::SpeedButton(QWidget* parent, int left, int top, int width, int height,
                         const QString& caption, const QString& hint)
    : QToolButton(parent), caption_(caption)
{
    setGeometry(left, top, width, height);
    setText(caption);
    setToolTip(hint);
    setCursor(Qt::UpArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    nameForScreenReaders(this, caption, hint);
    setIconSize(QSize(16, 16));
    connect(this, &QToolButton::clicked, this, [this] {
        if (group_)
            group_->clicked(this, !isChecked());
        if (onClick)
            onClick();
    });
}

bool SpeedButton::event(QEvent* e)
{
    return clickOnAccessLetter(this, e) || QToolButton::event(e);
}

void SpeedButton::paintEvent(QPaintEvent* e)
{
    if (!isChecked()) {
        QToolButton::paintEvent(e);
        if (hasFocus()) {
            // The few speed buttons that take the keyboard (a panel's close
            // button) show it with a dotted frame inside the face.
            QPainter p(this);
            p.setPen(QPen(palette().color(QPalette::ButtonText), 1, Qt::DotLine));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -3.5, -3.5));
        }
        return;
    }
    // A button that is down is pushed into the panel: a sunken frame and a
    // darker, bluish face, so it cannot be taken for one that is up.
    QStylePainter p(this);
    const QRect r = rect();
    p.fillRect(r, isEnabled() ? QColor(178, 198, 222) : QColor(200, 206, 214));
    p.setPen(QColor(64, 64, 64));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(QColor(128, 128, 128));
    p.drawLine(r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1));
    p.drawLine(r.topLeft() + QPoint(1, 1), r.bottomLeft() + QPoint(1, -1));
    p.setPen(Qt::white);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    opt.rect = r.adjusted(2, 2, 0, 0);
    opt.palette.setColor(QPalette::Button, QColor(178, 198, 222));
    p.drawControl(QStyle::CE_ToolButtonLabel, opt);
}

void SpeedButton::SetGlyph(const Glyph& g)
{
    setIcon(g.icon());
}

void SpeedButton::SetDown(bool down)
{
    setCheckable(true);
    setChecked(down);
    // A button put down raises the others of its group, as a click does.
    if (down && group_)
        for (SpeedButton* other : group_->buttons())
            if (other != this)
                other->setChecked(false);
}

void SpeedButtonGroup::add(SpeedButton* b)
{
    b->group_ = this;
    b->setCheckable(true);
    buttons_.append(b);
}

void SpeedButtonGroup::clicked(SpeedButton* b, bool wasDown)
{
    // The click has already toggled b: up -> down raises the others; down ->
    // up leaves every button of the group up.
    if (!wasDown)
        for (SpeedButton* other : buttons_)
            if (other != b)
                other->setChecked(false);
}

// --------------------------------------------------------------------- Button

Button::Button(QWidget* parent, int left, int top, int width, int height, const QString& caption,
               const QString& hint)
    : QPushButton(caption, parent)
{
    setGeometry(left, top, width, height);
    setToolTip(hint);
    setAutoDefault(true);
    nameForScreenReaders(this, caption, hint);
}

bool Button::event(QEvent* e)
{
    return clickOnAccessLetter(this, e) || QPushButton::event(e);
}

void Button::paintEvent(QPaintEvent* e)
{
    QPushButton::paintEvent(e);
    if (!hasFocus())
        return;
    // The style's own focus hint is a faint tint: a dotted frame inside the
    // face shows the focus plainly, on any window colour.
    QPainter p(this);
    QPen pen(palette().color(QPalette::ButtonText), 1, Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(4.5, 4.5, -5.5, -5.5));
}

static void drawCheckMark(QPainter& p)
{
    QPen pen(QColor(0, 128, 0), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.drawPolyline(QPolygonF({QPointF(2.5, 8.5), QPointF(6, 12.5), QPointF(13.5, 3.5)}));
}

static void drawCross(QPainter& p)
{
    QPen pen(QColor(192, 0, 0), 2.4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

static void drawHelp(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 160));
    p.drawEllipse(QRectF(1, 1, 14, 14));
    p.setPen(Qt::white);
    QFont f = makeFont(12, true);
    p.setFont(f);
    p.drawText(QRectF(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
}

BitBtn::BitBtn(QWidget* parent, int left, int top, int width, int height, BitBtnKind kind,
               const QString& caption)
    : Button(parent, left, top, width, height, caption)
{
    switch (kind) {
    case BitBtnKind::Ok:
        if (caption.isEmpty())
            setText(QStringLiteral("OK"));
        setIcon(glyphOnDemand(QStringLiteral("bitbtn:ok"), drawCheckMark).icon());
        break;
    case BitBtnKind::Cancel:
        if (caption.isEmpty())
            setText(QStringLiteral("Annuler"));
        setIcon(glyphOnDemand(QStringLiteral("bitbtn:cancel"), drawCross).icon());
        break;
    case BitBtnKind::Help:
        setIcon(glyphOnDemand(QStringLiteral("bitbtn:help"), drawHelp).icon());
        break;
    case BitBtnKind::Custom:
        break;
    }
    setIconSize(QSize(16, 16));
    nameForScreenReaders(this, text(), toolTip());
}

// ---------------------------------------------------------------------- Image

Image::Image(QWidget* parent, int left, int top, int width, int height) : QWidget(parent)
{
    setGeometry(left, top, width, height);
    setProperty("tt.accessibleRole", int(QAccessible::Graphic));
    setAttribute(Qt::WA_TranslucentBackground);
}

void Image::SetPicture(const QImage& picture)
{
    drawing_ = nullptr;
    picture_ = picture;
    setTransparentColour(transparent_ ? key_ : QColor());
}

void Image::SetDrawing(std::function<void(Canvas&)> draw)
{
    picture_ = QImage();
    shown_ = QImage();
    atRatio_ = QImage();
    drawing_ = std::move(draw);
    firstPaint_ = true;
    update();
}

const QImage& Image::Picture() const
{
    if (drawing_ && picture_.isNull())
        const_cast<Image*>(this)->makePicture();
    return picture_;
}

void Image::makePicture()
{
    const qreal dpr = qMax<qreal>(1.0, devicePixelRatioF());
    QImage picture(qRound(width() * dpr), qRound(height() * dpr), QImage::Format_RGB32);
    picture.setDevicePixelRatio(dpr);
    {
        ImageCanvas canvas(&picture);
        drawing_(canvas);
    }
    picture_ = picture;
    shown_ = picture;
    atRatio_ = QImage();
}

bool Image::drawOnSurface()
{
    QPainter p(this);
    QPaintEngine* engine = p.paintEngine();
    QPaintDevice* device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image)
        return false;
    auto* surface = static_cast<QImage*>(device);
    if (surface->format() != QImage::Format_RGB32 && surface->format() != QImage::Format_ARGB32_Premultiplied)
        return false;
    // Only a surface drawn at the picture's scale, with the control on whole
    // device pixels, gets the very pixels the picture would hold.
    const qreal dpr = qMax<qreal>(1.0, devicePixelRatioF());
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() != dpr || t.m22() != dpr)
        return false;
    const QPointF at = t.map(QPointF(0, 0));
    const QPoint origin = at.toPoint();
    if (at != QPointF(origin))
        return false;
    const QRect area(origin, QSize(qRound(width() * dpr), qRound(height() * dpr)));
    if (!surface->rect().contains(area) || !surface->isDetached())
        return false;
    // The device pixels this paint may change: the event's region, less the
    // opaque controls above this one, where they are painted afterwards.
    QRegion clip = engine->systemClip();
    if (clip.isEmpty())
        clip = area;
    clip.translate(-origin);
    p.end();
    const qsizetype stride = surface->bytesPerLine();
    QImage view(surface->bits() + area.top() * stride + area.left() * 4, area.width(), area.height(), stride,
                surface->format());
    view.setDevicePixelRatio(dpr);
    ImageCanvas canvas(&view, clip);
    drawing_(canvas);
    return true;
}

void Image::Clear()
{
    drawing_ = nullptr;
    picture_ = QImage();
    shown_ = QImage();
    atRatio_ = QImage();
    update();
}

void Image::setTransparentColour(const QColor& c)
{
    transparent_ = c.isValid();
    key_ = c;
    // The picture is kept, once, in a format the screen paints as it is:
    // any other one (plain ARGB32 above all) is converted at every paint, on
    // worker threads for a large picture, and a process that may start no
    // more threads then waits for them for ever.
    if (transparent_ && !picture_.isNull()) {
        shown_ = picture_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QRgb key = c.rgb() & 0xffffff;
        for (int y = 0; y < shown_.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shown_.scanLine(y));
            for (int x = 0; x < shown_.width(); ++x)
                if ((qUnpremultiply(line[x]) & 0xffffff) == key)
                    line[x] = 0;
        }
        shown_.setDevicePixelRatio(picture_.devicePixelRatio());
    } else {
        shown_ = picture_;
    }
    atRatio_ = QImage();
    if (!shown_.isNull() && shown_.format() != QImage::Format_RGB32
        && shown_.format() != QImage::Format_ARGB32_Premultiplied)
        shown_ = shown_.convertToFormat(shown_.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                 : QImage::Format_RGB32);
    update();
}

namespace {

// A picture (RGB32 or premultiplied ARGB32) made smaller, to `ratio` device
// pixels per logical pixel: each pixel the average of the source pixels it
// covers, in part or whole.  Done here on this thread: QImage's smooth
// scaling spreads a large picture over worker threads, and waits for ever
// where none may start.
QImage downscaled(const QImage& src, qreal ratio)
{
    const QSizeF logical = src.deviceIndependentSize();
    const QSize size(qMax(1, qRound(logical.width() * ratio)), qMax(1, qRound(logical.height() * ratio)));
    QImage out(size, src.format());
    const double sx = double(src.width()) / size.width(), sy = double(src.height()) / size.height();
    for (int y = 0; y < size.height(); ++y) {
        const double top = y * sy, bottom = (y + 1) * sy;
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double left = x * sx, right = (x + 1) * sx;
            double a = 0, r = 0, g = 0, b = 0, w = 0;
            for (int j = int(top); j < qMin(src.height(), int(std::ceil(bottom))); ++j) {
                const double wy = qMin(j + 1.0, bottom) - qMax(double(j), top);
                const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(j));
                for (int i = int(left); i < qMin(src.width(), int(std::ceil(right))); ++i) {
                    const double k = wy * (qMin(i + 1.0, right) - qMax(double(i), left));
                    a += qAlpha(in[i]) * k;
                    r += qRed(in[i]) * k;
                    g += qGreen(in[i]) * k;
                    b += qBlue(in[i]) * k;
                    w += k;
                }
            }
            line[x] = w > 0 ? qRgba(qRound(r / w), qRound(g / w), qRound(b / w), qRound(a / w)) : 0;
        }
    }
    out.setDevicePixelRatio(ratio);
    return out;
}

} // namespace

const QImage& Image::atRatio(qreal ratio)
{
    if (shown_.devicePixelRatio() <= ratio || qFuzzyCompare(shown_.devicePixelRatio(), ratio))
        return shown_;
    if (atRatio_.isNull() || !qFuzzyCompare(atRatio_.devicePixelRatio(), ratio))
        atRatio_ = downscaled(shown_, ratio);
    return atRatio_;
}

void Image::autoSize()
{
    if (!picture_.isNull())
        resize(picture_.deviceIndependentSize().toSize());
}

void Image::paintEvent(QPaintEvent* e)
{
    if (drawing_ && shown_.isNull()) {
        if (std::exchange(firstPaint_, false) && drawOnSurface())
            return;
        makePicture();
    }
    if (shown_.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QImage& picture = stretch_ ? shown_ : atRatio(p.device()->devicePixelRatioF());
    // One rectangle at a time: through a clip of several rectangles (a
    // picture behind a panel), Qt splits a large picture's drawing across
    // worker threads, started for the purpose.
    for (const QRect& r : e->region()) {
        p.setClipRect(r);
        if (stretch_)
            p.drawImage(rect(), picture);
        else
            p.drawImage(QPoint(0, 0), picture);
    }
}

// ---------------------------------------------------------------------- Shape

Shape::Shape(QWidget* parent, int left, int top, int width, int height, Kind kind)
    : QWidget(parent), kind_(kind)
{
    setGeometry(left, top, width, height);
    setAttribute(Qt::WA_TranslucentBackground);
    if (kind == HotSpot) {
        setCursor(Qt::PointingHandCursor);
        // Reached with Tab too; Enter or the space bar acts as a click.
        setFocusPolicy(Qt::TabFocus);
        setProperty("tt.accessibleRole", int(QAccessible::Button));
    }
}

void Shape::setCircleStyle(const QColor& fill, const QColor& pen, int penWidth)
{
    fill_ = fill;
    pen_ = pen;
    penWidth_ = penWidth;
    update();
}

void Shape::paintEvent(QPaintEvent*)
{
    if (kind_ != Circle) {
        if (!hasFocus())
            return;
        // An invisible hot spot shows where the keyboard is: a dashed frame.
        QPainter p(this);
        p.setPen(QPen(QColor(0, 0, 160), 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(1, 1, width() - 2, height() - 2));
        return;
    }
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(pen_, penWidth_));
    p.setBrush(fill_);
    const qreal h = penWidth_ / 2.0;
    p.drawEllipse(QRectF(h, h, width() - 2 * h, height() - 2 * h));
}

void Shape::mousePressEvent(QMouseEvent* e)
{
    if (onMouseDown)
        onMouseDown(e->button());
}

void Shape::keyPressEvent(QKeyEvent* e)
{
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (kind_ == HotSpot && plain && !e->isAutoRepeat()
        && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        if (onMouseDown)
            onMouseDown(Qt::LeftButton);
        return;
    }
    QWidget::keyPressEvent(e);
}

void Shape::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
}

void Shape::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

// ------------------------------------------------------------- TabbedNotebook

namespace {

// Tabs share the row as four would, however short their captions.
class NotebookTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override
    {
        QSize s = QTabBar::tabSizeHint(index);
        const int quarter = parentWidget() ? parentWidget()->width() / TabbedNotebook::TabsPerRow : 0;
        s.setWidth(qMax(s.width(), quarter));
        s.setHeight(TabbedNotebook::PageTop - 2);
        return s;
    }
    void paintEvent(QPaintEvent* e) override
    {
        QTabBar::paintEvent(e);
        if (!hasFocus() || currentIndex() < 0)
            return;
        // The tab of the page shown has the keyboard: a dashed frame.
        QPainter p(this);
        p.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(tabRect(currentIndex())).adjusted(3.5, 3.5, -4.5, -3.5));
    }
    void focusInEvent(QFocusEvent* e) override
    {
        QTabBar::focusInEvent(e);
        // The focus is on the tab of the page shown, not on the row: said
        // after Qt has said the row has it.
        if (QAccessible::isActive())
            QTimer::singleShot(0, this, [this] {
                if (!hasFocus() || currentIndex() < 0)
                    return;
                QAccessibleEvent ev(this, QAccessible::Focus);
                ev.setChild(currentIndex());
                QAccessible::updateAccessibility(&ev);
            });
        update();
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        QTabBar::focusOutEvent(e);
        update();
    }
};

// Places the pages at their fixed offset under the tabs.
class NotebookStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    QRect subElementRect(SubElement element, const QStyleOption* opt, const QWidget* w) const override
    {
        if (element == SE_TabWidgetTabContents && w)
            return QRect(TabbedNotebook::PageLeft, TabbedNotebook::PageTop,
                         w->width() - 2 * TabbedNotebook::PageLeft, w->height() - TabbedNotebook::PageTop - TabbedNotebook::PageLeft);
        return QProxyStyle::subElementRect(element, opt, w);
    }
};

} // namespace

TabbedNotebook::TabbedNotebook(QWidget* parent, int left, int top, int width, int height)
    : QTabWidget(parent)
{
    setGeometry(left, top, width, height);
    setTabBar(new NotebookTabBar(this));
    auto* style = new NotebookStyle(QStringLiteral("Fusion"));
    style->setParent(this);
    setStyle(style);
    setCursor(Qt::UpArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    setDocumentMode(false);
    tabBar()->setFocusPolicy(Qt::NoFocus);
}

QWidget* TabbedNotebook::addPage(const QString& caption)
{
    auto* page = new QWidget;
    page->setAutoFillBackground(true);
    addTab(page, caption);
    return page;
}

// ---------------------------------------------------------------------- Bevel

Bevel::Bevel(QWidget* parent, int left, int top, int width, int height) : QFrame(parent)
{
    setGeometry(left, top, width, height);
    setFrameStyle(QFrame::Box | QFrame::Sunken);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace ui
