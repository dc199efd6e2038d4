#include "ui/BundledPictures.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

#include <exception>
#include <map>
#include <tuple>

namespace pcorn {

namespace {

// The picture drawn at size the way the toolkit's SVG icon engine draws
// it: its own size fitted into size, on a transparent premultiplied image.
// Safe on any thread: it paints on an image only.
QImage Draw(const QByteArray& source, const QSize& size) {
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) return {};
    QSize actual = renderer.defaultSize();
    if (!actual.isNull()) actual.scale(size, Qt::KeepAspectRatio);
    if (actual.isEmpty()) return {};
    QImage image(actual, QImage::Format_ARGB32_Premultiplied);
    image.fill(0x00000000);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// The icon engine of one bundled picture: the image drawn ahead for one
// size, any other size drawn when first asked, every pixmap kept.
class PictureEngine : public QIconEngine {
public:
    PictureEngine(QByteArray source, QSize drawnSize, std::shared_future<std::vector<QImage>> drawn,
                  std::size_t index)
        : source_(std::move(source)), drawnSize_(drawnSize), drawn_(std::move(drawn)),
          index_(index) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // The picture is the same for both states.
        (void)state;
        auto key = std::tuple(size.width(), size.height(), static_cast<int>(mode));
        if (auto found = pixmaps_.find(key); found != pixmaps_.end()) return found->second;
        QImage image;
        if (size == drawnSize_ && drawn_.valid() && index_ < drawn_.get().size())
            image = drawn_.get()[index_];
        // Another size, or a drawing that failed on the worker.
        if (image.isNull()) image = Draw(source_, size);
        QPixmap pm = QPixmap::fromImage(image);
        if (!pm.isNull() && mode != QIcon::Normal && qobject_cast<QApplication*>(qApp)) {
            // The disabled, active and selected looks come from the style,
            // made from the normal pixmap with the application's palette.
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            QPixmap generated = QApplication::style()->generatedIconPixmap(mode, pm, &option);
            if (!generated.isNull()) pm = generated;
        }
        pixmaps_.emplace(key, pm);
        return pm;
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pm = pixmap(size, mode, state);
        return pm.isNull() ? QSize() : pm.size();
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        QSize size = rect.size();
        if (painter->device()) size *= painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(size, mode, state));
    }

    QIconEngine* clone() const override {
        return new PictureEngine(source_, drawnSize_, drawn_, index_);
    }
    QString key() const override { return QStringLiteral("pcorn-picture"); }
    bool isNull() override { return source_.isEmpty(); }

private:
    QByteArray source_;
    QSize drawnSize_;
    std::shared_future<std::vector<QImage>> drawn_;
    std::size_t index_;
    std::map<std::tuple<int, int, int>, QPixmap> pixmaps_;
};

} // namespace

BundledPictures::BundledPictures(const std::vector<QString>& paths, QSize size)
    : paths_(paths), size_(size) {
    for (const QString& path : paths) {
        QFile file(path);
        sources_.push_back(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    // Drawing that fails (memory) leaves the pictures to be drawn when shown.
    drawn_ = std::async(std::launch::async, [sources = sources_, size] {
                 std::vector<QImage> images;
                 try {
                     for (const QByteArray& source : sources)
                         images.push_back(Draw(source, size));
                 } catch (const std::exception&) {
                     images.clear();
                 }
                 return images;
             }).share();
}

BundledPictures::~BundledPictures() = default;

QIcon BundledPictures::icon(const QString& path) const {
    for (std::size_t i = 0; i < paths_.size(); ++i)
        if (paths_[i] == path) return QIcon(new PictureEngine(sources_[i], size_, drawn_, i));
    return {};
}

} // namespace pcorn
