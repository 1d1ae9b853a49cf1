#include "shell/scaling.h"

#include "platform/screen.h"

#include <QApplication>
#include <QScreen>
#include <QtMath>

#include <vector>

namespace shell {

qreal projectorFactor(QSize nativeSize)
{
    if (nativeSize.width() <= 0 || nativeSize.height() <= 0)
        return 1.0;
    const qreal f = qMin(qreal(nativeSize.width()) / DesignScreen.width(),
                         qreal(nativeSize.height()) / DesignScreen.height());
    return qMax<qreal>(1.0, f);
}

QString scaleFactorSetting(QSize nativeSize, qreal platformRatio)
{
    const qreal platform = platformRatio > 0 ? platformRatio : 1.0;
    const qreal extra = projectorFactor(nativeSize) / platform;
    // A factor within a thousandth of 1 changes no pixel of a 1024 x 768 layout.
    if (extra < 1.001)
        return {};
    return QString::number(extra, 'g', 6);
}

QString scaleFactorSetting(const QScreen* screen)
{
    if (!screen)
        return {};
    const qreal ratio = screen->devicePixelRatio();
    return scaleFactorSetting((QSizeF(screen->geometry().size()) * ratio).toSize(), ratio);
}

bool userChoseScaling()
{
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") || qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"))
        return true;
    return qgetenv("QT_ENABLE_HIGHDPI_SCALING") == "0";
}

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv)
{
    const bool chosen = userChoseScaling();
    // A fraction such as 1.40625 (1920 x 1080) is used as it is, not rounded
    // to a whole factor.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // The application object takes out of argv the arguments Qt knows
    // (-platform ...): a second one must see them too.
    static std::vector<QByteArray> copies;
    static std::vector<char*> args;
    static int copyCount = 0;
    copies.assign(argv, argv + argc);
    copyCount = argc;

    auto app = std::make_unique<QApplication>(argc, argv);
    if (chosen)
        return app;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QString setting = scaleFactorSetting(screen);
    if (setting.isEmpty())
        return app;
    const QSizeF native = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
    app.reset();
    qputenv("QT_SCALE_FACTOR", setting.toLatin1());
    args.clear();
    for (QByteArray& a : copies)
        args.push_back(a.data());
    args.push_back(nullptr);
    app = std::make_unique<QApplication>(copyCount, args.data());

    // Qt rounds the scaled screen's logical size to the nearest pixel (1365
    // for 1920 / 1.40625 = 1365.3): a full-screen window of it can leave the
    // last device column or row bare.  The program lays out on the size
    // rounded up, which covers every device pixel.
    if (const QScreen* scaled = QGuiApplication::primaryScreen()) {
        const qreal ratio = scaled->devicePixelRatio();
        // A thousandth absorbs the rounding of the ratio itself.
        ui::Screen::overrideSize(qCeil(native.width() / ratio - 0.001), qCeil(native.height() / ratio - 0.001));
    }
    return app;
}

} // namespace shell
