// The table, form-control, frame, wizard and multi-column commands driven
// through the main window with their real dialogs.
#include "MainWindowFixture.h"

#include "ui/MenuBuilder.h"
#include "ui/SharedDialogs.h"
#include "ui/dialogs/TdlgCell.h"
#include "ui/dialogs/TdlgEditBox.h"
#include "ui/dialogs/TdlgFrame.h"
#include "ui/dialogs/TdlgFrameArea.h"
#include "ui/dialogs/TdlgMultiCol.h"
#include "ui/dialogs/TdlgRadio.h"
#include "ui/dialogs/TdlgTable.h"
#include "ui/dialogs/TdlgTableLine.h"
#include "ui/dialogs/TdlgTableWiz.h"
#include "ui/dialogs/WizardGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include <functional>

using namespace pcorn;

namespace {

// Each test starts the main window, puts text in the editor where needed, runs a command and
// compares the editor's whole text or the dialog's state with what is expected. The commands open
// modal dialogs and return only when these close, so the work on a dialog is queued on a timer
// beforehand and runs inside the dialog's own event loop. runWith wraps that pattern and takes the
// handler's name, while some tests use command numbers or menu actions instead. Each test calls
// start() before the helpers, as they reach the window through the window member. Questions and
// file choices are answered from the lists answers and dialogAnswers, filled before the step that
// needs them, and messages keeps what was shown as "title|text".
class TableDialogsTest : public MainWindowTest {
protected:
    // Runs the command while act works on its dialog as soon as it shows.
    // Should the dialog stay open after act, a guard closes it and fails.
    template <typename Dialog>
    void runWith(const char* handler, std::function<void(Dialog&)> act, int tag = 0) {
        // Set by the timer's lambda and checked after the command. It catches a command that
        // returns without ever giving the lambda a dialog to work on.
        bool shown = false;
        // Lives only while the command runs, so it never meets a later use.
        QTimer guard;
        guard.setSingleShot(true);
        // When act has closed the dialog, the command returns and the guard is destroyed before it
        // can fire. When the dialog is still open, rejecting it ends its event loop, so the test
        // fails with the handler's name instead of hanging.
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (auto* open = QApplication::activeModalWidget()) {
                ADD_FAILURE() << handler << ": the dialog stayed open";
                qobject_cast<QDialog*>(open)->reject();
            }
        });
        // This must be queued before the command runs, because run() below blocks while the dialog
        // is open. The zero delay lets it fire on the first pass of the dialog's event loop, when
        // the dialog is the active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            // A failed ASSERT leaves only this lambda, not the test. shown then stays false, and
            // the check after the command fails as well.
            ASSERT_NE(dialog, nullptr) << handler << ": no dialog";
            shown = true;
            act(*dialog);
            // Started only after act has returned, so steps inside act that run an event loop of
            // their own cannot trip it. An ASSERT that fails inside act returns to here too, so
            // the dialog still gets closed.
            guard.start(0);
        });
        ASSERT_TRUE(window->handlers().run(handler, tag)) << handler;
        EXPECT_TRUE(shown) << handler;
    }

    // The document with "sel" selected in its middle.
    void selectWord() {
        // The brackets stay outside the selection. They show in the expected text whether a tag
        // was put before, after or around "sel", and that nothing beyond the selection was
        // touched.
        window->editor()->setText("[sel]");
        window->editor()->setSelection(1, 3);
    }

    // The widgets that Tab visits from first on, in their order.
    static std::vector<QWidget*> tabChain(QWidget* first, std::size_t count) {
        std::vector<QWidget*> chain;
        for (QWidget* w = first; chain.size() < count; w = w->nextInFocusChain()) {
            // Labels and containers are part of the focus chain but take no Tab, so they are
            // passed over, as are widgets hidden within the window, such as those on a tab page at
            // the back.
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(first->window()))
                chain.push_back(w);
            // The chain is a ring. Without this stop, a count larger than the number of Tab stops
            // would loop forever; with it the result is just shorter and the comparison fails.
            if (w->nextInFocusChain() == first) break;
        }
        return chain;
    }

    // The gap in pixels between edit and the "％" label on its right, -1
    // when there is none beside it.
    static int percentGap(QLineEdit* edit) {
        // Both rectangles are in the coordinates of the edit's parent, so they can be compared
        // directly.
        const QRect field = edit->geometry();
        for (QLabel* label : edit->parentWidget()->findChildren<QLabel*>()) {
            const QRect unit = label->geometry();
            // The label has to start right of the edit and span the height of the edit's middle,
            // which rules out the "％" of an edit in another row.
            if (label->text() == "％" && unit.left() > field.right() &&
                unit.top() <= field.center().y() && unit.bottom() >= field.center().y())
                return unit.left() - field.right();
        }
        return -1;
    }

    static void pressEnter(QWidget* widget) {
        // A line edit leaves Return unaccepted, so the event goes on to the dialog, which clicks
        // its default button. This is how the tests tell which button Enter stands for.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
};

