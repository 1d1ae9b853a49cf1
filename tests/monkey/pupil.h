// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A short pupil sequence inside the random walk: the pupil picks one module
// and works through it with right answers (a valid mRNA and every amino acid
// named, the three strands of a transcription, the four bases dropped in
// place, the viewer's hot spots), so that the walk reaches the pause banner,
// the question and the end of each exercise.  Each call looks at the
// windows as they are now and gives the next action, or nothing when done.
#include "monkey.h"

#include <optional>

namespace monkey {

class Pupil {
public:
    explicit Pupil(Monkey& m);
    std::optional<Action> next();

private:
    enum Goal { Traduction, Transcription, Complementarite, Structure };
    std::optional<Action> inTranslation(QWidget* top);
    std::optional<Action> inTranscription(QWidget* top);
    std::optional<Action> inPairing(QWidget* top);
    std::optional<Action> inViewer(QWidget* top);
    std::optional<Action> answerQuestion(QWidget* top);
    // The text as the pupil types it, now and then with a slip.
    QString slip(const QString& text);
    // Replaces an entry's text by `text`: select all, then type.
    std::optional<Action> enter(QWidget* top, QLineEdit* edit, const QString& text);
    // The entry holds what the pupil typed last.
    bool entered(const QLineEdit* edit) const;

    Monkey& m_;
    Goal goal_;
    int steps_ = 0;
    int stage_ = 0;
    bool opened_ = false;
    bool reached_ = false;
    QString mrna_;    // translation: the sequence to type
    QString codant_;  // transcription: the coding strand
    QString typed_;   // what the pupil typed last, slips included
    int retries_ = 0;
};

} // namespace monkey
