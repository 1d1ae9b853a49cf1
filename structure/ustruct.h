// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The structure viewer: three tabbed pages of annotated pictures (a
// nucleotide, the double helix, base pairing), hot spots leading from one
// page to the other, and a pair of nucleotides turning on itself.  Modal;
// its opener sets the page before showing it.
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menu.h"

#include <QImage>
#include <array>

class QTimer;

// The twelve 280 x 135 frames of the turning pair, each drawn the first time
// it is asked for and kept: its alpha channel is its mask.
class TFrameList {
public:
    static constexpr int Count = 12;
    explicit TFrameList(qreal devicePixelRatio = 1.0) : ratio_(devicePixelRatio) {}
    // Makes `bitmap` a 280 x 135 white picture with frame `index` drawn
    // through its mask at (0, 0).
    void GetBitmap(int index, QImage& bitmap);
    const QImage& frame(int index);
    bool isDrawn(int index) const { return !frames_[index].isNull(); }

private:
    qreal ratio_;
    std::array<QImage, Count> frames_;
};

class TFormStruct : public ui::Form {
public:
    TFormStruct();

    ui::MenuItem* Quitter1;
    ui::MenuItem* Espace1;  // empty, keeps the author item apart
    ui::MenuItem* Auteur1;

    ui::TabbedNotebook* Tab;
    // Page 0: the nucleotide.
    ui::Image* Image1;
    ui::Shape* Shape2;
    // Page 1: the double helix.
    ui::Image* Image2;
    ui::Shape* Shape1;
    // Page 2: base pairing.
    ui::Image* Image3;
    ui::Image* Image4;
    ui::Image* Image5;
    ui::Image* ImageT;  // invisible scratch picture of the animation

    TFrameList ImageList1;
    QTimer* Timer1;
    int NumeroImage = 0;  // the frame shown last (reached, while closed), 0 to 11

    void Quitter1Click();
    void Shape1MouseDown(Qt::MouseButton button);
    void Shape2MouseDown(Qt::MouseButton button);
    void Timer1Timer();

protected:
    void FormShow() override;
    void FormActivate() override;

private:
    // Draws the pictures of a page the first time it is shown.
    void ensurePictures(int page);
    // Puts frame NumeroImage into Image5, through the scratch picture ImageT.
    void showFrame();
    // Names and page descriptions for screen readers; keys to turn pages.
    void pourLecteursEtClavier();
};

extern TFormStruct* FormStruct;
