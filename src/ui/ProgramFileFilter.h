// The filter of the open dialog when it is asked for a program (the tools
// dialog's browse buttons): while on, it lists folders and the files the
// user may execute, whatever their names, as programs of this system need
// no extension. Used by SharedDialogs as the file dialog's proxy model.
#pragma once

#include <QSortFilterProxyModel>

class QFileInfo;

class ProgramFileFilter : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // Whether info is listed while the filter is on.
    static bool Accepts(const QFileInfo& info);

    void setActive(bool active);
    bool isActive() const { return active_; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    bool active_ = false;
};
