// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Runs a test's steps inside one of the program's windows shown modally.
#include "modalhelper.h"
#include "platform/widgets/form.h"

#include <QtTest>

// Opens `form` modally, waits until it is active (its keys then reach its
// shortcuts), runs `body` in it and closes it.
inline void whileShown(ui::Form* form, const std::function<void()>& body)
{
    bool active = false;
    ModalDriver driver;
    driver.then([&](QWidget* w) {
        if (w != form)
            return false;
        active = QTest::qWaitForWindowActive(form);
        if (active)
            body();
        if (form->isVisible())
            form->Close();
        return true;
    });
    form->ShowModal();
    QCOMPARE(driver.pending(), 0);
    QVERIFY2(active, "the window never became active");
}