TEST_F(TableDialogsTest, StructureAndFormCommandsInsertTheirElements) {
    start();
    selectWord();
    runWith<TdlgTable>("mnuHTML_TableClick", [](TdlgTable& d) {
        EXPECT_EQ(d.windowTitle(), "テーブル領域の定義");
        EXPECT_EQ(d.focusWidget(), d.edtBorder);
        d.edtWidth->setText("80");
        d.btnOK->click();
    });
    // The width typed as 80 comes out as 80%, and the opening tag is followed by a line end,
    // unlike the row tag below.
    EXPECT_EQ(window->editor()->text(), "[<TABLE WIDTH=\"80%\">\r\nsel</TABLE>]");

    selectWord();
    runWith<TdlgTableLine>("mnuHTML_TableLineClick", [](TdlgTableLine& d) {
        d.optRight->setChecked(true);
        d.optVBaseLine->setChecked(true);
        d.btnOK->click();
    });
    EXPECT_EQ(window->editor()->text(), "[<TR ALIGN=\"right\" VALIGN=\"baseline\">sel</TR>]");
    // The positions start at 無指定 again; Cancel inserts nothing.
    runWith<TdlgTableLine>("mnuHTML_TableLineClick", [](TdlgTableLine& d) {
        EXPECT_TRUE(d.optNon->isChecked());
        EXPECT_TRUE(d.optVNon->isChecked());
        d.btnCancel->click();
    });
    // The cancelled run leaves the tag memory alone as well: it still holds the tag from the OK
    // before it.
    EXPECT_EQ(window->tagMemory().LastFrontTag, "<TR ALIGN=\"right\" VALIGN=\"baseline\">");

    selectWord();
    runWith<TdlgEditBox>("mnuHTML_EditBoxClick", [](TdlgEditBox& d) {
        EXPECT_EQ(d.focusWidget(), d.edtName);
        d.edtMaxLength->setText("8");
        d.chkPassword->setChecked(true);
        d.btnOK->click();
    });
    // The field goes in behind the selected text, while the radio button and check box below go in
    // front of it. The selection is kept in both cases. NAME was left empty and yields no
    // attribute.
    EXPECT_EQ(window->editor()->text(), "[sel<INPUT TYPE=\"password\" MAXLENGTH=\"8\">]");

    // The radio button and the check box share one dialog and its fields.
    selectWord();
    runWith<TdlgRadio>("mnuHTML_RadioButtonClick", [](TdlgRadio& d) {
        EXPECT_EQ(d.windowTitle(), "ラジオボタン");
        d.edtName->setText("q");
        d.chkChecked->setChecked(true);
        d.btnOK->click();
    });
    EXPECT_EQ(window->editor()->text(), "[<INPUT TYPE=\"radio\" NAME=\"q\" CHECKED>sel]");
    selectWord();
    runWith<TdlgRadio>("mnuHTML_CheckBoxClick", [](TdlgRadio& d) {
        EXPECT_EQ(d.windowTitle(), "チェックボックス");
        EXPECT_EQ(d.edtName->text(), "q");
        d.btnOK->click();
    });
    // chkChecked was not touched in this second run. CHECKED comes from the radio button's run,
    // just as the name "q" does.
    EXPECT_EQ(window->editor()->text(), "[<INPUT TYPE=\"checkbox\" NAME=\"q\" CHECKED>sel]");
}

