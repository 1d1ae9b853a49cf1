// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start-up, timed from outside: it creates every window, shows
// the main menu, and quits once the menu's first frame is painted.
#include "firstframe.h"

#include "shell/Noir.h"
#include "shell/startup.h"
#include "platform/widgets/application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    shell::CreateApplicationForms();
    QuitAfterFirstPaint probe(FormNoir->Image3);
    const int code = ui::Application::Run();
    ui::Application::destroyForms();
    return code;
}
