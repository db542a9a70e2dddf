// SPDX-License-Identifier: MIT
#include "IcoIcon.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// QIcon(path) decodes every frame of the file when it is made, the 256-pixel PNG frame included,
// where a window may need none of them. This engine reads only the file's directory at first, and
// hands each frame it decodes to a QIcon of its own, which scales, styles and caches it as it
// would have.
class IcoIconEngine : public QIconEngine {
public:
    // The program's icons hold one frame of each size; of several, the first is taken.
    explicit IcoIconEngine(const QString& path) : path_(path) {
        const QList<Frame> frames = framesOf(path_);
        for (int i = 0; i < int(frames.size()); ++i) {
            if (!sizes_.contains(frames[i].size)) {
                sizes_.append(frames[i].size);
                frames_.append(frames[i]);
            }
        }
        decoded_.fill(false, sizes_.size());
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        decode(bestMatch(size));
        return decodedFrames_.pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const QPaintDevice* device = painter->device();
        const qreal ratio = device    ? device->devicePixelRatio()
                            : qGuiApp ? qGuiApp->devicePixelRatio()
                                      : 1.0;
        painter->drawPixmap(rect, scaledPixmap(rect.size() * ratio, mode, state, ratio));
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

    // Every frame is of the normal mode and the off state, as in an icon made from a file.
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return mode == QIcon::Normal && state == QIcon::Off ? sizes_ : QList<QSize>();
    }

    bool isNull() override { return sizes_.isEmpty(); }
    QString key() const override { return QStringLiteral("IcoIconEngine"); }
    QIconEngine* clone() const override { return new IcoIconEngine(*this); }

private:
    struct Frame {
        QSize size;
        int index = 0;
        // Where the frame's data lies in the file, and how long it is.
        qint64 offset = 0;
        qint64 length = 0;
        int depth = 0;
    };

    // Every frame's size and place, from the file's directory alone: reading it needs neither
    // the image plugin nor any decoding.
    static QList<Frame> framesOf(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray header = file.read(6);
        const auto word = [](const QByteArray& bytes, int at) {
            return int(quint8(bytes[at])) | int(quint8(bytes[at + 1])) << 8;
        };
        const auto doubleWord = [&word](const QByteArray& bytes, int at) {
            return qint64(word(bytes, at)) | qint64(word(bytes, at + 2)) << 16;
        };
        if (header.size() < 6 || word(header, 0) != 0 || word(header, 2) != 1)
            return {};
        const int count = word(header, 4);
        const QByteArray entries = file.read(16 * count);
        QList<Frame> frames;
        for (int i = 0; i < count && 16 * i + 16 <= int(entries.size()); ++i) {
            // A width or height of 0 stands for 256.
            const int width = quint8(entries[16 * i]), height = quint8(entries[16 * i + 1]);
            frames.append({QSize(width ? width : 256, height ? height : 256), i,
                           doubleWord(entries, 16 * i + 12), doubleWord(entries, 16 * i + 8),
                           word(entries, 16 * i + 6)});
        }
        return frames;
    }

    // The frame QIcon would pick: the smallest at least as large as the size asked for, or else
    // the largest.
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

    void decode(qsizetype index) {
        if (index < 0 || decoded_[index])
            return;
        decoded_[index] = true;
        QImage image = pngFrame(frames_[index]);
        if (image.isNull()) {
            QImageReader reader(path_);
            if (!reader.jumpToImage(frames_[index].index))
                return;
            image = reader.read();
        }
        if (!image.isNull())
            decodedFrames_.addPixmap(QPixmap::fromImage(image));
    }

    // A frame stored as a PNG file, as the large ones are, decoded by Qt's own PNG reader as the
    // ICO plugin has it decoded, but named as a PNG: Qt 6.4 otherwise asks every image-format
    // plugin whether it reads PNG, and loads each one to ask. Null for a frame of another kind.
    QImage pngFrame(const Frame& frame) const {
        static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(frame.offset))
            return {};
        QByteArray data = file.read(frame.length);
        if (!data.startsWith(signature))
            return {};
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        reader.setAutoDetectImageFormat(false);
        QImage image = reader.read();
        // The ICO reader notes each frame's depth in the directory on the image, as here.
        if (!image.isNull())
            image.setText(QStringLiteral("_q_icoOrigDepth"), QString::number(frame.depth));
        return image;
    }

    QString path_;
    QList<QSize> sizes_;
    QList<Frame> frames_;
    QList<bool> decoded_;
    QIcon decodedFrames_;
};

} // namespace

QIcon IcoIcon(const QString& path) {
    return QIcon(new IcoIconEngine(path));
}
