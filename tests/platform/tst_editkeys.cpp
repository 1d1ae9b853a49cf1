// SPDX-License-Identifier: GPL-3.0-or-later
// The entry reports each key released in it whatever path the key took:
// straight from the keyboard, or held back and delivered again by the
// accessibility bridge, with or without scan codes.  The events are sent as
// the window system and the bridge send them, in the same order.
#include "platform/widgets/controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

namespace {

struct Key {
    int code;
    QString text;
    quint32 scan;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

void send(QWidget* w, QEvent::Type type, const Key& k)
{
    QKeyEvent e(type, k.code, k.mods, k.scan, 0, 0, k.text);
    QApplication::sendEvent(w, &e);
}

} // namespace

class TestEditKeys : public QObject {
    Q_OBJECT
private slots:
    void releasesReported_data()
    {
        QTest::addColumn<bool>("bridge");
        QTest::addColumn<bool>("scanCodes");
        QTest::newRow("straight from the keyboard") << false << false;
        // The bridge holds each key back and delivers it again: Qt then
        // offers the key to the shortcuts a second time, without its scan
        // code, before the press.
        QTest::newRow("delivered again by the accessibility bridge") << true << true;
        QTest::newRow("delivered again, no scan codes") << true << false;
    }
    void releasesReported()
    {
        QFETCH(bool, bridge);
        QFETCH(bool, scanCodes);
        QWidget window;
        auto* edit = new ui::Edit(&window, 0, 0, 200, 24, 33, true);
        QList<int> released;
        edit->onKeyUp = [&](int key) { released << key; };
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        const QString typed = QStringLiteral("ATGG");
        for (int i = 0; i < typed.size(); ++i) {
            if (!bridge) {
                QTest::keyClick(edit, typed[i].toLower().toLatin1());
                continue;
            }
            const Key k{Qt::Key_A + (typed[i].unicode() - 'A'), typed.mid(i, 1).toLower(),
                        scanCodes ? quint32(30 + i) : 0u};
            // The window system's offer, then the press and release the
            // bridge sends again (not spontaneous).
            send(edit, QEvent::ShortcutOverride, k);
            send(edit, QEvent::KeyPress, k);
            send(edit, QEvent::KeyRelease, k);
        }
        QCOMPARE(edit->Text(), typed);
        QCOMPARE(released, (QList<int>{Qt::Key_A, Qt::Key_T, Qt::Key_G, Qt::Key_G}));
    }

    // Shift+1 on a French keyboard, Shift let go before the key: the press
    // is "1", the release "&", the same physical key (delivered again by the
    // bridge).  Its release is reported once and later keys still are.
    void keyCodeChangedByModifier()
    {
        QWidget window;
        auto* edit = new ui::Edit(&window, 0, 0, 200, 24, 33, true);
        QList<int> released;
        edit->onKeyUp = [&](int key) { released << key; };
        window.show();
        edit->setFocus();
        const Key one{Qt::Key_1, QStringLiteral("1"), 10, Qt::ShiftModifier};
        send(edit, QEvent::ShortcutOverride, one);
        send(edit, QEvent::KeyPress, one);
        send(edit, QEvent::KeyRelease, Key{Qt::Key_Ampersand, QStringLiteral("&"), 10});
        const Key a{Qt::Key_A, QStringLiteral("a"), 38};
        send(edit, QEvent::ShortcutOverride, a);
        send(edit, QEvent::KeyPress, a);
        send(edit, QEvent::KeyRelease, a);
        QCOMPARE(released, (QList<int>{Qt::Key_Ampersand, Qt::Key_A}));
    }
};

QTEST_MAIN(TestEditKeys)
#include "tst_editkeys.moc"
