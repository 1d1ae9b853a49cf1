#pragma once
// The exercise question: which amino acid will the next codon bring?
#include "platform/controls.h"
#include "platform/form.h"
#include "platform/menu.h"

class TFormQuestion : public vcl::Form {
public:
    TFormQuestion();

    vcl::Bevel* Bevel1;
    vcl::Label* LabelCodon;
    vcl::Label* Label2;
    vcl::Label* Label3;
    vcl::Edit* Edit1;
    vcl::Label* Label4;
    vcl::Label* Label5;
    vcl::BitBtn* OKBtn;
    vcl::BitBtn* BitBtn1;
    vcl::BitBtn* CancelBtn;
    // Keys of the dialog's default and cancel buttons (never displayed).
    vcl::MenuItem* Touches1;
    vcl::MenuItem* Annuler1;

    void OKBtnClick();
    void BitBtn1Click();
    void CancelBtnClick();

protected:
    void FormShow() override;
    void FormActivate() override;
};

extern TFormQuestion* FormQuestion;
