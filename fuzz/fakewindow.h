// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The transcription window as its workflow sees it, held in plain fields:
// the entry, the prompt, the enabled states, the texts shown.
#include "transcription/transcription.h"

// Stands in for the transcription window without any widget: what the workflow sets lands in
// public fields that a harness reads and writes directly. Storing a text triggers nothing, so
// after filling saisie the caller runs ToucheRelachee itself before SaisieTerminee.
struct FakeWindow : transcription::TransWindow {
    // Nonzero makes the first entry the coding strand, 0 the transcribed one.
    int mode = 1;
    QString saisie, invite, info, commentaire, transmis;
    bool saisieEnabled = true, boutonEnabled = false, menuEnabled = true, panneau = true;
    int pauses = 0, remarques = 0, redessins = 0;

    int Mode() const override { return mode; }
    QString Saisie() const override { return saisie; }
    void SetSaisie(const QString& t) override { saisie = t; }
    void SetSaisieEnabled(bool on) override { saisieEnabled = on; }
    void FocusSaisie() override {}
    bool BoutonSaisieEnabled() const override { return boutonEnabled; }
    void SetBoutonSaisieEnabled(bool on) override { boutonEnabled = on; }
    void SetMenuSaisieEnabled(bool on) override { menuEnabled = on; }
    QString Invite() const override { return invite; }
    // Kept unchanged, because Etape works out the current stage from this text.
    void SetInvite(const QString& t) override { invite = t; }
    void SetInfo(const QString& t) override { info = t; }
    void SetCommentaire(const QString& t) override { commentaire = t; }
    void SetTransmis(const QString& t) override { transmis = t; }
    void SetPanneauSaisieVisible(bool on) override { panneau = on; }
    void Redessiner() override { ++redessins; }
    // Returns at once; the count shows whether a refused entry paused.
    void Pause() override { ++pauses; }
    void Remarque(const QString&) override { ++remarques; }
};
