// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/lazyicon.h"

#include <QIconEngine>
#include <QPainter>

#include <memory>
#include <optional>

namespace ui {

namespace {

// Wraps a function that makes a QIcon and runs it only when the icon is first painted, measured or
// turned into a pixmap. Drawing and size queries go through icon(), which fills a shared record on
// the first call and hands back the stored icon afterwards. Cloned engines point to the same
// record, so a copied icon does not run the function again.
class LazyIconEngine : public QIconEngine {
public:
    explicit LazyIconEngine(std::function<QIcon()> make) : made_(std::make_shared<Made>(std::move(make))) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    // Not asked to make the icon: whether there is one is known beforehand.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("ui::LazyIconEngine"); }
    // Copies share what is made.
    QIconEngine* clone() const override { return new LazyIconEngine(*this); }

private:
    struct Made {
        explicit Made(std::function<QIcon()> m) : make(std::move(m)) {}
        std::function<QIcon()> make;
        std::optional<QIcon> icon;
    };

    const QIcon& icon()
    {
        // The optional tells "not made yet" from "made": even a null QIcon returned by the
        // function counts as made and is not asked for again.
        if (!made_->icon)
            made_->icon = made_->make();
        return *made_->icon;
    }

    std::shared_ptr<Made> made_;
};

} // namespace

// The returned QIcon owns the engine and deletes it.
QIcon lazyIcon(std::function<QIcon()> make) { return QIcon(new LazyIconEngine(std::move(make))); }

} // namespace ui
