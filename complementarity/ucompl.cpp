#include "complementarity/ucompl.h"
#include "complementarity/basepictures.h"
#include "complementarity/pairing.h"

#include "common/umessa.h"
#include "structure/ustruct.h"

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

TFormCompl* FormCompl = nullptr;

int BaseCourante = 1;
bool GlissementEnCours = false;
int PriseX = 0;
int PriseY = 0;
bool ReponseJuste = false;

using appariement::Side;

namespace {

ui::FormSpec complSpec()
{
    return {.caption = QStringLiteral("Complémentarité des bases"),
            .client = QSize(640, 460),
            .colour = ui::clBlack};
}

ui::Image* pictureAt(QWidget* parent, const QRect& r)
{
    return new ui::Image(parent, r.left(), r.top(), r.width(), r.height());
}

// A circular arrow turning clockwise: start again.
void drawRetryGlyph(QPainter& p)
{
    QPen pen(QColor(0, 0, 128), 2.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    const QRectF ring(2.5, 2.5, 11, 11);
    // Qt's angles run counter-clockwise from three o'clock, in 16ths of a degree.
    p.drawArc(ring, 100 * 16, 290 * 16);
    const qreal a = qDegreesToRadians(100.0);
    const QPointF tip(8 + 5.5 * std::cos(a), 8 - 5.5 * std::sin(a));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    p.drawPolygon(QPolygonF({tip + QPointF(3.6, 0), tip + QPointF(-0.6, -3.4),
                             tip + QPointF(-0.6, 3.4)}));
}

// Two bases face to face joined by red dots: the summary diagram.
void drawSchemaGlyph(QPainter& p)
{
    p.setPen(QPen(QColor(0, 0, 255), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 2.5), QPointF(3, 13.5));
    p.setPen(QPen(QColor(96, 96, 96), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(13, 2.5), QPointF(13, 13.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 0, 0));
    for (qreal y : {4.5, 8.0, 11.5})
        for (qreal x : {6.0, 8.0, 10.0})
            p.drawEllipse(QPointF(x, y), 0.8, 0.8);
}

void setGlyph(ui::Button* b, const ui::Glyph& g)
{
    b->setIcon(g.icon());
    b->setIconSize(QSize(16, 16));
}

int floorOf(qreal v) { return qFloor(v); }

}  // namespace

void DragImage::mousePressEvent(QMouseEvent* e)
{
    if (onMouseDown)
        onMouseDown(e->button(), floorOf(e->position().x()), floorOf(e->position().y()));
}

void DragImage::mouseMoveEvent(QMouseEvent* e)
{
    if (onMouseMove)
        onMouseMove(floorOf(e->position().x()), floorOf(e->position().y()));
}

void DragImage::mouseReleaseEvent(QMouseEvent* e)
{
    if (onMouseUp)
        onMouseUp(e->button(), floorOf(e->position().x()), floorOf(e->position().y()));
}

TFormCompl::TFormCompl() : ui::Form(complSpec())
{
    // Created bottom to top: the frame, the pictures, the loose base above
    // them, and the panel above everything.
    Bevel1 = new ui::Bevel(client(), 2, 2, 223, 119);
    Image1 = pictureAt(client(), appariement::partnerRect(1));
    Image2 = pictureAt(client(), appariement::partnerRect(2));
    Image3 = pictureAt(client(), appariement::partnerRect(3));
    Image4 = pictureAt(client(), appariement::partnerRect(4));
    IB1 = pictureAt(client(), appariement::placeRect(1));
    IB2 = pictureAt(client(), appariement::placeRect(2));
    IB3 = pictureAt(client(), appariement::placeRect(3));
    IB4 = pictureAt(client(), appariement::placeRect(4));
    for (ui::Image* ib : {IB1, IB2, IB3, IB4}) {
        ib->setTransparentColour(ui::clBlack);
        ib->hide();
    }

    const QRect first = appariement::placeRect(1);
    IB = new DragImage(client(), appariement::StartLeft, appariement::StartTop, first.width(),
                       first.height());
    IB->setTransparentColour(ui::clBlack);
    IB->setCursor(Qt::PointingHandCursor);
    IB->onMouseDown = [this](Qt::MouseButton b, int x, int y) { IBMouseDown(b, x, y); };
    IB->onMouseMove = [this](int x, int y) { IBMouseMove(x, y); };
    IB->onMouseUp = [this](Qt::MouseButton b, int x, int y) { IBMouseUp(b, x, y); };

    Panel1 = new ui::Panel(client(), 16, 248, 185, 185);
    ui::Label::Style consigne;
    consigne.pixelSize = 13;
    consigne.colour = ui::clBlack;
    consigne.wordWrap = true;
    Label1 = new ui::Label(Panel1, 8, 8, 169, 52,
                            QStringLiteral("Consigne : faire glisser la base en face de celle qui "
                                           "lui est complémentaire."),
                            consigne);
    ButSchema = new ui::Button(Panel1, 16, 80, 153, 22, QStringLiteral("Schéma de synthèse"),
                                QStringLiteral("Etudier le schéma de synthèse"));
    ButRetry = new ui::Button(Panel1, 16, 112, 153, 22, QStringLiteral("Recommencer"),
                               QStringLiteral("Recommencer l'exercice"));
    ButQuit = new ui::Button(Panel1, 16, 152, 153, 22, QStringLiteral("Quitter"),
                              QStringLiteral("Revenir au menu principal"));
    ButSchema->setEnabled(false);
    ButRetry->setEnabled(false);
    const ui::Glyph door = ui::glyphFromSvg(QStringLiteral(":/glyphs/door.svg"));
    setGlyph(ButSchema, ui::glyphFromPainter(drawSchemaGlyph));
    setGlyph(ButRetry, ui::glyphFromPainter(drawRetryGlyph));
    setGlyph(ButQuit, door);
    QObject::connect(ButSchema, &QPushButton::clicked, this, [this] { ButSchemaClick(); });
    QObject::connect(ButRetry, &QPushButton::clicked, this, [this] { ButRetryClick(); });
    QObject::connect(ButQuit, &QPushButton::clicked, this, [this] { ButQuitClick(); });

    Quitter1 = new ui::MenuItem(this, QStringLiteral("&Quitter"));
    Quitter1->setOnClick([this] { Quitter1Click(); });
    Quitter1->SetShortCut(QKeySequence(Qt::Key_Escape));
    Quitter1->SetIcon(door.icon());

    // Never displayed: the exercise's operations, reached only through the
    // mouse on the loose base and the buttons.
    Ranger1 = new ui::MenuItem(this, QStringLiteral("Ranger"), false);
    Depart1 = new ui::MenuItem(Ranger1, QStringLiteral("Depart"), {}, [this] { Depart1Click(); });
    Suivant1 =
        new ui::MenuItem(Ranger1, QStringLiteral("Suivant"), {}, [this] { Suivant1Click(); });
    Verifier1 =
        new ui::MenuItem(Ranger1, QStringLiteral("Verifier"), {}, [this] { Verifier1Click(); });
    Figer1 = new ui::MenuItem(Ranger1, QStringLiteral("Figer"), {}, [this] { Figer1Click(); });
}

ui::Image* TFormCompl::placeImage(int n) const
{
    switch (n) {
    case 1:
        return IB1;
    case 2:
        return IB2;
    case 3:
        return IB3;
    case 4:
        return IB4;
    default:
        return nullptr;
    }
}

void TFormCompl::ChargerImages()
{
    if (picturesLoaded_)
        return;
    ui::Image* partners[4] = {Image1, Image2, Image3, Image4};
    for (int n = 1; n <= 4; ++n) {
        partners[n - 1]->SetPicture(appariement::basePicture(Side::Partner, n));
        placeImage(n)->SetPicture(appariement::basePicture(Side::Place, n));
    }
    picturesLoaded_ = true;
}

void TFormCompl::FormActivate() { Depart1Click(); }

void TFormCompl::Depart1Click()
{
    ChargerImages();
    ButRetry->setEnabled(false);
    ButSchema->setEnabled(false);
    for (int n = 1; n <= 4; ++n)
        placeImage(n)->hide();
    IB->SetPicture(IB1->Picture());
    IB->autoSize();
    IB->move(appariement::StartLeft, appariement::StartTop);
    IB->show();
    GlissementEnCours = false;
    BaseCourante = 1;
}

void TFormCompl::Suivant1Click()
{
    BaseCourante = BaseCourante % 4 + 1;
    IB->move(appariement::NextLeft, appariement::NextTop);
    IB->SetPicture(placeImage(BaseCourante)->Picture());
    IB->autoSize();
    IB->show();
}

void TFormCompl::Verifier1Click()
{
    ReponseJuste = false;
    const appariement::Verdict v = appariement::check(BaseCourante, IB->y());
    if (v.correct) {
        ReponseJuste = true;
        return;
    }
    FormMessage->Label1->SetCaption(appariement::messageText(v.message));
    FormMessage->ShowModal();
}

void TFormCompl::Figer1Click()
{
    Verifier1Click();
    if (!ReponseJuste) {
        IB->move(appariement::StartLeft, appariement::StartTop);
        return;
    }
    placeImage(BaseCourante)->show();
    IB->hide();
    if (BaseCourante == 4) {
        FormMessage->Label1->SetCaption(appariement::bravoText());
        FormMessage->ShowModal();
        ButRetry->setEnabled(true);
        ButSchema->setEnabled(true);
        return;
    }
    Suivant1Click();
}

void TFormCompl::IBMouseDown(Qt::MouseButton, int X, int Y)
{
    GlissementEnCours = true;
    PriseX = X;
    PriseY = Y;
}

void TFormCompl::IBMouseMove(int X, int Y)
{
    X = appariement::limitedX(IB->x(), IB->width(), X, PriseX);
    if (GlissementEnCours)
        IB->move(IB->x() + X - PriseX, IB->y() + Y - PriseY);
}

void TFormCompl::IBMouseUp(Qt::MouseButton, int, int)
{
    GlissementEnCours = false;
    if (appariement::isDrop(IB->x())) {
        Figer1Click();
        return;
    }
    // Let go out of the window or under the panel, the base could never be
    // picked up again: it goes back to its start.
    if (!appariement::withinReach(IB->geometry(), client()->rect(), Panel1->geometry()))
        IB->move(appariement::StartLeft, appariement::StartTop);
}

void TFormCompl::ButSchemaClick()
{
    Hide();
    FormStruct->Tab->SetPageIndex(2);
    FormStruct->ShowModal();
    Show();
}

void TFormCompl::ButRetryClick() { Depart1Click(); }

void TFormCompl::ButQuitClick() { Close(); }

void TFormCompl::Quitter1Click() { Close(); }
