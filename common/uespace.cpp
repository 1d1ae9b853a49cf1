// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/uespace.h"
#include "platform/accessibility/accessibility.h"

#include <QMouseEvent>

TFormEspace* FormEspace = nullptr;

namespace {

ui::FormSpec espaceSpec()
{
    return {.caption = QStringLiteral("FormEspace"),
            .client = QSize(600, 43),
            .colour = ui::clTeal,
            .centred = false};
}

// The label fills the banner; a click anywhere on it ends the pause.
class BannerLabel : public ui::Label {
public:
    BannerLabel(QWidget* parent, const Style& style, std::function<void()> onClick)
        : ui::Label(parent, 0, 0, parent->width(), parent->height(),
                     QStringLiteral("APPUYER SUR LA BARRE D'ESPACEMENT POUR CONTINUER"), style),
          onClick_(std::move(onClick))
    {
    }

protected:
    void mousePressEvent(QMouseEvent*) override { onClick_(); }

private:
    std::function<void()> onClick_;
};

} // namespace

TFormEspace::TFormEspace() : ui::Form(espaceSpec())
{
    move(134, 425);
    ui::Label::Style style;
    style.pixelSize = 16;
    style.bold = true;
    style.colour = ui::clWhite;
    style.align = Qt::AlignHCenter | Qt::AlignTop;
    Label1 = new BannerLabel(client(), style, [this] { Quitter1Click(); });
    // Read as it opens: "Pause", then the instruction.
    ui::setWindowRole(this, ui::WindowRole::Alert);
    setAccessibleName(QStringLiteral("Pause"));

    // Only the plain space bar: Shift+space and the others do nothing.
    MainMenu1 = new ui::MenuItem(this, QStringLiteral("MainMenu1"), false);
    Quitter1 = new ui::MenuItem(MainMenu1, QStringLiteral("Quitter"), QKeySequence(Qt::Key_Space),
                                 [this] { Quitter1Click(); });
}

void TFormEspace::Quitter1Click() { Close(); }

void TFormEspace::ClientResized()
{
    Label1->setGeometry(0, 0, client()->width(), client()->height());
}
