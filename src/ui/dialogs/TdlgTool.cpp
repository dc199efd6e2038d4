/*
 * Edits the tool table of a settings record in rows of title, command line and browse button,
 * placed at fixed positions. Execute copies the record into the edits and copies them back only
 * after OK, so browsing and typing change nothing but the edits until then. Texts pass between the
 * two as UTF-8.
 */
#include "ui/dialogs/TdlgTool.h"

#include "platform/Process.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/DialogCommon.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace pcorn;

namespace {

constexpr int kClientWidth = 431;
constexpr int kClientHeight = 191;
// Rows start at 24, 48 and so on to 120 for the fifth. Each is 20 high, so the last ends at 140,
// above the line drawn at 148.
constexpr int kRowStep = 24;
// Programs of this system need no extension: the first entry lists the
// files that may be executed, whatever their names (SharedDialogs::openProgram).
constexpr char kProgramFilter[] = "ﾌﾟﾛｸﾞﾗﾑﾌｧｲﾙ|*|すべてのﾌｧｲﾙ (*.*)|*.*";

} // namespace

TdlgTool::TdlgTool(SharedDialogs& shared, QWidget* parent) : QDialog(parent), shared_(shared) {
    setObjectName(QStringLiteral("dlgTool"));
    dialogs::SetUpFixedDialog(this, QStringLiteral("外部ツールの登録"), kClientWidth,
                              kClientHeight);

    auto* titles = new QLabel(QStringLiteral("タイトル"), this);
    titles->setGeometry(16, 8, 121, 14);
    auto* files = new QLabel(QStringLiteral("ファイル名"), this);
    files->setGeometry(144, 8, 217, 14);

    for (int n = 0; n < kToolCount; ++n) {
        const int top = kRowStep * (n + 1);
        edtToolName[n] = dialogs::UnlimitedEdit(this);
        edtToolName[n]->setObjectName(QStringLiteral("edtToolName%1").arg(n + 1));
        edtToolName[n]->setGeometry(16, top, 121, 20);
        edtToolCommand[n] = dialogs::UnlimitedEdit(this);
        edtToolCommand[n]->setObjectName(QStringLiteral("edtToolCommand%1").arg(n + 1));
        edtToolCommand[n]->setGeometry(144, top, 217, 20);
        btnTool[n] = new QPushButton(QStringLiteral("参照..."), this);
        btnTool[n]->setObjectName(QStringLiteral("btnTool%1").arg(n + 1));
        btnTool[n]->setGeometry(368, top, 49, 20);
        btnTool[n]->setAutoDefault(true);
        // n is captured by value, so each button keeps its own row index after the loop has ended.
        connect(btnTool[n], &QPushButton::clicked, this, [this, n] { btnTool1Click(n); });
    }

    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    line->setGeometry(8, 148, kClientWidth - 16, 2);

    auto buttons = dialogs::AddOkCancel(this, 248, 336, 160);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    btnOK->resize(81, 25);
    btnCancel->resize(81, 25);

    // Row by row: title, command line, browse.
    QWidget* previous = nullptr;
    for (int n = 0; n < kToolCount; ++n) {
        // The casts give the list one element type; the three pointers differ, and the type of the
        // loop's list could not be deduced without them.
        for (QWidget* w :
             {static_cast<QWidget*>(edtToolName[n]), static_cast<QWidget*>(edtToolCommand[n]),
              static_cast<QWidget*>(btnTool[n])}) {
            // The first widget has no predecessor. From then on each call links one more widget to
            // the end of the chain.
            if (previous) setTabOrder(previous, w);
            previous = w;
        }
    }
    // previous is now the last row's browse button, so the chain goes on to OK and Cancel.
    setTabOrder(previous, btnOK);
    setTabOrder(btnOK, btnCancel);
}

// The record is written after acceptance alone, and then for all rows: a row left empty stores two
// empty strings.
bool TdlgTool::Execute(SettingsRecord& settings) {
    btnOK->setDefault(true);
    for (int n = 0; n < kToolCount; ++n) {
        edtToolName[n]->setText(QString::fromUtf8(settings.Tools[n].ToolName));
        edtToolCommand[n]->setText(QString::fromUtf8(settings.Tools[n].ToolCommand));
    }
    dialogs::CenterOnScreen(this);
    if (exec() != QDialog::Accepted) return false;
    for (int n = 0; n < kToolCount; ++n)
        settings.Tools[n] = {edtToolName[n]->text().toStdString(),
                             edtToolCommand[n]->text().toStdString()};
    return true;
}

// The reused dialog would otherwise open with the focus where the last run left it.
void TdlgTool::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    edtToolName[0]->setFocus(Qt::ActiveWindowFocusReason);
}

// A cancelled choice keeps the row. Otherwise the whole command line is replaced, including
// arguments typed after the old program; a path such as /opt/my tool/run is quoted because of its
// blank.
void TdlgTool::btnTool1Click(int n) {
    QString chosen = shared_.openProgram(QString::fromUtf8(kProgramFilter));
    if (chosen.isEmpty()) return;
    // The tool's command line is split into words when it runs, so a path
    // with blanks or quotes is written quoted to stay one word.
    edtToolCommand[n]->setText(QuoteCommandWord(chosen));
}
