// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pastes into an entry through its context menu, opened as a right click
// opens it (QTest's clicks bring no context-menu event offscreen).
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeySequence>
#include <QMenu>
#include <QtTest>

inline void pasteThroughContextMenu(QWidget* edit, const QString& clip)
{
    QGuiApplication::clipboard()->setText(clip);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 10), edit->mapToGlobal(QPoint(20, 10)));
    QApplication::sendEvent(edit, &rightClick);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    // The menu item that shows the paste key.
    QAction* paste = nullptr;
    const QString pasteKey = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 1) == pasteKey)
            paste = a;
    QVERIFY(paste && paste->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(paste).center());
    QTRY_VERIFY(!QApplication::activePopupWidget());
}
