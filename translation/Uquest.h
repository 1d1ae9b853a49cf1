// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The exercise question: which amino acid will the next codon bring?
#include "platform/widgets/controls.h"
#include "platform/widgets/form.h"
#include "platform/widgets/menu.h"

class TFormQuestion : public ui::Form {
public:
    // The most characters the answer takes: the longest names have 16.
    static constexpr int LongueurReponse = 30;

    TFormQuestion();

    ui::Bevel* Bevel1;
    ui::Label* LabelCodon;
    ui::Label* Label2;
    ui::Label* Label3;
    ui::Edit* Edit1;
    ui::Label* Label4;
    ui::Label* Label5;
    ui::Label* LabelRemarque; // why a wrong answer is wrong, when it is a classic confusion
    ui::BitBtn* OKBtn;
    ui::BitBtn* BitBtn1;
    ui::BitBtn* CancelBtn;
    // Keys of the dialog's default and cancel buttons (never displayed).
    ui::MenuItem* Touches1;
    ui::MenuItem* Annuler1;

    void OKBtnClick();
    void BitBtn1Click();
    void CancelBtnClick();

protected:
    void FormShow() override;
    void FormActivate() override;
};

extern TFormQuestion* FormQuestion;
