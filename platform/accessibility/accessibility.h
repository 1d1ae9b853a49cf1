// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader needs beyond the controls' names: the kind of each
// window (the main window, a dialog, an alert whose text is read when it
// opens), panels that are not taken for windows, announcements of texts that
// change away from the keyboard focus, and a keyboard focus that is always
// somewhere.
//
// Qt's bridge to the Linux accessibility bus (AT-SPI) carries no text with
// an event: a change of name or description reaches a screen reader as "this
// object changed", which it reads only for the focused object, once.  An
// announcement is therefore made as a notification that appears: a small
// object of each window, named with the text and shown, which screen readers
// read out whatever has the focus.
#include <QString>

class QAbstractButton;
class QWidget;

namespace ui {

enum class WindowRole {
    Frame,  // the main window
    Dialog, // a window opened over another, modal while it is shown modally
    Alert,  // a message: its text is read as it opens
};

// Installs the program's accessible interfaces; idempotent, and done by the
// first window made.
void installAccessibility();

// Called by each window as it is made, and each time it is shown modally.
void watchWindow(QWidget* window);
void windowShown(QWidget* window);

// The kind of window screen readers are told `window` is (Dialog until set).
void setWindowRole(QWidget* window, WindowRole role);

// Tells screen readers `text` at once, as a status line would, on behalf of
// `source` (a control of the window the text belongs to).  Nothing for an
// empty text.
void announce(QWidget* source, const QString& text);
// The last text announced for the window of `source` (for tests).
QString lastAnnouncement(QWidget* source);

// Announces what a window shows in words (its name and labels), as a screen
// reader reads a window that opens.
void announceWindow(QWidget* window);

// From now on each new caption of `w` (a panel or a label) is announced.
void announceCaptionChanges(QWidget* w);
// Called by the controls when their caption changes.
void captionChanged(QWidget* w, const QString& text);

// Where the keyboard focus left a window for nowhere (the focused control
// was disabled or hidden), it goes to the window's drawing, which shows it.
// `window`: a window whose focus is looked after now, e.g. once shown.
void keepFocusIn(QWidget* window);
// As a window is shown: the drawing, left with the focus when the window
// was last shown, gives it to the first control that can take it.
void giveFocusToControl(QWidget* window);

// A panel shown over a window, with a button that closes it: while the panel
// is shown the button takes the keyboard focus, and Esc, Enter, the space
// bar and the button's access letter (Alt and the letter, or the letter
// alone) click it.
void closeWithKeys(QWidget* panel, QAbstractButton* close);

} // namespace ui
