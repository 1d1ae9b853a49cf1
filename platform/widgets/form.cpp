// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/form.h"
#include "platform/accessibility/accessibility.h"
#include "platform/system/screen.h"
#include "platform/system/windowmanager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>
#include <QVBoxLayout>
#include <QWindow>

namespace ui {

// -------------------------------------------------------------------- Surface

Surface::Surface(QWidget* parent, const QColor& colour)
    : QWidget(parent), colour_(colour), canvas_(&image_)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Surface::ensureImage()
{
    if (image_.isNull())
        reallocate();
}

void Surface::reallocate()
{
    const qreal dpr = devicePixelRatioF() > 0 ? devicePixelRatioF() : 1.0;
    const QSize px(qMax(1, qRound(width() * dpr)), qMax(1, qRound(height() * dpr)));
    if (image_.size() == px && qFuzzyCompare(image_.devicePixelRatio(), dpr))
        return;
    canvas_.flush();
    QImage next(px, QImage::Format_RGB32);
    next.setDevicePixelRatio(dpr);
    next.fill(colour_);
    if (!image_.isNull()) {
        QPainter p(&next);
        p.drawImage(QPoint(0, 0), image_);
    }
    image_ = next;
}

void Surface::erase()
{
    canvas_.flush();
    if (!image_.isNull())
        image_.fill(colour_);
    update();
}

void Surface::setColour(const QColor& c)
{
    colour_ = c;
    erase();
}

void Surface::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (image_.isNull()) {
        // Nothing was ever drawn here: the window's colour is the picture.
        p.fillRect(e->rect(), colour_);
        if (hasFocus())
            drawFocusFrame(p);
        return;
    }
    // A change of screen scale makes a sharper picture on the next drawing.
    reallocate();
    canvas_.flush();
    // One rectangle of the area to paint at a time: around the window's
    // controls that area is not a rectangle, and the painter then blends
    // through worker threads, waiting for ever where none may start (a low
    // process limit); within a rectangle it copies.
    const qreal ratio = image_.devicePixelRatio();
    for (const QRect& r : e->region()) {
        p.setClipRect(r);
        p.drawImage(r, image_, QRectF(r.topLeft() * ratio, r.size() * ratio));
    }
    if (hasFocus())
        for (const QRect& r : e->region()) {
            p.setClipRect(r);
            drawFocusFrame(p);
        }
}

void Surface::drawFocusFrame(QPainter& p) const
{
    // The drawing has the keyboard when no control does: a dashed frame
    // around the part of it that the controls along its top and bottom
    // edges leave visible.
    int top = 0;
    int bottom = height();
    for (bool grew = true; grew;) {
        grew = false;
        for (const QObject* o : children()) {
            const auto* w = qobject_cast<const QWidget*>(o);
            if (!w || !w->isVisibleTo(this) || w->width() < width() / 2)
                continue;
            const QRect g = w->geometry();
            if (g.top() <= top + 1 && g.bottom() + 1 > top && g.bottom() + 1 < bottom) {
                top = g.bottom() + 1;
                grew = true;
            }
            if (g.bottom() + 1 >= bottom - 1 && g.top() < bottom && g.top() > top) {
                bottom = g.top();
                grew = true;
            }
        }
    }
    QPen pen(colour_.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black), 2, Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, top + 2, width() - 4, bottom - top - 4));
}

void Surface::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
}

void Surface::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}

void Surface::resizeEvent(QResizeEvent*)
{
    if (!image_.isNull())
        reallocate();
}

// ----------------------------------------------------------------------- Form

