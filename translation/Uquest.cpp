// SPDX-License-Identifier: GPL-3.0-or-later
#include "translation/Uquest.h"
#include "translation/ucode.h"
#include "common/sequenceentry.h"

TFormQuestion* FormQuestion = nullptr;

namespace {
ui::FormSpec questionSpec()
{
    return {.caption = QStringLiteral("Veuillez répondre à cette question S.V.P."),
            .client = QSize(553, 162),
            .colour = ui::clTeal,
            .frame = ui::Frame::Single,
            .stayOnTop = true,
            .fontPixels = 13,
            .fontBold = true,
            .fontColour = ui::clBlack};
}

ui::Label* label(QWidget* parent, int left, int top, const QString& caption, const QColor& colour)
{
    ui::Label::Style st;
    st.bold = true;
    st.colour = colour;
    st.autoSize = true;
    return new ui::Label(parent, left, top, 0, 0, caption, st);
}
} // namespace

TFormQuestion::TFormQuestion() : ui::Form(questionSpec())
{
    QWidget* c = client();
    Bevel1 = new ui::Bevel(c, 8, 8, 537, 109);
    LabelCodon = label(c, 16, 16, QStringLiteral("Prochain codon : "), ui::clBlack);
    Label2 = label(c, 16, 32, QStringLiteral("Quel sera le prochain acide aminé incorporé ?"), ui::clMaroon);
    Label3 = label(c, 16, 64, QStringLiteral("Acide aminé :"), ui::clNavy);
    // Room for a whole answer: an abbreviation or a name ("acide glutamique").
    Edit1 = new ui::Edit(c, 112, 56, 121, 30, LongueurReponse, true);
    ui::setFontAndColour(Edit1, 19, true, false, ui::clBlack);
    Edit1->setAccessibleName(QStringLiteral("Acide aminé (nom abrégé en 3 lettres)"));
    // A pasted answer loses its invisible characters before the limit
    // applies.
    Edit1->setPastedTextCleaner(common::SansInvisibles);
    Label4 = label(c, 240, 56, QStringLiteral("(nom abrégé en 3 lettres, exemple : LYS)"), ui::clBlack);
    Label5 = label(c, 240, 72, QStringLiteral("(utiliser NS s'il s'agit d'un codon STOP)"), ui::clBlack);
    // The remark on a wrong answer that is a classic confusion, in white:
    // 4.8:1 on teal, where black reaches 4.4:1.
    {
        ui::Label::Style st;
        st.bold = true;
        st.colour = ui::clWhite;
        LabelRemarque = new ui::Label(c, 16, 94, 521, 18, QString(), st);
    }

    OKBtn = new ui::BitBtn(c, 32, 128, 77, 27, ui::BitBtnKind::Ok);
    OKBtn->setDefault(true);
    BitBtn1 = new ui::BitBtn(c, 207, 127, 139, 27, ui::BitBtnKind::Help, QStringLiteral("Code génétique"));
    CancelBtn = new ui::BitBtn(c, 436, 128, 77, 27, ui::BitBtnKind::Cancel);
    QObject::connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    QObject::connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    QObject::connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    // Enter in the answer field confirms with the default button.
    QObject::connect(Edit1, &QLineEdit::returnPressed, this, [this] { OKBtn->click(); });

    // Esc gives up the question, as the cancel button does.
    Touches1 = new ui::MenuItem(this, QStringLiteral("Touches1"), false);
    Annuler1 = new ui::MenuItem(Touches1, QStringLiteral("Annuler"), QKeySequence(Qt::Key_Escape),
                                 [this] { CancelBtnClick(); });

    QWidget::setTabOrder(Edit1, OKBtn);
    QWidget::setTabOrder(OKBtn, BitBtn1);
    QWidget::setTabOrder(BitBtn1, CancelBtn);
}

void TFormQuestion::FormShow()
{
    // The answer field has the focus: it reads the codon and the question.
    QStringList said;
    for (const ui::Label* l : {LabelRemarque, LabelCodon, Label2, Label4, Label5})
        if (!l->Caption().isEmpty())
            said << l->Caption();
    Edit1->setAccessibleDescription(said.join(QLatin1Char(' ')));
    Edit1->setFocus();
}

void TFormQuestion::FormActivate() { Edit1->setFocus(); }

void TFormQuestion::OKBtnClick()
{
    Edit1->setFocus();
    Close(ui::mrOk);
}

void TFormQuestion::BitBtn1Click()
{
    FormCode->ShowModal();
    Edit1->setFocus();
}

void TFormQuestion::CancelBtnClick() { Close(ui::mrCancel); }
