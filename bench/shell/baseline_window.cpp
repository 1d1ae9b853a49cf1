// SPDX-License-Identifier: GPL-3.0-or-later
// The smallest Qt Widgets program comparable with ours: one frameless
// full-screen window, quitting after its first painted frame.
#include "firstframe.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setGeometry(QGuiApplication::primaryScreen()->geometry());
    QuitAfterFirstPaint probe(&w);
    w.show();
    return QApplication::exec();
}