namespace {

// A title of the menu bar that has an icon shows the icon before its text;
// Qt's bar alone would show the icon instead of the text.
class MenuBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    QSize sizeFromContents(ContentsType type, const QStyleOption* opt, const QSize& size,
                           const QWidget* w) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
        if (type != CT_MenuBarItem || !item || item->icon.isNull() || item->text.isEmpty())
            return QProxyStyle::sizeFromContents(type, opt, size, w);
        const QSize text = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
        const int icon = pixelMetric(PM_SmallIconSize, opt, w);
        const QSize both(icon + IconGap + text.width(), qMax(icon, text.height()));
        return QProxyStyle::sizeFromContents(type, opt, both, w);
    }

    void drawControl(ControlElement element, const QStyleOption* opt, QPainter* p,
                     const QWidget* w) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
        if (element != CE_MenuBarItem || !item || item->icon.isNull() || item->text.isEmpty()) {
            QProxyStyle::drawControl(element, opt, p, w);
            return;
        }
        // The ground (and the highlight of a selected title) as for an empty
        // title, then the icon and the text side by side, centred.
        QStyleOptionMenuItem ground(*item);
        ground.icon = QIcon();
        ground.text.clear();
        QProxyStyle::drawControl(element, &ground, p, w);

        const int icon = pixelMetric(PM_SmallIconSize, opt, w);
        const QSize text = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
        const QRect r = item->rect;
        const int x = r.left() + (r.width() - (icon + IconGap + text.width())) / 2;
        const bool enabled = item->state & State_Enabled;
        item->icon.paint(p, QRect(x, r.top() + (r.height() - icon) / 2, icon, icon),
                         Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        int align = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextDontClip | Qt::TextSingleLine;
        if (!styleHint(SH_UnderlineShortcut, item, w))
            align |= Qt::TextHideMnemonic;
        drawItemText(p, QRect(x + icon + IconGap, r.top(), text.width(), r.height()), align,
                     item->palette, enabled, item->text, QPalette::ButtonText);
    }

private:
    static constexpr int IconGap = 4;
};

}  // namespace

namespace {
Form* theMainForm = nullptr;
QList<Form*> theModalStack;
}

Form::Form(const FormSpec& description)
    : QWidget(nullptr), caption_(description.caption), centred_(description.centred)
{
    installAccessibility();
    // Every window but the main one is a dialog of the window that opens it:
    // it has no task-bar entry of its own (Application makes the first
    // window created a plain window).
    Qt::WindowFlags flags = Qt::Dialog;
    switch (description.frame) {
    case Frame::None:
        flags |= Qt::FramelessWindowHint;
        break;
    case Frame::Single:
    case Frame::Dialog:
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                 | Qt::MSWindowsFixedSizeDialogHint;
        break;
    }
    if (description.stayOnTop)
        flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setWindowTitle(description.caption);

    QFont f = makeFont(description.fontPixels, description.fontBold);
    setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, description.fontColour);
    pal.setColor(QPalette::Window, description.colour);
    setPalette(pal);
    setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    client_ = new Surface(this, description.colour);
    client_->setFixedSize(description.client);
    layout->addWidget(client_);
    adjustSize();
    watchWindow(this);
}

Form::~Form()
{
    if (theMainForm == this)
        theMainForm = nullptr;
    theModalStack.removeAll(this);
}

QMenuBar* Form::menuBar()
{
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setNativeMenuBar(false);
        // Menu titles must stay readable on a black window.
        // Disabled titles keep the style's grey.
        QPalette pal = menuBar_->palette();
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
            pal.setColor(g, QPalette::ButtonText, Qt::black);
            pal.setColor(g, QPalette::WindowText, Qt::black);
        }
        pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
        menuBar_->setPalette(pal);
        menuBar_->setAutoFillBackground(true);
        menuBar_->setFont(makeFont(12));
        auto* style = new MenuBarStyle(QStringLiteral("Fusion"));
        style->setParent(menuBar_);
        menuBar_->setStyle(style);
        static_cast<QVBoxLayout*>(layout())->setMenuBar(menuBar_);
        adjustSize();
    }
    return menuBar_;
}

void Form::setMainForm(Form* f)
{
    theMainForm = f;
    if (f)
        ui::setWindowRole(f, WindowRole::Frame);
}
Form* Form::mainForm() { return theMainForm; }
const QList<Form*>& Form::modalStack() { return theModalStack; }

