// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A surface that keeps the texts a drawing writes on it: each piece of text
// with the start of its baseline, in the drawing's logical pixels, and its
// font.  Everything else drawn is dropped.
#include "recordingdevice.h"

#include <QFont>
#include <QList>
#include <QPaintEngine>
#include <QPointF>
#include <QString>

class TextRecorder : public RecordingDevice {
public:
    struct Piece {
        QString text;
        QPointF at;
        QFont font;
    };
    QList<Piece> pieces;

    explicit TextRecorder(QSize size = {640, 480}) : RecordingDevice(size), engine_(this) {}
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRecorder* owner) : QPaintEngine(AllFeatures), owner_(owner) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF& at, const QTextItem& item) override
        {
            owner_->pieces.append({item.text(), state->transform().map(at), item.font()});
        }
        Type type() const override { return User; }

    private:
        TextRecorder* owner_;
    };
    Engine engine_;
};
