// SPDX-License-Identifier: GPL-3.0-or-later
// The one-window baseline plus one line of text: what any window that shows
// text pays for the font configuration and the first text layout.
#include "firstframe.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setGeometry(QGuiApplication::primaryScreen()->geometry());
    QLabel label(QStringLiteral("Transcription et traduction de l'ADN"), &w);
    label.setFont(QFont(QStringLiteral("Liberation Sans"), 12, QFont::Bold));
    label.move(20, 20);
    QuitAfterFirstPaint probe(&w);
    w.show();
    return QApplication::exec();
}
