#pragma once
// The structure viewer: three tabbed pages of annotated pictures (a
// nucleotide, the double helix, base pairing), hot spots leading from one
// page to the other, and a pair of nucleotides turning on itself.  Modal;
// its opener sets the page before showing it.
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menu.h"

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

class TFormStruct : public vcl::Form {
public:
    TFormStruct();

    vcl::MenuItem* Quitter1;
    vcl::MenuItem* Espace1;  // empty, keeps the author item apart
    vcl::MenuItem* Auteur1;

    vcl::TabbedNotebook* Tab;
    // Page 0: the nucleotide.
    vcl::Image* Image1;
    vcl::Shape* Shape2;
    // Page 1: the double helix.
    vcl::Image* Image2;
    vcl::Shape* Shape1;
    // Page 2: base pairing.
    vcl::Image* Image3;
    vcl::Image* Image4;
    vcl::Image* Image5;
    vcl::Image* ImageT;  // invisible scratch picture of the animation

    TFrameList ImageList1;
    QTimer* Timer1;
    int NumeroImage = 0;  // the frame shown last, 0 to 11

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
};

extern TFormStruct* FormStruct;
