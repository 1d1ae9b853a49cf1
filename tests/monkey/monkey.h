// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A random pupil: a seeded walk of real key and mouse events through the
// program's nine windows, with the program's rules checked after each event.
// Events go in through Qt's platform entry points (as the window system
// would send them) to whatever window is active, modal ones and menus
// included.  The same seed gives the same walk.
#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <random>
#include <vector>

class QFile;
class QLineEdit;
class QTimer;
class QWidget;
class QWindow;

namespace ui {
class Form;
}

namespace monkey {

// One pupil action, written as one line of text so that a walk can be read
// back and replayed.  The window is named, not pointed at: it is looked up
// when the action runs.
struct Action {
    enum Kind : char {
        Key = 'K',    // a key pressed; released at the start of the next action
        Type = 'T',   // text typed, one key per character
        Paste = 'P',  // text put on the clipboard, then Ctrl+V
        Click = 'C',  // a press and release at one point
        Drag = 'D',   // a press at the first point, moves, release at the last
    };
    Kind kind = Key;
    QString window;
    int key = 0;
    int mods = 0;
    QString text;
    int button = 1;
    QList<QPoint> points;
    bool pupil = false; // part of a sequence that types right answers

    QString toLine() const;
    static std::optional<Action> fromLine(const QString& line);
};

struct Options {
    quint64 seed = 1;
    qint64 actions = 10000;
    qint64 rssEvery = 0;     // print the resident memory every so many actions
    int pupilPermille = 10;  // chance of starting a pupil sequence, per thousand actions
    QString replayFile;      // run these actions instead of random ones
    QString logFile;         // write every action here as it runs
    bool quiet = false;
    QStringList skip;        // rules left unchecked: broken rules whose text holds one of these
};

class Pupil;

class Monkey : public QObject {
public:
    explicit Monkey(const Options& options);
    ~Monkey() override;

    // Arms the walk; it runs inside the program's event loop.
    void start();
    // After the event loop has ended: the last check and the summary.
    // Returns the process's exit code.
    int finish();

    // The rules of the program, as seen from outside the windows; one line
    // per rule broken.
    static QStringList violations();

    // Window names used in action lines.
    static QString nameOf(QWidget* top);
    static QWidget* windowNamed(const QString& name);
    // The window that receives keys now: a menu, else the active window.
    static QWidget* activeTop();
    // Activates the window on top when the active one has gone.
    static void activateTop();

    // Random numbers of the walk.
    int rnd(int n);
    bool chance(int permille) { return rnd(1000) < permille; }

    // Actions built from the program's own controls.
    Action keyTo(QWidget* top, int key, int mods = 0, const QString& text = {});
    Action typeTo(QWidget* top, const QString& text);
    Action clickOn(QWidget* w, QPoint local = QPoint(-1, -1), int button = 1);

private:
    void tick(int depth);
    QTimer* timerAt(int depth);
    void step();
    void check();
    Action generate();
    Action randomKey(QWidget* top);
    Action randomText(QWidget* top, bool paste);
    Action randomClick(QWidget* top);
    Action randomDrag(QWidget* top);
    // The action would lock the translation window's mode.
    bool locks(const Action& a) const;
    QString randomString(int maxLength);
    void execute(const Action& a);
    void flushRelease();
    void record(const Action& a);
    void fail(const QStringList& why);
    void windDown();
    void noteStates();

    Options opt_;
    std::mt19937_64 rng_;
    std::vector<QTimer*> timers_;
    QTimer* closer_ = nullptr;
    int level_ = 0;
    int waited_ = 0;      // turns waited for a closed window's loop to end
    int settle_ = 0;      // turns of the loop left before the rules are checked
    qint64 lastRss_ = 0;
    bool done_ = false;
    qint64 count_ = 0;
    qint64 pupilCount_ = 0;
    std::unique_ptr<Pupil> pupil_;
    std::deque<QString> recent_;   // the last actions, for the failure report
    std::unique_ptr<QFile> log_;
    QList<Action> replay_;
    qsizetype replayAt_ = 0;
    QList<QPointer<ui::Form>> forms_;
    // A key pressed by the last action and not yet released.
    struct Held {
        int key = 0;
        int mods = 0;
        QString text;
    };
    std::optional<Held> held_;
    int timestamp_ = 0;
    QHash<QString, qint64> seen_; // deep states reached, for the summary
    QString lastSeen_;
    bool failed_ = false;
};

} // namespace monkey
