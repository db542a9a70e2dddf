// SPDX-License-Identifier: MIT
#include "LazyFrames.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QVersionNumber>
#include <QtGlobal>

#include <algorithm>

namespace {

QIcon QtsOwnIcon(const QList<std::pair<QString, int>>& frames) {
    QIcon icon;
    for (const auto& [path, side] : frames)
        icon.addFile(path, QSize(side, side));
    return icon;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

// Reads a frame when a pixmap is first asked for that it would give, and hands the frames it has
// read to a QIcon of its own, which chooses, scales, styles and caches them as Qt's icon of every
// frame would. It relies on QIcon before 6.8 asking an engine for pixmaps in device pixels.
class LazyFramesEngine : public QIconEngine {
public:
    explicit LazyFramesEngine(const QList<std::pair<QString, int>>& frames) : frames_(frames) {
        for (const auto& [path, side] : frames_)
            sizes_.append(QSize(side, side));
        read_.fill(false, frames_.size());
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        readFrame(bestMatch(size));
        return readFrames_.pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device    ? device->devicePixelRatio()
                            : qGuiApp ? qGuiApp->devicePixelRatio()
                                      : 1.0;
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        const qsizetype best = bestMatch(size);
        if (best < 0)
            return {};
        QSize actual = sizes_[best];
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    // Every frame is of the normal mode and the off state, as in an icon made from files.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return mode == QIcon::Normal && state == QIcon::Off ? sizes_ : QList<QSize>();
    }

    bool isNull() override { return sizes_.isEmpty(); }
    QString key() const override { return QStringLiteral("LazyFramesEngine"); }
    QIconEngine* clone() const override { return new LazyFramesEngine(*this); }

private:
    // The frame Qt's icon would take: the smallest at least as large as the size asked for, or
    // else the largest.
    qsizetype bestMatch(const QSize& size) const {
        const auto area = [](const QSize& s) { return qint64(s.width()) * s.height(); };
        const qint64 wanted = area(size);
        qsizetype best = -1;
        for (qsizetype i = 0; i < sizes_.size(); ++i) {
            if (best < 0) {
                best = i;
                continue;
            }
            const qint64 a = area(sizes_[i]), b = area(sizes_[best]);
            const qint64 chosen = std::min(a, b) >= wanted ? std::min(a, b) : std::max(a, b);
            if (chosen == a)
                best = i;
        }
        return best;
    }

    void readFrame(qsizetype index) {
        if (index < 0 || read_[index])
            return;
        read_[index] = true;
        readFrames_.addFile(frames_[index].first, sizes_[index]);
    }

    QList<std::pair<QString, int>> frames_;
    QList<QSize> sizes_;
    QList<bool> read_;
    QIcon readFrames_;
};

#endif

} // namespace

bool FramesReadByTheProgram() {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    // A program built with an older Qt may run with a newer one, whose QIcon asks an engine for
    // pixmaps in device-independent pixels.
    return QVersionNumber::fromString(QLatin1String(qVersion())) < QVersionNumber(6, 8);
#else
    return false;
#endif
}

QIcon IconOfFrames(const QList<std::pair<QString, int>>& frames) {
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    if (FramesReadByTheProgram())
        return QIcon(new LazyFramesEngine(frames));
#endif
    return QtsOwnIcon(frames);
}
