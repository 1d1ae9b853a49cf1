// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The base-pairing exercise: the pupil drags each loose base in front of its
// complementary base; a wrong drop is explained in the message window, a
// correct one locks the base in place and brings the next.
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menu.h"

#include <functional>

// The exercise's state, reset at each opening of the window.
extern int BaseCourante;        // the base being placed, 1 to 4
extern bool GlissementEnCours;  // a button was pressed on the loose base, not yet released
extern int PriseX, PriseY;      // where, in the loose base, the button was pressed
extern bool ReponseJuste;       // result of the last check

// The loose base: a picture that reports mouse presses, moves and releases
// in its own coordinates.  While a button is held after a press on it, moves
// and the release keep coming to it even outside it.  It also takes the
// keyboard focus (shown by a dashed frame) and reports the keys pressed on
// it; onKey returns false for a key it leaves to the window.
class DragImage : public ui::Image {
public:
    DragImage(QWidget* parent, int left, int top, int width, int height);
    std::function<void(Qt::MouseButton, int x, int y)> onMouseDown;
    std::function<void(int x, int y)> onMouseMove;
    std::function<void(Qt::MouseButton, int x, int y)> onMouseUp;
    std::function<bool(int key, Qt::KeyboardModifiers)> onKey;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

class TFormCompl : public ui::Form {
public:
    TFormCompl();

    ui::Bevel* Bevel1;
    ui::Image* Image1;
    ui::Image* Image2;
    ui::Image* Image3;
    ui::Image* Image4;
    ui::Image* IB1;
    ui::Image* IB2;
    ui::Image* IB3;
    ui::Image* IB4;
    DragImage* IB;
    ui::Panel* Panel1;
    ui::Label* Label1;
    ui::Button* ButSchema;
    ui::Button* ButRetry;
    ui::Button* ButQuit;

    ui::MenuItem* Quitter1;
    ui::MenuItem* Ranger1;
    ui::MenuItem* Depart1;
    ui::MenuItem* Suivant1;
    ui::MenuItem* Verifier1;
    ui::MenuItem* Figer1;

    void Depart1Click();
    void Suivant1Click();
    void Verifier1Click();
    void Figer1Click();
    void IBMouseDown(Qt::MouseButton Button, int X, int Y);
    void IBMouseMove(int X, int Y);
    void IBMouseUp(Qt::MouseButton Button, int X, int Y);
    void ButSchemaClick();
    void ButRetryClick();
    void ButQuitClick();
    void Quitter1Click();

    // The loose base moved by the keyboard: the arrow keys move it by
    // KeyStep pixels under the same rule as a drag; with Shift, to the next
    // stop (the start or drop column, a row exactly in front of its fixed
    // base; ShiftStep pixels past the last); Enter or the space bar let it
    // go, exactly as a mouse release there.
    static constexpr int KeyStep = 4;
    static constexpr int ShiftStep = 20;
    bool IBKeyDown(int key, Qt::KeyboardModifiers modifiers);

    // IB1 to IB4 by number (1 to 4).
    ui::Image* placeImage(int n) const;
    // True once the eight base pictures have been drawn.
    bool picturesLoaded() const { return picturesLoaded_; }

protected:
    void FormActivate() override;

private:
    // The pictures are drawn when first needed, not at start-up.
    void ChargerImages();
    // French names of the pictures, for screen readers.
    void nommerImages();
    // Keeps the accessible description of the exercise's picture current.
    void decrireScene();
    bool picturesLoaded_ = false;
};

extern TFormCompl* FormCompl;
