// The applet and plug-in dialog: one form for a Java applet ("Java
// アプレット") and a plug-in object ("Plug-in"), chosen by PluginMode before
// each use. The class or data file (with a browse button), width and height
// start empty at every use. The applet and plug-in commands build and
// insert the element after OK.
#pragma once

#include "dialogs/LinkElements.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class SharedDialogs;

class TdlgJavaApp : public QDialog {
    Q_OBJECT

public:
    explicit TdlgJavaApp(SharedDialogs& shared, QWidget* parent = nullptr);

    // Prepares caption, label and browse filter for PluginMode, empties the
    // fields, shows the dialog modally and returns true when it was closed
    // with OK.
    bool Execute();
    // The values of the last use, as document text.
    pcorn::ObjectFields fields() const;

    bool PluginMode = false;

    QLabel* lblURL;
    QLineEdit* edtApplet;
    QPushButton* btnApplet;
    QLineEdit* edtWidth;
    QLineEdit* edtHeight;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    SharedDialogs& shared_;
};