TEST_F(TableDialogsTest, DataAndHeaderCellsShareTheirFieldsButNotThePositions) {
    TfrmMain& w = start();
    // The hook stands in for the colour dialog, so btnColor gets its colour without a second modal
    // dialog that the test would have to drive.
    w.sharedDialogs().setColorHook([](const QColor&) { return QColor(255, 0, 0); });
    selectWord();
    // By command number, as a key or a function-key button runs it.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<TdlgCell*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "データセルの定義");
        EXPECT_EQ(d->focusWidget(), d->edtRows);
        d->optCenter->setChecked(true);
        d->optBottom->setChecked(true);
        d->chkNoWrap->setChecked(true);
        d->edtCols->setText("2");
        d->btnOK->click();
    });
    w.RunCommand(174);
    EXPECT_EQ(w.editor()->text(),
              "[<TD ALIGN=\"center\" VALIGN=\"bottom\" NOWRAP COLSPAN=\"2\">sel</TD>]");

    selectWord();
    runWith<TdlgCell>("mnuHTML_TableItemClick", [](TdlgCell& d) {
        EXPECT_EQ(d.windowTitle(), "見出しセルの定義");
        EXPECT_TRUE(d.optNon->isChecked());
        EXPECT_TRUE(d.optVNon->isChecked());
        EXPECT_EQ(d.edtCols->text(), "2");
        d.btnColor->click();
        EXPECT_EQ(d.edtColor->text(), "FF0000");
        d.btnOK->click();
    });
    // NOWRAP and COLSPAN come over from the data cell, but ALIGN and VALIGN do not, as the
    // positions went back to 無指定. The field holds the colour without "#", which is added in the
    // tag.
    EXPECT_EQ(w.editor()->text(), "[<TH NOWRAP COLSPAN=\"2\" BGCOLOR=\"#FF0000\">sel</TH>]");
}

TEST_F(TableDialogsTest, FrameAreaEnterAddsASizeAndKeepsTheDialogOpen) {
    start();
    selectWord();
    runWith<TdlgFrameArea>("mnuHTML_FrameAreaClick", [](TdlgFrameArea& d) {
        EXPECT_EQ(d.focusWidget(), d.edtWidth);
        // Enter reaches the default button, so this is what makes it add a size instead of closing
        // the dialog.
        EXPECT_TRUE(d.btnAdd->isDefault());
        EXPECT_FALSE(d.btnOK->isDefault());
        // Five entries give four rows: "30" becomes "30%", "*" stays as it is, "2*" becomes "2*%",
        // the empty one adds nothing, and "10" lands in row 3.
        for (const char* size : {"30", "*", "2*", "", "10"}) {
            d.edtWidth->setText(QString::fromUtf8(size));
            pressEnter(d.edtWidth);
        }
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(d.lstWidth->count(), 4);
        EXPECT_EQ(d.lstWidth->item(2)->text(), "2*%");
        EXPECT_EQ(d.edtWidth->text(), "");
        // Delete removes the selected size only.
        d.btnDelete->click();
        // Adding sizes selects none of them, so this first click on Delete finds nothing to
        // remove. Once row 3 is made current, the second click takes "10" away, and three sizes
        // are left for the tag.
        EXPECT_EQ(d.lstWidth->count(), 4);
        d.lstWidth->setCurrentRow(3);
        d.btnDelete->click();
        d.optCol->setChecked(true);
        d.btnOK->click();
    });
    EXPECT_EQ(window->editor()->text(), "[<FRAMESET COLS=\"30%,*,2*%\">\r\nsel</FRAMESET>]");
    // The direction and the list start afresh; the size field keeps its text.
    selectWord();
    runWith<TdlgFrameArea>("mnuHTML_FrameAreaClick", [](TdlgFrameArea& d) {
        EXPECT_TRUE(d.optRow->isChecked());
        EXPECT_EQ(d.lstWidth->count(), 0);
        d.edtWidth->setText("50");
        d.btnOK->click();
    });
    // "50" was typed but never added with Enter. OK takes only what is in the list, which is
    // empty, so ROWS is empty too.
    EXPECT_EQ(window->editor()->text(), "[<FRAMESET ROWS=\"\">\r\nsel</FRAMESET>]");
}