ModalResult Form::ShowModal()
{
    if (loop_)
        return mrNone;
    Form* opener = theModalStack.isEmpty() ? theMainForm : theModalStack.last();
    modalResult_ = mrNone;
    adjustSize();
    if (opener && opener != this && opener->windowHandle()) {
        winId();
        windowHandle()->setTransientParent(opener->windowHandle());
        keepOffTaskBar(this);
    }
    if (centred_)
        CentreOnScreen();
    setWindowModality(Qt::ApplicationModal);
    windowShown(this);
    show();
    // The window manager was told whose window this is as it was shown.
    // Kept in Qt, the link leaves the opener inactive, its keys dead, once
    // this window is hidden again (seen offscreen).
    if (windowHandle())
        windowHandle()->setTransientParent(nullptr);
    raise();
    activateWindow();
    theModalStack.append(this);
    FormShow();
    FormActivate();
    giveFocusToControl(this);

    QEventLoop loop;
    if (modalResult_ == mrNone) {
        loop_ = &loop;
        loop.exec(QEventLoop::DialogExec);
        loop_ = nullptr;
    }
    theModalStack.removeAll(this);
    hide();
    // Without a window manager nobody gives the focus back to the opener,
    // whose keys would then be dead.
    if (opener && opener->isVisible()) {
        opener->raise();
        opener->activateWindow();
        giveFocusToControl(opener);
    }
    return modalResult_;
}

void Form::Close(ModalResult result)
{
    if (closing_)
        return;
    closing_ = true;
    FormClose();
    closing_ = false;
    if (this == theMainForm && theModalStack.isEmpty()) {
        hide();
        QCoreApplication::quit();
        return;
    }
    modalResult_ = result == mrNone ? mrCancel : result;
    hide();
    if (loop_)
        loop_->quit();
}

void Form::Hide() { hide(); }

void Form::Show()
{
    show();
    raise();
    activateWindow();
    giveFocusToControl(this);
}

void Form::closeEvent(QCloseEvent* e)
{
    // The close box closes the window like its Quitter command: it is hidden,
    // never destroyed.
    e->ignore();
    if (isVisible())
        Close(mrCancel);
}

int Form::Left() const { return frameGeometry().x(); }
int Form::Top() const { return frameGeometry().y(); }
int Form::Width() const { return frameGeometry().width(); }
int Form::Height() const { return frameGeometry().height(); }
int Form::ClientWidth() const { return client_->width(); }
int Form::ClientHeight() const { return client_->height(); }
void Form::SetLeft(int x) { move(x, Top()); }
void Form::SetTop(int y) { move(Left(), y); }

void Form::SetBounds(int left, int top, int width, int height)
{
    const int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
    SetClientSize(width, height - menu);
    move(left, top);
}

void Form::SetClientSize(int width, int height)
{
    client_->setFixedSize(qMax(0, width), qMax(0, height));
    adjustSize();
    ClientResized();
}

void Form::CentreOnScreen()
{
    // Integer division truncating toward zero, as C++ does.  The client
    // area is placed, not the frame, so that no guess about where the window
    // manager puts the frame is needed.
    const QMargins m = frameMargins();
    const QSize outer = size().grownBy(m);
    const QPoint corner((Screen::Width() - outer.width()) / 2, (Screen::Height() - outer.height()) / 2);
    setGeometry(QRect(corner + QPoint(m.left(), m.top()), size()));
}

QMargins Form::frameMargins()
{
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    const QMargins known(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    if (!known.isNull() || windowFlags() & Qt::FramelessWindowHint)
        return known;
    // Until the window has been shown once, Qt does not know its frame.
    if (!frameAsked_) {
        frameAsked_ = true;
        askedFrame_ = askFrameExtents(this);
    }
    return askedFrame_;
}

void Form::SetCaption(const QString& c)
{
    caption_ = c;
    setWindowTitle(c);
}

void Form::Repaint()
{
    client_->erase();
    FormPaint();
    client_->repaint();
}

} // namespace ui
