// The version box: the program's icon, its identification lines and OK.
#pragma once

#include <QDialog>

class TdlgAbout : public QDialog {
    Q_OBJECT

public:
    explicit TdlgAbout(QWidget* parent = nullptr);
};
