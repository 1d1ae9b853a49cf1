#include "shell/startup.h"

#include "platform/application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    shell::CreateApplicationForms();
    const int code = ui::Application::Run();
    ui::Application::destroyForms();
    return code;
}
