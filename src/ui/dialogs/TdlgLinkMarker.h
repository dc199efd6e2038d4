// The marker-link dialog "マーカーにリンク": a simple combo box (an edit over
// a list that is always shown) offering the marker names of the document,
// rebuilt at every use, while the text typed or picked last stays. It
// builds nothing: the marker-link command reads MarkerName after OK.
#pragma once

#include "platform/SimpleComboBox.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>

class QPushButton;

class TdlgLinkMarker : public QDialog {
    Q_OBJECT

public:
    // markerNames gives the names of the document's markers, in order.
    explicit TdlgLinkMarker(std::function<QStringList()> markerNames, QWidget* parent = nullptr);

    // Fills the list from the document, shows the dialog modally; on OK
    // stores MarkerName and returns true.
    bool Execute();

    // Fills the list with the document's marker names, as Execute does.
    void fillList();

    QString MarkerName;

    pcorn::SimpleComboBox* cmbMarker;
    QPushButton* btnOK;
    QPushButton* btnCancel;

private:
    std::function<QStringList()> markerNames_;
};
