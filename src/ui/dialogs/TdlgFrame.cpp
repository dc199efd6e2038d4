/*
 * Asks for the attributes of a frame and does not close with OK until there is a URL. Fields() is
 * the one place where the widgets are read: accept() uses it for the check and Element() for the
 * tag, so both see the same values. Execute blocks until the dialog is accepted or cancelled, and
 * Element() is meant to follow a true result.
 */
#include "ui/dialogs/TdlgFrame.h"

#include "text/Common.h"
#include "ui/QtText.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/DialogCommon.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used for the window title and for the warning box, so the two agree.
constexpr char kCaption[] = "フレームセルの定義";
// The parts between bars come in pairs, a shown name and then its patterns, with semicolons
// between patterns. The first pair shows both *.htm and *.html files.
constexpr char kFilter[] = "HTMLﾌｧｲﾙ (*.htm , *.html)|*.htm;*.html|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|"
                           "すべてのﾌｧｲﾙ (*.*)|*.*";

} // namespace

TdlgFrame::TdlgFrame(SharedDialogs& shared, QWidget* parent) : QDialog(parent), shared_(shared) {
    dialogs::SetUpFixedDialog(this, QString::fromUtf8(kCaption), 0, 0);
    auto* top = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    // The browse button follows the URL in the tab order.
    dialogs::AddEditRows(grid, this, 0, {{&edtURL, "表示する URL(&S):", 220}});
    edtURL->setFont(dialogs::FixedFont());
    btnURL = dialogs::AddBrowseButton(this, "btnURL");
    btnURL->setFixedSize(57, 22);
    grid->addWidget(btnURL, 0, 2);
    // Starts at row 1 because the URL row above has taken row 0; r is the row left for the check
    // box.
    const int r = dialogs::AddEditRows(grid, this, 1,
                                       {
                                           {&edtName, "フレーム名(&N):", 140},
                                           {&edtMWidth, "左右マージン(&W):"},
                                           {&edtMHeight, "上下マージン(&H):"},
                                       });
    chkNoResize = new QCheckBox(QStringLiteral("サイズの変更禁止(&N)"), this);
    grid->addWidget(chkNoResize, r, 0, 1, 3);

    auto buttons = dialogs::AddOkCancelRow(this, top);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;

    connect(btnURL, &QPushButton::clicked, this, &TdlgFrame::btnURLClick);
}

bool TdlgFrame::Execute() {
    return dialogs::ExecCentred(this);
}

// Overrides the virtual slot of QDialog, so closing with OK passes through this test. Returning
// without the base call leaves exec() running and the dialog open with its entries intact.
void TdlgFrame::accept() {
    if (!pcorn::FrameHasUrl(Fields())) {
        pcorn::ShowMessageBox("表示する URL を指定してください", kCaption,
                              pcorn::MB_OK | pcorn::MB_ICONWARNING);
        edtURL->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::accept();
}

void TdlgFrame::btnURLClick() {
    // Without a chosen file the URL stays as it was. shared_ is a reference, so its object must
    // live as long as the dialog.
    if (auto chosen = shared_.chooseFileForDocument(QString::fromUtf8(kFilter)))
        edtURL->setText(chosen->relative);
}

pcorn::TagPair TdlgFrame::Element() const {
    return pcorn::BuildFrameElement(Fields());
}

pcorn::FrameFields TdlgFrame::Fields() const {
    pcorn::FrameFields f;
    f.url = toSjis(edtURL->text());
    f.name = toSjis(edtName->text());
    f.marginWidth = toSjis(edtMWidth->text());
    f.marginHeight = toSjis(edtMHeight->text());
    f.noResize = chkNoResize->isChecked();
    return f;
}

// Puts the cursor in the required field at each showing, wherever the focus was at the last use.
void TdlgFrame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtURL->setFocus(Qt::ActiveWindowFocusReason);
}
