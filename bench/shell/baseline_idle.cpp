// SPDX-License-Identifier: GPL-3.0-or-later
// The bare Qt baseline left open: one frameless full-screen window that
// stays until it is ended, for the idle CPU and memory measures.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget w(nullptr, Qt::FramelessWindowHint);
    w.setGeometry(QGuiApplication::primaryScreen()->geometry());
    w.show();
    return QApplication::exec();
}