TEST_F(TableDialogsTest, FrameRefusesOkWithoutAUrl) {
    QDir(home.path()).mkpath("site");
    WriteFileAtomic(path("site/index.htm"), "");
    // The document needs a place on disk, since the URL chosen below is written relative to its
    // folder.
    TfrmMain& w = start({QString::fromStdString(path("site/index.htm"))});
    selectWord();
    dialogAnswers = {QString::fromStdString(path("site/menu/left.htm"))};
    runWith<TdlgFrame>("mnuHTML_FrameClick", [&](TdlgFrame& d) {
        EXPECT_EQ(d.focusWidget(), d.edtURL);
        d.edtName->setText("left");
        d.btnOK->click();
        pressEnter(d.edtName);
        EXPECT_TRUE(d.isVisible());
        // One message comes from the click on OK and one from Enter in edtName, which shows that
        // OK is the default button in this dialog. Neither attempt closes it or clears a field.
        EXPECT_EQ(messages, (std::vector<std::string>(
                                2, "フレームセルの定義|表示する URL を指定してください")));
        EXPECT_EQ(d.edtName->text(), "left");
        d.btnURL->click();
        // The document is site/index.htm and the chosen file site/menu/left.htm, so the URL is
        // menu/left.htm. The file does not exist; only its path is used.
        EXPECT_EQ(d.edtURL->text(), "menu/left.htm");
        d.chkNoResize->setChecked(true);
        d.btnOK->click();
    });
    EXPECT_EQ(dialogs, std::vector<std::string>{"open"});
    EXPECT_EQ(w.editor()->text(), "[<FRAME SRC=\"menu/left.htm\" NAME=\"left\" NORESIZE>sel]");
}

TEST_F(TableDialogsTest, BrowseButtonsFollowTheirEditsInTheTabOrder) {
    start();
    runWith<TdlgFrame>("mnuHTML_FrameClick", [](TdlgFrame& d) {
        // The count of 8 takes the chain through to Cancel. For the cell dialog the count of 6
        // stops at btnColor, so what follows there is left open.
        EXPECT_EQ(tabChain(d.edtURL, 8),
                  (std::vector<QWidget*>{d.edtURL, d.btnURL, d.edtName, d.edtMWidth, d.edtMHeight,
                                         d.chkNoResize, d.btnOK, d.btnCancel}));
        d.btnCancel->click();
    });
    runWith<TdlgCell>("mnuHTML_TableDataClick", [](TdlgCell& d) {
        EXPECT_EQ(tabChain(d.edtRows, 6),
                  (std::vector<QWidget*>{d.edtRows, d.edtCols, d.edtWidth, d.edtHeight, d.edtColor,
                                         d.btnColor}));
        d.btnCancel->click();
    });
}

