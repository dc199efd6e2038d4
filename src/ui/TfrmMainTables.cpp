// The main window's commands for tables, rows, cells, form controls, frame sets and frames, the
// table wizard, delimited text to table and multi-column layout.
#include "ui/TfrmMain.h"

#include "dialogs/MultiCol.h"
#include "dialogs/TabToTable.h"
#include "editing/Insertion.h"
#include "platform/MemoEdit.h"
#include "text/Common.h"
#include "ui/dialogs/TdlgCell.h"
#include "ui/dialogs/TdlgEditBox.h"
#include "ui/dialogs/TdlgFrame.h"
#include "ui/dialogs/TdlgFrameArea.h"
#include "ui/dialogs/TdlgMultiCol.h"
#include "ui/dialogs/TdlgRadio.h"
#include "ui/dialogs/TdlgTable.h"
#include "ui/dialogs/TdlgTableLine.h"
#include "ui/dialogs/TdlgTableWiz.h"

#include <utility>

using namespace pcorn;

void TfrmMain::registerTableHandlers() {
    // Runs a dialog that builds one element; on OK the element goes around
    // the selection. The function keys are relabelled either way.
    auto runElement = [this](auto& dialog) {
        // The generic lambda accepts any dialog type with an Element() method, which is what a new
        // dialog needs to be registered through this helper.
        runElementDialog(dialog, [](auto& d) { return d.Element(); });
        RelabelFunctionKeys(0);
    };

    // The handlers run after this method has returned, so they hold copies of the local helper;
    // capturing it by reference would leave them with a dangling one.
    handlers_.add("mnuHTML_TableClick",
                  [this, runElement] { runElement(dialogs_.get<TdlgTable>()); });
    handlers_.add("mnuHTML_TableLineClick",
                  [this, runElement] { runElement(dialogs_.get<TdlgTableLine>()); });
    // Data and heading cells share one dialog, so the caption and the flag are both set before
    // every run; otherwise it would open as the other command left it.
    auto cell = [this, runElement](const char* caption, bool header) {
        TdlgCell& dialog = dialogs_.get<TdlgCell>(sharedDialogs());
        dialog.setWindowTitle(QString::fromUtf8(caption));
        dialog.HeaderCell = header;
        runElement(dialog);
    };
    handlers_.add("mnuHTML_TableDataClick", [cell] { cell("データセルの定義", false); });
    handlers_.add("mnuHTML_TableItemClick", [cell] { cell("見出しセルの定義", true); });

    handlers_.add("mnuHTML_EditBoxClick",
                  [this, runElement] { runElement(dialogs_.get<TdlgEditBox>()); });
    // The same arrangement as for cells: one dialog serves radio buttons and check boxes, and its
    // caption and mode are set each time.
    auto radio = [this, runElement](const char* caption, bool checkBox) {
        TdlgRadio& dialog = dialogs_.get<TdlgRadio>();
        dialog.setWindowTitle(QString::fromUtf8(caption));
        dialog.CheckBoxMode = checkBox;
        runElement(dialog);
    };
    handlers_.add("mnuHTML_RadioButtonClick", [radio] { radio("ラジオボタン", false); });
    handlers_.add("mnuHTML_CheckBoxClick", [radio] { radio("チェックボックス", true); });
    handlers_.add("mnuHTML_FrameAreaClick",
                  [this, runElement] { runElement(dialogs_.get<TdlgFrameArea>()); });
    handlers_.add("mnuHTML_FrameClick",
                  [this, runElement] { runElement(dialogs_.get<TdlgFrame>(sharedDialogs())); });

    // The wizard yields a finished table, which is inserted as text instead of going around the
    // selection, so runElement does not fit here.
    handlers_.add("mnuTableWizClick", [this] {
        TdlgTableWiz& dialog = dialogs_.get<TdlgTableWiz>(sharedDialogs());
        if (dialog.Execute()) InsertText(*memMain, dialog.TableText());
        RelabelFunctionKeys(0);
    });
    handlers_.add("mnuTabToTableClick", [this](int tag) { mnuTabToTableClick(tag); });
    handlers_.add("mnuMultiColClick", [this] { mnuMultiColClick(); });
}

// An unknown tag or a selection without delimited text ends the command before any question is
// asked, and the function keys are not relabelled.
void TfrmMain::mnuTabToTableClick(int tag) {
    const DelimitedKind* kind = DelimitedKindForTag(tag);
    if (!kind) return;
    const std::string selected = memMain->selectedText();
    if (!HasDelimitedText(selected)) return;
    const int answer = ShowMessageBox("最初の行を項目名にしますか？", kind->title,
                                      MB_YESNOCANCEL | MB_ICONQUESTION);
    // Yes and No both convert and differ only in the last argument, which makes the first line the
    // headings. Cancel inserts nothing but still reaches the relabelling.
    if (answer == IDYES || answer == IDNO)
        InsertText(*memMain, DelimitedTextToTable(selected, kind->separator, answer == IDYES));
    RelabelFunctionKeys(0);
}

void TfrmMain::mnuMultiColClick() {
    // The text is taken before the dialog opens, and this copy is what gets cut into columns. An
    // empty selection stops here, since there would be nothing to divide.
    const std::string selected = memMain->selectedText();
    if (selected.empty()) {
        ShowMessageBox("範囲選択をしてください。", "段組の作成", MB_OK | MB_ICONERROR);
        return;
    }
    TdlgMultiCol& dialog = dialogs_.get<TdlgMultiCol>();
    if (dialog.Execute()) {
        // Nothing is inserted when the text allows no cut.
        if (auto table = BuildMultiColumn(selected, dialog.Fields())) InsertText(*memMain, *table);
    }
    // Reached after OK, after Cancel and when no table could be built; only the empty selection
    // above skips it.
    RelabelFunctionKeys(0);
}
