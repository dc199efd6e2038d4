// A set of bundled SVG pictures, parsed and drawn once, on a worker thread,
// at the size a window is going to show them, while the window's widgets
// are made. The toolkit's SVG icons parse their file when made and again at
// every size and mode drawn, all on the window's thread and, for a toolbar,
// in its first paint.
//
// icon() gives an icon whose pixmaps are those of QIcon(path) drawn by the
// toolkit's SVG icon engine, at every size, mode and state: the drawn size
// is taken as it is, any other size is drawn from the picture when asked,
// and the other modes are made from the normal pixmap by the style, as the
// toolkit does. Used by BuildToolbars (MenuBuilder) for the toolbars'
// bundled pictures.
#pragma once

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QSize>
#include <QString>

#include <future>
#include <vector>

namespace pcorn {

class BundledPictures {
public:
    // Reads the pictures at paths (resource paths, ":/toolbar/new.svg")
    // here, and starts drawing each at size (in device pixels) on a worker
    // thread.
    BundledPictures(const std::vector<QString>& paths, QSize size);
    ~BundledPictures();

    // The icon of one of the paths, or a null icon for a path not among
    // them. The icon waits for the drawing only when it is first painted at
    // the drawn size; it may outlive this object.
    QIcon icon(const QString& path) const;

private:
    std::vector<QString> paths_;
    std::vector<QByteArray> sources_;
    QSize size_;
    std::shared_future<std::vector<QImage>> drawn_;
};

} // namespace pcorn