TEST_F(TableDialogsTest, PercentSignsStandRightAfterTheirEdits) {
    start();
    runWith<TdlgTable>("mnuHTML_TableClick", [](TdlgTable& d) {
        for (QLineEdit* edit : {d.edtWidth, d.edtHeight}) {
            // This lower bound also catches the -1 that percentGap gives when it finds no label.
            EXPECT_GE(percentGap(edit), 0);
            EXPECT_LE(percentGap(edit), 12);
        }
        d.btnCancel->click();
    });
    runWith<TdlgTableWiz>("mnuTableWizClick", [](TdlgTableWiz& d) {
        // The page is brought to the front before measuring, because the geometry of a page that
        // was never shown need not be laid out yet.
        d.pgcMain->setCurrentIndex(1);
        EXPECT_GE(percentGap(d.edtTableWidth), 0);
        EXPECT_LE(percentGap(d.edtTableWidth), 12);
        d.btnCancel->click();
    });
}

TEST_F(TableDialogsTest, WizardBuildsTheDefaultTableFromAnUntouchedGrid) {
    start();
    // Emptied so that the comparison at the end covers the wizard's output and nothing else.
    window->editor()->setText("");
    runWith<TdlgTableWiz>("mnuTableWizClick", [](TdlgTableWiz& d) {
        EXPECT_EQ(d.windowTitle(), "表の作成");
        EXPECT_EQ(d.pgcMain->currentIndex(), 0);
        EXPECT_EQ(d.edtRowCount->text(), "5");
        EXPECT_EQ(d.edtColCount->text(), "5");
        EXPECT_EQ(d.grdTable->rowCount(), 5);
        EXPECT_EQ(d.grdTable->columnCount(), 5);
        EXPECT_EQ(d.grdTable->verticalHeader()->width(), 10);
        d.btnOK->click();
    });
    std::string expected = "<TABLE BORDER>\r\n";
    for (int i = 0; i < 5; ++i)
        expected += "<TR><TD></TD><TD></TD><TD></TD><TD></TD><TD></TD></TR>\r\n";
    expected += "</TABLE>\r\n";
    EXPECT_EQ(window->editor()->text(), expected);
}

