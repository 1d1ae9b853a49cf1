// SPDX-License-Identifier: GPL-3.0-or-later
#include "complementarity/ucompl.h"
#include "complementarity/basepictures.h"
#include "complementarity/description.h"
#include "complementarity/pairing.h"

#include "common/umessa.h"
#include "platform/accessibility/accessibility.h"
#include "structure/ustruct.h"

#include <QApplication>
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

DragImage::DragImage(QWidget* parent, int left, int top, int width, int height)
    : ui::Image(parent, left, top, width, height)
{
    // Reached with Tab or given the focus by the exercise; a click leaves the
    // focus where it was, as before.
    setFocusPolicy(Qt::TabFocus);
}

void DragImage::keyPressEvent(QKeyEvent* e)
{
    if (onKey && onKey(e->key(), e->modifiers()))
        return;
    ui::Image::keyPressEvent(e);
}

void DragImage::paintEvent(QPaintEvent* e)
{
    ui::Image::paintEvent(e);
    if (!hasFocus())
        return;
    // The focus shows as a dashed yellow frame just inside the picture, on
    // its black (transparent) margin.
    QPainter p(this);
    QPen pen(ui::clYellow, 1, Qt::DashLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, width() - 1, height() - 1));
}

void DragImage::focusInEvent(QFocusEvent* e)
{
    ui::Image::focusInEvent(e);
    update();
}

void DragImage::focusOutEvent(QFocusEvent* e)
{
    ui::Image::focusOutEvent(e);
    update();
}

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
    IB->onKey = [this](int key, Qt::KeyboardModifiers m) { return IBKeyDown(key, m); };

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

    nommerImages();
    // A working window, not a dialog, for screen readers: each
    // announcement of a dialog is read after the dialog's name, role and
    // texts (the instruction), which at every move of the base would be
    // all a pupil moving quickly hears.  The instruction is said once, as
    // the window opens.
    ui::setWindowRole(this, ui::WindowRole::Frame);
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
    // Never drawn below twice the size, nor below the screen's scale.
    const qreal ratio = qMax<qreal>(2.0, qApp->devicePixelRatio());
    for (int n = 1; n <= 4; ++n) {
        partners[n - 1]->SetPicture(appariement::basePicture(Side::Partner, n, ratio));
        placeImage(n)->SetPicture(appariement::basePicture(Side::Place, n, ratio));
    }
    picturesLoaded_ = true;
}

void TFormCompl::FormActivate()
{
    Depart1Click();
    ui::announce(this, Label1->Caption() + QStringLiteral(" ")
                           + appariement::DescriptionPosition(BaseCourante, IB->pos()));
}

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
    IB->setFocus();
    decrireScene();
}

void TFormCompl::Suivant1Click()
{
    BaseCourante = BaseCourante % 4 + 1;
    IB->move(appariement::NextLeft, appariement::NextTop);
    IB->SetPicture(placeImage(BaseCourante)->Picture());
    IB->autoSize();
    IB->show();
    IB->setFocus();
    decrireScene();
}

void TFormCompl::Verifier1Click()
{
    ReponseJuste = false;
    const appariement::Verdict v = appariement::check(BaseCourante, IB->y());
    if (v.correct) {
        ReponseJuste = true;
        return;
    }
    // The message speaks of the base dropped and of the fixed base of the
    // row it was dropped over: it leaves both in sight.
    QRect subject = IB->geometry();
    const int q = appariement::rowUnder(IB->y());
    if (q >= 1 && q <= 4)
        subject |= appariement::partnerRect(q);
    const QPoint origin = client()->mapToGlobal(QPoint(0, 0));
    FormMessage->SetClearOf(subject.translated(origin), QRect(origin, client()->size()));
    FormMessage->Label1->SetCaption(appariement::messageText(v.message));
    FormMessage->ShowModal();
}

void TFormCompl::Figer1Click()
{
    Verifier1Click();
    if (!ReponseJuste) {
        IB->move(appariement::StartLeft, appariement::StartTop);
        decrireScene();
        ui::announce(this, QStringLiteral("La base revient à son départ. ")
                               + appariement::DescriptionPosition(BaseCourante, IB->pos()));
        return;
    }
    placeImage(BaseCourante)->show();
    if (BaseCourante == 4) {
        IB->hide();
        decrireScene();
        ui::announce(this, appariement::DescriptionPoseJuste(BaseCourante, 0));
        FormMessage->Label1->SetCaption(appariement::bravoText());
        FormMessage->ShowModal();
        ButRetry->setEnabled(true);
        ButSchema->setEnabled(true);
        // The pupil may start again at once.
        ButRetry->setFocus();
        return;
    }
    // The loose base stays shown, and keeps the keyboard, as it becomes the
    // next one.
    const int placed = BaseCourante;
    Suivant1Click();
    ui::announce(this, appariement::DescriptionPoseJuste(placed, BaseCourante));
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
    if (GlissementEnCours) {
        IB->move(IB->x() + X - PriseX, IB->y() + Y - PriseY);
        decrireScene();
    }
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
    decrireScene();
}

