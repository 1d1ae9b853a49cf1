// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/scaling.h"
#include "shell/startup.h"

#include "platform/application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // Sized for a 1024 x 768 screen, scaled up on a larger one.
    const auto app = shell::makeApplication(argc, argv);
    shell::CreateApplicationForms();
    const int code = ui::Application::Run();
    ui::Application::destroyForms();
    return code;
}
