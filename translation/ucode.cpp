#include "translation/ucode.h"
#include "translation/Utrad.h"
#include "translation/codetable.h"
#include "translation/tradpictures.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

TFormCode* FormCode = nullptr;

namespace {

vcl::FormSpec codeSpec()
{
    vcl::FormSpec s;
    s.caption = QStringLiteral("Code génétique : correspondance codon <-> acide aminé");
    s.client = QSize(400, 349);
    s.colour = vcl::clWhite;
    s.frame = vcl::Frame::Dialog;
    s.stayOnTop = true;
    return s;
}

// A menu bar whose items show their image and their caption side by side
// (Qt's own bar shows only the image of an item that has one).
class ImageAndTextMenuBarStyle : public QProxyStyle {
public:
    explicit ImageAndTextMenuBarStyle(const QString& base) : QProxyStyle(base) {}

    QSize sizeFromContents(ContentsType type, const QStyleOption* opt, const QSize& size,
                           const QWidget* w) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
        if (type == CT_MenuBarItem && item && !item->icon.isNull()) {
            const QSize text = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
            const QSize both(iconSize + gap + text.width(), qMax(iconSize, text.height()));
            return QProxyStyle::sizeFromContents(type, opt, both, w);
        }
        return QProxyStyle::sizeFromContents(type, opt, size, w);
    }

    void drawControl(ControlElement el, const QStyleOption* opt, QPainter* p, const QWidget* w) const override
    {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(opt);
        if (el != CE_MenuBarItem || !item || item->icon.isNull()) {
            QProxyStyle::drawControl(el, opt, p, w);
            return;
        }
        // The base style draws the item's background and highlight only.
        QStyleOptionMenuItem bare(*item);
        bare.icon = QIcon();
        bare.text.clear();
        QProxyStyle::drawControl(el, &bare, p, w);
        const QSize text = item->fontMetrics.size(Qt::TextShowMnemonic, item->text);
        const int width = iconSize + gap + text.width();
        const QRect r = item->rect;
        const int left = r.left() + (r.width() - width) / 2;
        const bool enabled = item->state & State_Enabled;
        const QPixmap pm = item->icon.pixmap(QSize(iconSize, iconSize), p->device()->devicePixelRatio(),
                                             enabled ? QIcon::Normal : QIcon::Disabled);
        p->drawPixmap(QRect(left, r.top() + (r.height() - iconSize) / 2, iconSize, iconSize), pm);
        drawItemText(p, QRect(left + iconSize + gap, r.top(), text.width(), r.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, item->palette, enabled,
                     item->text, QPalette::ButtonText);
    }

private:
    static constexpr int iconSize = 16;
    static constexpr int gap = 4;
};

} // namespace

TFormCode::TFormCode() : vcl::Form(codeSpec())
{
    QWidget* c = client();
    Image1 = new vcl::Image(c, 0, 0, 400, 315);
    Button1 = new vcl::Button(c, 125, 320, 151, 25, QStringLiteral("&Fermer cette fenêtre"));
    Button1->setCursor(Qt::UpArrowCursor);
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Quitter1Click(); });

    auto* style = new ImageAndTextMenuBarStyle(QApplication::style()->name());
    style->setParent(this);
    menuBar()->setStyle(style);
    Quitter1 = new vcl::MenuItem(this, QStringLiteral("&Quitter"));
    Quitter1->setOnClick([this] { Quitter1Click(); });
    Quitter1->SetIcon(vcl::glyphFromSvg(QStringLiteral(":/glyphs/door.svg")).icon());
    Quitter1->SetShortCut(QKeySequence(Qt::Key_Escape));
}

void TFormCode::FormShow()
{
    // Drawn once, when first shown.
    if (Image1->Picture().isNull())
        Image1->SetPicture(trad::imageCodeGenetique(trad::pictureRatio(qApp->devicePixelRatio())));
    Button1->setFocus();
}

void TFormCode::Quitter1Click() { Close(); }

void TFormCode::FormClose()
{
    // The translation window underneath is drawn again at once.
    if (FormTrad)
        FormTrad->Repaint();
}