TEST_F(TableDialogsTest, WizardCountsMovesAndOptions) {
    TfrmMain& w = start();
    w.sharedDialogs().setColorHook([](const QColor&) { return QColor(0, 0, 255); });
    w.editor()->setText("");
    runWith<TdlgTableWiz>("mnuTableWizClick", [&](TdlgTableWiz& d) {
        WizardGrid& grid = *d.grdTable;
        for (int r = 0; r < 5; ++r)
            grid.setCellText(r, 0, QString::number(r + 1));
        // A count typed digit by digit loses no cell on the way.
        d.edtRowCount->setText("1");
        // setText emits the change signal at once, so the grid has already followed when the next
        // line runs. Going from 1 to 12 below passes through a single row, yet "5" in row 4
        // survives: rows beyond the count are hidden, not removed.
        EXPECT_EQ(grid.dataRows(), 1);
        d.edtRowCount->setText("12");
        EXPECT_EQ(grid.dataRows(), 12);
        EXPECT_EQ(grid.cellText(4, 0), "5");
        // Counts that are not whole numbers are refused with a message.
        for (const char* text : {"abc", "-2", "2.5", "1000000"}) {
            d.edtRowCount->setText(QString::fromUtf8(text));
            EXPECT_EQ(d.edtRowCount->text(), "12") << text; // the count in force again
        }
        EXPECT_EQ(grid.dataRows(), 12);
        // One message for each refused text, in the order of the loop, so index 0 belongs to "abc"
        // and index 3 to "1000000".
        ASSERT_EQ(messages.size(), 4u);
        EXPECT_EQ(messages[0], "表の作成|「abc」は行数になりません。行数には 0 以上の整数を入力し"
                               "てください。");
        // The limit is on cells, not rows: 1000000 rows of 5 columns would be 5000000 cells.
        EXPECT_EQ(messages[3], "表の作成|行数を 1000000 にすると表が大きすぎます。セルは 1000000 "
                               "個までです。");
        d.edtRowCount->setText("");
        d.edtRowCount->setText("0");
        // An empty field and a 0 typed by hand both leave the 12 rows in force. A loaded file
        // without data, by contrast, does bring the count down to 0.
        EXPECT_EQ(grid.dataRows(), 12);
        d.edtRowCount->setText("2");
        // Columns added and taken away keep the cells, hidden rows too.
        grid.setCellText(9, 4, "far");
        d.edtColCount->setText("7");
        EXPECT_EQ(grid.dataCols(), 7);
        // Row 9 was filled while the count was 2, so it is hidden. Adding columns must neither
        // show it nor lose its text, which the count of 10 brings back below.
        EXPECT_TRUE(grid.isRowHidden(9));
        EXPECT_FALSE(grid.isColumnHidden(6));
        EXPECT_EQ(grid.cellText(1, 0), "2");
        d.edtRowCount->setText("10");
        EXPECT_FALSE(grid.isRowHidden(9));
        EXPECT_EQ(grid.cellText(9, 4), "far");
        EXPECT_EQ(grid.cellText(4, 0), "5");
        d.edtRowCount->setText("2");
        d.edtColCount->setText("1");
        // Dragging a row moves its cells.
        grid.verticalHeader()->moveSection(0, 1);
        EXPECT_EQ(grid.cellText(0, 0), "2");
        EXPECT_EQ(grid.cellText(1, 0), "1");
        // The drag moves the texts between rows and puts the header back in its own order. Logical
        // and visual rows therefore stay the same, and code that reads cells by row number sees
        // the new order.
        EXPECT_EQ(grid.verticalHeader()->logicalIndex(0), 0);

        d.chkRowHead->setChecked(true);
        d.edtTableCaption->setText("題");
        d.btnHeadColor->click();
        EXPECT_EQ(d.edtHeadColor->text(), "0000FF");
        d.btnOK->click();
    });
    // Two rows and one column are in force, so the other cells still held by the grid stay out.
    // The heading is "2", the row that the drag moved to the top. The caption is written in
    // Shift-JIS bytes.
    EXPECT_EQ(w.editor()->text(), "<TABLE BORDER>\r\n<CAPTION>\x91\xE8</CAPTION>\r\n"
                                  "<TR><TH BGCOLOR=\"#0000FF\">2</TH></TR>\r\n"
                                  "<TR><TD>1</TD></TR>\r\n</TABLE>\r\n");

    // The next use starts with 5 x 5 again; the cells in it keep their text.
    runWith<TdlgTableWiz>("mnuTableWizClick", [](TdlgTableWiz& d) {
        EXPECT_EQ(d.grdTable->dataRows(), 5);
        EXPECT_EQ(d.grdTable->cellText(0, 0), "2");
        // This cell was hidden when OK was pressed, so cells outside the counts in force outlive
        // the dialog's use as well.
        EXPECT_EQ(d.grdTable->cellText(4, 0), "5");
        EXPECT_EQ(d.edtTableCaption->text(), "題");
        d.btnCancel->click();
    });
}

