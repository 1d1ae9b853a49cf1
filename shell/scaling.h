// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The whole program is laid out for a 1024 x 768 screen.  On a larger screen
// (a projector, a full-HD monitor) it is scaled up by Qt so that it fills the
// screen as it would fill a 1024 x 768 one, every text and picture drawn at
// the screen's own resolution.  The factor must be chosen before the
// application object exists: where the screen asks for one, the application
// object that read the screen is made again, before any window exists.
#include <QSize>
#include <QString>

#include <memory>

class QApplication;
class QScreen;

namespace shell {

// The logical screen the program is laid out for.
inline constexpr QSize DesignScreen{1024, 768};

// min(W / 1024, H / 768) for a screen of `nativeSize` device pixels, never
// below 1: a smaller screen is not shrunk.
qreal projectorFactor(QSize nativeSize);

// How the program fills a screen of `nativeSize` device pixels on which the
// platform already applies `platformRatio` (a desktop's own scaling).
// Qt gives a window of L logical pixels qRound(L x ratio) device pixels, so
// a whole logical size rarely lands on the screen's edge (1366 x 1.40625 =
// 1920.9: 1921).  The ratio is therefore the projector factor moved, where
// needed, by a few thousandths at most, so that the main window's whole
// logical size is exactly the screen's device pixels.
struct ScreenFit {
    qreal ratio = 1.0;  // device pixels per logical pixel, platform included
    QSize logical;      // the size the main window is laid out on
    QString setting;    // the QT_SCALE_FACTOR to set; empty: none to add
};
ScreenFit fitScreen(QSize nativeSize, qreal platformRatio);

// The QT_SCALE_FACTOR to set for a screen of `nativeSize` device pixels on
// which the platform already applies `platformRatio`: the part of the ratio
// above that the platform does not give.  An empty text when no scaling is
// to be added.
QString scaleFactorSetting(QSize nativeSize, qreal platformRatio);
// The same for `screen` as Qt shows it now (its logical size and ratio).
QString scaleFactorSetting(const QScreen* screen);

// Whether the user chose a scaling for Qt programs: QT_SCALE_FACTOR or
// QT_SCREEN_SCALE_FACTORS set, or high-DPI scaling turned off.  Their choice
// wins over the program's.
bool userChoseScaling();

// Makes the application object.  Unless the user chose a scaling, reads the
// screen and, where it is larger than 1024 x 768, sets QT_SCALE_FACTOR, and
// gives the windows the logical screen size that is exactly the screen's
// device pixels.
// On X11 the X screen is read from the X server before the application
// object exists (about a millisecond), and on Windows the primary monitor's
// display mode and DPI; offscreen, the application object reads its screen
// and is made again; elsewhere (Wayland, whose compositor scales by itself)
// nothing is added.
std::unique_ptr<QApplication> makeApplication(int& argc, char** argv);

} // namespace shell
