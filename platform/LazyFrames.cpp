// SPDX-License-Identifier: MIT
#include "LazyFrames.h"

#include <QIconEngine>
#include <QVersionNumber>

namespace {

QIcon QtsOwnIcon(const QList<std::pair<QString, int>>& frames) {
    QIcon icon;
    for (const auto& [path, side] : frames)
        icon.addFile(path, QSize(side, side));
    return icon;
}

#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)

// Qt's own icon of the frames, made when a pixmap or a size is first asked for. Until then it
// gives only the sizes of the frames, as Qt's icon made from files does. It relies on QIcon
// before 6.8 asking an engine for pixmaps in device pixels.
class FramesWhenDrawn : public QIconEngine {
public:
    explicit FramesWhenDrawn(const QList<std::pair<QString, int>>& frames) : frames_(frames) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, 1.0, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    // Every frame is of the normal mode and the off state, as in an icon made from files.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off)
            for (const auto& [path, side] : frames_)
                sizes.append(QSize(side, side));
        return sizes;
    }
    bool isNull() override { return frames_.isEmpty(); }
    QString key() const override { return QStringLiteral("FramesWhenDrawn"); }
    QIconEngine* clone() const override { return new FramesWhenDrawn(*this); }

private:
    QIcon& icon() {
        if (icon_.isNull())
            icon_ = QtsOwnIcon(frames_);
        return icon_;
    }

    QList<std::pair<QString, int>> frames_;
    QIcon icon_;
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
        return QIcon(new FramesWhenDrawn(frames));
#endif
    return QtsOwnIcon(frames);
}
