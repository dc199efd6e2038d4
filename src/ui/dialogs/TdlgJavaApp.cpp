/*
 * Asks for a file, a width and a height for either an applet or a plug-in object, with PluginMode
 * selecting the wording and the file filter. The caller sets PluginMode before Execute, which
 * applies the matching texts and clears the edits; fields then reads the edits after OK. The
 * browse button stores the relative path of the file picked in the shared chooser.
 */
#include "ui/dialogs/TdlgJavaApp.h"

#include "ui/QtText.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/DialogCommon.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TdlgJavaApp::TdlgJavaApp(SharedDialogs& shared, QWidget* parent)
    : QDialog(parent), shared_(shared) {
    // The applet texts only serve to build the widgets; Execute replaces caption and label
    // according to PluginMode.
    const pcorn::ObjectDialogTexts& texts = pcorn::JavaAppTexts(false);
    dialogs::SetUpFixedDialog(this, QString::fromUtf8(texts.caption), 0, 0);
    auto* top = new QVBoxLayout(this);

    edtApplet = new QLineEdit(this);
    edtApplet->setMinimumWidth(260);
    btnApplet = dialogs::AddBrowseButton(this, "btnApplet");
    connect(btnApplet, &QPushButton::clicked, this, [this] {
        // The filter is looked up at each click, not captured at construction, so it follows the
        // mode of the current use.
        const QString filter = QString::fromUtf8(pcorn::JavaAppTexts(PluginMode).filter);
        if (auto chosen = shared_.chooseFileForDocument(filter))
            edtApplet->setText(chosen->relative);
    });
    lblURL = dialogs::BuddyLabel(QString::fromUtf8(texts.fileLabel), edtApplet, this);
    top->addWidget(lblURL);
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(edtApplet, 1);
    fileRow->addWidget(btnApplet);
    top->addLayout(fileRow);

    auto* sizes = new QGridLayout;
    top->addLayout(sizes);
    edtWidth = dialogs::SizedEdit(this, 64);
    edtHeight = dialogs::SizedEdit(this, 64);
    sizes->addWidget(dialogs::BuddyLabel(QStringLiteral("幅(&W):"), edtWidth, this), 0, 0);
    sizes->addWidget(edtWidth, 0, 1);
    sizes->addWidget(dialogs::BuddyLabel(QStringLiteral("高さ(&H):"), edtHeight, this), 1, 0);
    sizes->addWidget(edtHeight, 1, 1);
    // The empty third column takes the spare width, which keeps labels and edits together at the
    // left.
    sizes->setColumnStretch(2, 1);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
}

bool TdlgJavaApp::Execute() {
    const pcorn::ObjectDialogTexts& texts = pcorn::JavaAppTexts(PluginMode);
    setWindowTitle(QString::fromUtf8(texts.caption));
    lblURL->setText(QString::fromUtf8(texts.fileLabel));
    for (QLineEdit* edit : {edtApplet, edtWidth, edtHeight})
        edit->clear();
    edtApplet->setFocus(Qt::ActiveWindowFocusReason);
    return dialogs::ExecCentred(this);
}

pcorn::ObjectFields TdlgJavaApp::fields() const {
    pcorn::ObjectFields f;
    // The mode is read at the time of this call, so PluginMode must stay unchanged between Execute
    // and fields.
    f.pluginMode = PluginMode;
    f.file = toSjis(edtApplet->text());
    f.width = toSjis(edtWidth->text());
    f.height = toSjis(edtHeight->text());
    return f;
}
