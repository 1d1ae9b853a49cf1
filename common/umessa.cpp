// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/umessa.h"
#include "platform/accessibility/accessibility.h"
#include "platform/system/screen.h"

#include <QShowEvent>

#include <algorithm>

TFormMessage* FormMessage = nullptr;

namespace message {

namespace {

// Moves `r` inside `screen` where it fits, keeping its size.
QRect keptOn(QRect r, const QRect& screen)
{
    r.moveLeft(std::clamp(r.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - r.width())));
    r.moveTop(std::clamp(r.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - r.height())));
    return r;
}

qint64 area(const QRect& r) { return r.isEmpty() ? 0 : qint64(r.width()) * r.height(); }

} // namespace

QPoint placeClearOf(QSize size, const QRect& screen, const QRect& beside, const QRect& subject)
{
    const int across = beside.center().x() - size.width() / 2;
    const QRect above(QPoint(across, subject.top() - Gap - size.height()), size);
    const QRect below(QPoint(across, subject.bottom() + 1 + Gap), size);
    const int level = subject.center().y() - size.height() / 2;
    const QRect left(QPoint(subject.left() - Gap - size.width(), level), size);
    const QRect right(QPoint(subject.right() + 1 + Gap, level), size);

    // Above or below first, the side with more room on the screen first.
    const int roomAbove = subject.top() - screen.top(), roomBelow = screen.bottom() - subject.bottom();
    QList<QRect> tries = roomAbove >= roomBelow ? QList<QRect>{above, below} : QList<QRect>{below, above};
    tries << left << right;
    QRect best;
    qint64 covered = -1;
    for (const QRect& t : tries) {
        const QRect on = keptOn(t, screen);
        const qint64 c = area(on & subject);
        if (c == 0)
            return on.topLeft();
        if (covered < 0 || c < covered) {
            best = on;
            covered = c;
        }
    }
    return best.topLeft();
}

} // namespace message

namespace {
ui::FormSpec messageSpec()
{
    return {.client = QSize(469, 180),
            .colour = ui::clTeal};
}
} // namespace

TFormMessage::TFormMessage() : ui::Form(messageSpec())
{
    // A message: screen readers read its text as it opens.
    ui::setWindowRole(this, ui::WindowRole::Alert);
    ui::Label::Style style;
    style.pixelSize = 16;
    style.bold = true;
    style.colour = ui::clBlack;
    style.align = Qt::AlignHCenter | Qt::AlignTop;
    style.wordWrap = true;
    Label1 = new ui::Label(client(), 8, 16, 457, 121, QStringLiteral("Label1"), style);

    BitBtn1 = new ui::BitBtn(client(), 200, 144, 75, 25, ui::BitBtnKind::Ok);
    BitBtn1->setDefault(true);
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });

    // A menu that is never displayed: it only binds Esc to the window.
    MainMenu1 = new ui::MenuItem(this, QStringLiteral("MainMenu1"), false);
    Quit1 = new ui::MenuItem(MainMenu1, QStringLiteral("&Quit"), QKeySequence(Qt::Key_Escape),
                              [this] { Quit1Click(); });
}

void TFormMessage::SetClearOf(const QRect& subject, const QRect& beside)
{
    subject_ = subject;
    beside_ = beside;
}

void TFormMessage::showEvent(QShowEvent* e)
{
    // Sent before the window is mapped: placed here (after the centring of
    // the showing), it appears where it belongs, never first at the centre.
    if (!e->spontaneous() && !subject_.isNull()) {
        const QRect screen(0, 0, ui::Screen::Width(), ui::Screen::Height());
        const QMargins m = frameMargins();
        const QPoint corner = message::placeClearOf(size().grownBy(m), screen, beside_, subject_);
        setGeometry(QRect(corner + QPoint(m.left(), m.top()), size()));
        subject_ = beside_ = QRect();
    }
    ui::Form::showEvent(e);
}

void TFormMessage::FormShow() { BitBtn1->setFocus(); }

void TFormMessage::Quit1Click() { Close(); }

void TFormMessage::BitBtn1Click() { Quit1Click(); }
