// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The modal message window: a text of a few lines in large bold letters
// above an OK button.  Esc, Enter, the space bar and a click on OK close it.
// It shows at the centre of the screen, or, when its caller says what on the
// screen the message speaks of, clear of that.
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menu.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace message {

// Pixels left between the window and what it must not cover.
inline constexpr int Gap = 8;

// The top-left corner, on `screen`, of a window of `size` that covers none
// of `subject`: centred across `beside` (the caller's window) and just above
// or just below the subject, on the side with more room; failing both,
// beside it on the left or the right; failing all four, wherever it covers
// least of it.  Always wholly on the screen when it fits there.
QPoint placeClearOf(QSize size, const QRect& screen, const QRect& beside, const QRect& subject);

} // namespace message

class TFormMessage : public ui::Form {
public:
    TFormMessage();

    ui::Label* Label1;
    ui::BitBtn* BitBtn1;
    ui::MenuItem* MainMenu1;
    ui::MenuItem* Quit1;

    void Quit1Click();
    void BitBtn1Click();

    // For the next showing only: the window goes clear of `subject` (screen
    // coordinates), near `beside`, instead of the centre of the screen.
    void SetClearOf(const QRect& subject, const QRect& beside);

protected:
    void FormShow() override;
    void showEvent(QShowEvent* e) override;

private:
    QRect subject_, beside_;
};

extern TFormMessage* FormMessage;