TEST_F(TableDialogsTest, WizardTabInACellKeepsTheTextAndLeavesTheGrid) {
    start();
    window->editor()->setText("");
    runWith<TdlgTableWiz>("mnuTableWizClick", [](TdlgTableWiz& d) {
        WizardGrid& grid = *d.grdTable;
        grid.setFocus();
        grid.setCurrentCell(0, 0);
        grid.edit(grid.currentIndex());
        // While a cell is being edited, the dialog's focus widget is the line edit the grid opened
        // for it. The key has to go to that editor, not to the grid.
        auto* editor = qobject_cast<QLineEdit*>(d.focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText("typed");
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(editor, &tab);
        EXPECT_EQ(d.focusWidget(), d.edtRowCount);
        EXPECT_EQ(grid.cellText(0, 0), "typed");
        // A table view would normally move to the next cell on Tab. Here the current cell stays,
        // the text is committed and the focus goes to the row count.
        EXPECT_EQ(grid.currentColumn(), 0);
        d.btnCancel->click();
    });
}

TEST_F(TableDialogsTest, WizardLoadsADelimitedFileAndClearsCells) {
    TfrmMain& w = start();
    // A quoted comma and blank stay in their cell, "|" becomes a blank, a
    // run of tabs separates two fields; "表" ends with the byte 5C and "ポ"
    // with 7C. No line end at the end.
    WriteFileAtomic(path("data.csv"), "\"x, y\",p|q\r\n\x95\x5C\t\t\x83\x7C\r\n\r\nlast,,");
    WriteFileAtomic(path("empty.csv"), "");
    dialogAnswers = {QString::fromStdString(path("data.csv"))};
    runWith<TdlgTableWiz>("mnuTableWizClick", [&](TdlgTableWiz& d) {
        WizardGrid& grid = *d.grdTable;
        d.btnLoadFile->click();
        // The blank line counts as a row of its own, and the last line counts although no line end
        // follows it.
        EXPECT_EQ(grid.dataRows(), 4);
        // The two commas after "last" make no third column: the widest lines have two fields.
        EXPECT_EQ(grid.dataCols(), 2);
        EXPECT_EQ(d.edtRowCount->text(), "4");
        EXPECT_EQ(d.edtColCount->text(), "2");
        EXPECT_EQ(grid.cellText(0, 0), "x, y");
        EXPECT_EQ(grid.cellText(0, 1), "p q");
        EXPECT_EQ(grid.cellText(1, 0), "表");
        EXPECT_EQ(grid.cellText(1, 1), "ポ");
        EXPECT_EQ(grid.cellText(2, 0), "");
        EXPECT_EQ(grid.cellText(3, 0), "last");
        EXPECT_EQ(grid.cellText(3, 1), "");
        EXPECT_TRUE(messages.empty());

        // A file that cannot be read is reported and changes nothing.
        d.LoadDelimitedFile(QString::fromStdString(path("missing.csv")));
        ASSERT_EQ(messages.size(), 1u);
        // rfind with position 0 tests for a prefix. The message goes on with a reason that the
        // test leaves open.
        EXPECT_EQ(messages[0].rfind(
                      "CSV ファイル読み込み|" + path("missing.csv") + " を読み込めません。", 0),
                  0u);
        EXPECT_EQ(grid.cellText(0, 0), "x, y");

        // No is kept; Yes empties every cell.
        answers = {IDNO, IDYES};
        d.btnClearCells->click();
        EXPECT_EQ(grid.cellText(0, 1), "p q");
        d.btnClearCells->click();
        EXPECT_EQ(messages.back(), "すべてのセルをクリア|すべてのセルをクリアしてもいいですか？");
        EXPECT_EQ(grid.cellText(0, 1), "");
        // Clearing empties the texts but leaves the counts as they were.
        EXPECT_EQ(grid.dataRows(), 4);

        // A file of more cells than the counts allow is refused.
        std::string tall;
        // The loop includes both ends and so writes 1000001 lines, one cell more than the limit
        // allows.
        for (int n = 0; n <= 1'000'000; ++n)
            tall += "1\n";
        WriteFileAtomic(path("tall.csv"), tall);
        d.LoadDelimitedFile(QString::fromStdString(path("tall.csv")));
        EXPECT_EQ(messages.back(), "CSV ファイル読み込み|" + path("tall.csv") +
                                       " を読み込めません。\n1000001 行 1 列の表は大きすぎます。"
                                       "セルは 1000000 個までです。");
        // The size is refused before anything is changed, so both the grid and the count field
        // keep the 4 rows.
        EXPECT_EQ(grid.dataRows(), 4);
        EXPECT_EQ(d.edtRowCount->text(), "4");
        // The count fields show six digits whole.
        const int digits = d.edtRowCount->fontMetrics().horizontalAdvance("999999");
        EXPECT_LE(digits, d.edtRowCount->contentsRect().width() - 4);

        // An empty file leaves no data cell: only the fixed row and column.
        d.LoadDelimitedFile(QString::fromStdString(path("empty.csv")));
        EXPECT_EQ(grid.dataRows(), 0);
        EXPECT_EQ(grid.dataCols(), 0);
        EXPECT_EQ(d.edtRowCount->text(), "0");
        d.btnOK->click();
    });
    // Only the start of the text is compared, so what the new document holds after the table does
    // not matter.
    EXPECT_EQ(w.editor()->text().find("<TABLE BORDER>\r\n</TABLE>\r\n"), 0u);
}

TEST_F(TableDialogsTest, DelimitedTextToTableAsksAboutTheHeaderRow) {
    TfrmMain& w = start();
    const std::string text = "a\tb\r\nc\td\r\n";
    w.editor()->setText(text);
    w.editor()->selectAll();
    answers = {IDCANCEL};
    w.menus().actions["mnuTabToTable"]->trigger();
    // After Cancel the text and the selection are both kept. The next run relies on this, as it
    // does not select again.
    EXPECT_EQ(w.editor()->text(), text);
    EXPECT_EQ(messages.back(), "タブ区切り -> テーブル|最初の行を項目名にしますか？");

    answers = {IDYES};
    w.menus().actions["mnuTabToTable"]->trigger();
    // The line end that closed the selected text follows the table here. "x,y" below has none, and
    // its table ends without one.
    EXPECT_EQ(w.editor()->text(), "<TABLE BORDER>\r\n<TR><TH>a</TH><TH>b</TH></TR>\r\n"
                                  "<TR><TD>c</TD><TD>d</TD></TR>\r\n</TABLE>\r\n");

    w.editor()->setText("x,y");
    w.editor()->selectAll();
    answers = {IDNO};
    w.RunCommand(177);
    EXPECT_EQ(messages.back(), "カンマ区切り -> テーブル|最初の行を項目名にしますか？");
    EXPECT_EQ(w.editor()->text(), "<TABLE BORDER>\r\n<TR><TD>x</TD><TD>y</TD></TR>\r\n</TABLE>");

    // Nothing selected, or only a line end: nothing is asked or changed.
    messages.clear();
    w.editor()->setText("\r\n");
    w.editor()->selectAll();
    w.RunCommand(176);
    w.editor()->setSelection(0, 0);
    w.RunCommand(176);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(w.editor()->text(), "\r\n");
}

TEST_F(TableDialogsTest, MultiColumnNeedsASelection) {
    TfrmMain& w = start();
    const std::string text = "\x82\xA0\x82\xA2\x81\x42\x82\xA4\x82\xA6"; // あい。うえ
    w.editor()->setText(text);
    w.RunCommand(48);
    // The whole list is compared, so exactly one message is shown and no dialog is opened behind
    // it.
    EXPECT_EQ(messages, std::vector<std::string>{"段組の作成|範囲選択をしてください。"});
    EXPECT_EQ(w.editor()->text(), text);

    w.editor()->selectAll();
    runWith<TdlgMultiCol>("mnuMultiColClick", [](TdlgMultiCol& d) {
        EXPECT_TRUE(d.opt2Dan->isChecked());
        d.edtWidth->setText("100");
        d.btnOK->click();
    });
    // The text is split after 。, with あい。 in the first column and うえ in the second, so a sentence
    // is not cut in two. The width of 100 is written as a percentage.
    EXPECT_EQ(w.editor()->text(), "<TABLE WIDTH=\"100%\"><TR>\r\n<TD>\r\n\x82\xA0\x82\xA2\x81\x42"
                                  "\r\n</TD>\r\n<TD>\r\n\x82\xA4\x82\xA6</TD>\r\n</TR></TABLE>");
}

} // namespace
