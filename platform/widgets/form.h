// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows as the program's modules expect them: created once, hidden when
// closed, shown modally by their opener, with an activation handler that runs
// when the opener shows the window and never when a window it opened itself
// closes.  Each window's client area is a Surface that keeps what was drawn
// on it, so hiding or covering a window never loses its picture.
#include "platform/canvas/canvas.h"

#include <QImage>
#include <QWidget>

class QEventLoop;
class QPainter;
class QMenuBar;

namespace ui {

enum class Frame {
    None,    // no border, no title bar
    Single,  // fixed single border with a title bar and a close box
    Dialog,  // dialog frame: title bar with a close box, not resizable
};

enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2 };

// The client area: a widget that paints from a backing image.  Drawing goes
// into the image through canvas(); the widget shows it at any scale.
class Surface : public QWidget {
    Q_OBJECT // named for the accessible interfaces
public:
    explicit Surface(QWidget* parent, const QColor& colour);
    // The picture is made on first use: a window nobody draws on keeps none.
    Canvas& canvas()
    {
        ensureImage();
        return canvas_;
    }
    // The kept picture, with any drawing in progress finished.
    QImage& image()
    {
        ensureImage();
        canvas_.flush();
        return image_;
    }
    // Fills the whole surface with the window's colour.
    void erase();
    void setColour(const QColor& c);
    QColor colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void drawFocusFrame(QPainter& p) const;
    void ensureImage();
    void reallocate();
    QColor colour_;
    QImage image_;
    ImageCanvas canvas_;
};

struct FormSpec {
    QString caption;
    QSize client;
    QColor colour;
    Frame frame = Frame::None;
    bool stayOnTop = false;
    bool centred = true;       // placed at the centre of the screen at each showing
    int fontPixels = 11;
    bool fontBold = false;
    QColor fontColour = clBlack;
};

class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(const FormSpec& description);
    ~Form() override;

    // The client area, parent of the window's controls.
    Surface* client() const { return client_; }
    // The menu bar above the client area, made on first use.
    QMenuBar* menuBar();
    bool hasMenuBar() const { return menuBar_ != nullptr; }

    // Shows the window modally: it is placed, shown and activated, its
    // activation handler runs, and the call returns when the window closes.
    ModalResult ShowModal();
    // Ends the modal showing (the window is hidden, ShowModal returns); on the
    // main window, ends the program.
    void Close(ModalResult result = mrCancel);
    void Hide();
    void Show();
    bool Visible() const { return isVisible(); }
    bool InModal() const { return loop_ != nullptr; }
    ModalResult LastModalResult() const { return modalResult_; }

    // Geometry in screen pixels; Height includes the menu bar.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    int ClientWidth() const;
    int ClientHeight() const;
    void SetLeft(int x);
    void SetTop(int y);
    void SetBounds(int left, int top, int width, int height);
    // Resizes the client area (the window follows).
    void SetClientSize(int width, int height);
    // Left := (Screen.Width - Width) div 2, Top likewise, where Width and
    // Height are the frame's, title bar included, even before the window
    // was ever shown.
    void CentreOnScreen();
    // What the window manager draws around the client area (title bar and
    // borders); null for a frameless window or without a window manager.
    QMargins frameMargins();

    QString Caption() const { return caption_; }
    void SetCaption(const QString& c);

    int Tag = 0;

    // The window's canvas: draws on the client area's kept picture.
    Canvas& canvas() { return client_->canvas(); }
    // Redraws at once: the surface is erased to the window's colour, then the
    // paint handler draws, then the widget shows the result.
    void Repaint();

    // The window that the program shows first; closing it ends the program.
    static void setMainForm(Form* f);
    static Form* mainForm();
    // The modal windows open now, innermost last.
    static const QList<Form*>& modalStack();

protected:
    virtual void FormActivate() {}
    virtual void FormShow() {}
    virtual void FormPaint() {}
    virtual void FormClose() {}
    // Runs after SetClientSize or SetBounds changed the client area, at once,
    // even while the window is hidden.
    virtual void ClientResized() {}
    void closeEvent(QCloseEvent* e) override;

    friend class Application;

private:
    Surface* client_;
    QMenuBar* menuBar_ = nullptr;
    QString caption_;
    bool centred_;
    QEventLoop* loop_ = nullptr;
    ModalResult modalResult_ = mrNone;
    bool closing_ = false;
    bool frameAsked_ = false;
    QMargins askedFrame_;
};

} // namespace ui
