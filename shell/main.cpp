#include "shell/startup.h"

#include "platform/application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    shell::CreateApplicationForms();
    const int code = vcl::Application::Run();
    vcl::Application::destroyForms();
    return code;
}
