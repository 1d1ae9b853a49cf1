// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
#include <QList>
#include <QString>

class QWidget;

namespace ui {

class Form;

// The application object: title, creation of the windows, event loop.
class Application {
public:
    // Loads the embedded fonts and sets the look shared by every window.
    static void initialise();
    // The text of the program's task-bar button.
    static void SetTitle(const QString& title);
    static QString Title();
    // Creates a window; the first one created becomes the main window.
    template <class F>
    static void CreateForm(F*& instance)
    {
        instance = new F();
        registerForm(instance);
    }
    // Shows the main window, runs its activation handler and dispatches
    // events until the main window closes.
    static int Run();
    // Destroys every window created by CreateForm, last created first.
    static void destroyForms();
    // The windows created by CreateForm, in their order of creation.
    static const QList<Form*>& forms();

private:
    static void registerForm(Form* f);
};

// The standard information box: title "Information", the information icon,
// the text, and one "OK" button.  Returns when the box is closed.
void MessageDlgInformation(const QString& text);

} // namespace ui