bool TFormCompl::IBKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Keys do nothing while the mouse holds the base.
    if (GlissementEnCours || !IB->isVisible())
        return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        // The release handler, as when the mouse lets go of the base here.
        IBMouseUp(Qt::NoButton, 0, 0);
        return true;
    }
    // Shift goes from one stop to the next: the start column and the drop
    // column across, each row exactly in front of its fixed base down.
    const bool stops = modifiers & Qt::ShiftModifier;
    const int step = stops ? ShiftStep : KeyStep;
    int dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right: {
        const int direction = key == Qt::Key_Right ? 1 : -1;
        dx = stops ? appariement::nextStopAcross(BaseCourante, IB->x(), direction, step) - IB->x()
                   : direction * step;
        break;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int direction = key == Qt::Key_Down ? 1 : -1;
        dy = stops ? appariement::nextStopDown(BaseCourante, IB->y(), direction, step) - IB->y()
                   : direction * step;
        break;
    }
    default: return false;
    }
    // A drag by (dx, dy) from the base's corner: the same right-hand limit
    // holds.  The keys keep the whole base inside the window.
    dx = appariement::limitedX(IB->x(), IB->width(), dx, 0);
    const int left = qBound(0, IB->x() + dx, qMax(0, client()->width() - IB->width()));
    const int top = qBound(0, IB->y() + dy, qMax(0, client()->height() - IB->height()));
    IB->move(left, top);
    decrireScene();
    // Only what a move changes: where the base now stands.
    ui::announce(IB, appariement::DescriptionMove(BaseCourante, IB->pos()));
    return true;
}

namespace {
// Base n of the exercise (Place) or its partner in row n (Partner).
QString nomBase(Side side, int n)
{
    const char* const fixed[4] = {"Adénine", "Thymine", "Guanine", "Cytosine"};
    const char* const loose[4] = {"Thymine", "Adénine", "Cytosine", "Guanine"};
    const int i = qBound(1, n, 4) - 1;
    return QString::fromUtf8(side == Side::Partner ? fixed[i] : loose[i]);
}
} // namespace

void TFormCompl::nommerImages()
{
    Bevel1->setAccessibleName(QStringLiteral("Zone de départ de la base à placer"));
    ui::Image* partners[4] = {Image1, Image2, Image3, Image4};
    for (int n = 1; n <= 4; ++n) {
        partners[n - 1]->setAccessibleName(
            QStringLiteral("%1, base fixe de la ligne %2").arg(nomBase(Side::Partner, n)).arg(n));
        placeImage(n)->setAccessibleName(
            QStringLiteral("%1 placée en face de la ligne %2").arg(nomBase(Side::Place, n)).arg(n));
    }
    client()->setAccessibleName(QStringLiteral("Exercice de complémentarité des bases"));
}

void TFormCompl::decrireScene()
{
    const bool shown = IB->isVisibleTo(this);
    const std::array<bool, 4> placed = {IB1->isVisibleTo(this), IB2->isVisibleTo(this), IB3->isVisibleTo(this),
                                        IB4->isVisibleTo(this)};
    const QString text = appariement::DescriptionScene(BaseCourante, IB->pos(), shown, placed);
    if (client()->accessibleDescription() != text)
        client()->setAccessibleDescription(text);
    const QString name = QStringLiteral("Base à placer : %1").arg(nomBase(Side::Place, BaseCourante));
    if (IB->accessibleName() != name)
        IB->setAccessibleName(name);
    // The keys only: the base's place is announced as it changes.  Read
    // again as the keyboard comes back after a wrong drop's message, while
    // the base still stands where it was dropped, a place would be stale.
    const QString keys = QStringLiteral("Flèches pour la déplacer (Maj pour aller d'une ligne ou d'une colonne à "
                                        "l'autre), Entrée ou Espace pour la déposer");
    if (IB->accessibleDescription() != keys)
        IB->setAccessibleDescription(keys);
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
