#include "ui/dialogs/TdlgFrame.h"

#include "text/Common.h"
#include "ui/QtText.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/DialogLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr char kCaption[] = "フレームセルの定義";
constexpr char kFilter[] = "HTMLﾌｧｲﾙ (*.htm , *.html)|*.htm;*.html|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|"
                           "すべてのﾌｧｲﾙ (*.*)|*.*";

} // namespace

TdlgFrame::TdlgFrame(SharedDialogs& shared, QWidget* parent) : QDialog(parent), shared_(shared) {
    dialogs::SetUpFixedDialog(this, QString::fromUtf8(kCaption), 0, 0);
    auto* grid = new QGridLayout;
    edtURL = dialogs::SizedEdit(this, 220);
    edtURL->setFont(dialogs::FixedFont());
    btnURL = new QPushButton(QStringLiteral("参照..."), this);
    btnURL->setAutoDefault(false);
    btnURL->setFixedSize(57, 22);
    grid->addWidget(dialogs::BuddyLabel(QStringLiteral("表示する URL(&S):"), edtURL, this), 0, 0);
    grid->addWidget(edtURL, 0, 1, 1, 2, Qt::AlignLeft);
    grid->addWidget(btnURL, 0, 3);
    struct Row {
        QLineEdit** edit;
        const char* caption;
        int width;
    };
    const Row rows[] = {
        {&edtName, "フレーム名(&N):", 140},
        {&edtMWidth, "左右マージン(&W):", 64},
        {&edtMHeight, "上下マージン(&H):", 64},
    };
    int r = 1;
    for (const Row& row : rows) {
        *row.edit = dialogs::SizedEdit(this, row.width);
        grid->addWidget(dialogs::BuddyLabel(QString::fromUtf8(row.caption), *row.edit, this), r, 0);
        grid->addWidget(*row.edit, r, 1, Qt::AlignLeft);
        ++r;
    }
    chkNoResize = new QCheckBox(QStringLiteral("サイズの変更禁止(&N)"), this);
    grid->addWidget(chkNoResize, r, 0, 1, 3);

    auto buttons = dialogs::AddOkCancel(this, 0, 0, 0);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    auto* layout = new QVBoxLayout;
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(dialogs::ButtonRow(buttons));
    dialogs::FixToLayout(this, layout);

    connect(btnURL, &QPushButton::clicked, this, &TdlgFrame::btnURLClick);
}

bool TdlgFrame::Execute() {
    return dialogs::ExecCentred(this);
}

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

void TdlgFrame::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtURL->setFocus(Qt::ActiveWindowFocusReason);
}
