#include "ui/ProgramFileFilter.h"

#include <QFileInfo>
#include <QFileSystemModel>

bool ProgramFileFilter::Accepts(const QFileInfo& info) {
    return info.isDir() || (info.isFile() && info.isExecutable());
}

void ProgramFileFilter::setActive(bool active) {
    if (active == active_) return;
    active_ = active;
    invalidateRowsFilter();
}

bool ProgramFileFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (!active_) return true;
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (files == nullptr) return true;
    const QModelIndex index = files->index(sourceRow, 0, sourceParent);
    // The folders above the one shown must stay, or the view loses its way.
    return Accepts(files->fileInfo(index));
}
