/*
 * Drives the input dialog and the find and replace dialogs through their own widgets and checks
 * what the caller gets back. The input dialog is modal, so its tests set the public fields with
 * Configure, hand their clicks and checks to ExecuteWith, and read the fields and the geometry
 * once Execute has returned. The find and replace dialogs are shown without blocking, so their
 * tests act on them directly and count the signals they emit.
 */
#include "ui/dialogs/TdlgFind.h"
#include "ui/dialogs/TdlgInput.h"
#include "ui/dialogs/TdlgReplace.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs Execute while act works on the open dialog. Should act fail to
// close the dialog, a guard closes it and fails the test instead of hanging.
bool ExecuteWith(TdlgInput& dlg, std::function<void()> act) {
    // As a local, the guard is destroyed on return, so a run that ends in time leaves no timeout
    // behind to close a later run of the same dialog.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &dlg, [&] {
        ADD_FAILURE() << "the dialog stayed open";
        dlg.done(QDialog::Rejected);
    });
    guard.start(5000);
    // Execute blocks until the dialog closes, so act is queued first and runs from the event loop
    // inside Execute.
    QTimer::singleShot(0, &dlg, std::move(act));
    return dlg.Execute();
}

// Sets every field anew, so a dialog used for several runs carries no value over from the run
// before. The count may be out of range on purpose.
void Configure(TdlgInput& dlg, int fields) {
    dlg.Prompt1 = "one";
    dlg.Prompt2 = "two";
    dlg.Prompt3 = "three";
    dlg.Value1 = "a";
    dlg.Value2 = "b";
    dlg.Value3 = "c";
    dlg.FieldCount = fields;
}

TEST(TdlgInput, OkReturnsTheTypedValues) {
    TdlgInput dlg;
    Configure(dlg, 2);
    const bool ok = ExecuteWith(dlg, [&] {
        EXPECT_EQ(dlg.focusWidget(), dlg.edtText1);
        EXPECT_EQ(dlg.lblMes2->text(), "two");
        EXPECT_EQ(dlg.edtText3->text(), "c"); // hidden edits are filled too
        dlg.edtText1->setText(" 値 ");
        dlg.edtText2->clear();
        dlg.btnOK->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(dlg.Value1, " 値 ");
    EXPECT_EQ(dlg.Value2, "");
    EXPECT_EQ(dlg.Value3, "c");
}

TEST(TdlgInput, CancelEscAndCloseBoxKeepTheValues) {
    TdlgInput dlg;
    const std::function<void()> closers[] = {
        [&] { dlg.btnCancel->click(); },
        [&] {
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&dlg, &esc);
        },
        [&] { dlg.close(); },
    };
    // All closers share one dialog, so Configure must put "a" back each time before "typed" is
    // entered and given up.
    for (const auto& closeIt : closers) {
        Configure(dlg, 1);
        EXPECT_FALSE(ExecuteWith(dlg, [&] {
            dlg.edtText1->setText("typed");
            closeIt();
        }));
        EXPECT_EQ(dlg.Value1, "a");
    }
    // Enter in an edit presses the default button.
    Configure(dlg, 1);
    // QLineEdit leaves Return unaccepted, so the event goes on to the parent dialog, which clicks
    // its default button.
    EXPECT_TRUE(ExecuteWith(dlg, [&] {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(dlg.edtText1, &enter);
    }));
}

TEST(TdlgInput, LongValuesComeBackWholeAndTakeMoreTyping) {
    // Longer than the toolkit's default edit limit of 32,767 characters.
    const QString tag = QString(40000, QLatin1Char('t')) + "終";
    TdlgInput dlg;
    Configure(dlg, 3);
    dlg.Value1 = dlg.Value2 = dlg.Value3 = tag;
    const bool ok = ExecuteWith(dlg, [&] {
        EXPECT_EQ(dlg.edtText2->text(), tag);
        dlg.edtText3->setFocus();
        // Puts the cursor at the end with nothing selected, so the "!" is appended as character
        // 40,002 instead of replacing a selection.
        dlg.edtText3->end(false);
        QTest::keyClicks(dlg.edtText3, "!");
        dlg.btnOK->click();
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(dlg.Value1, tag);
    EXPECT_EQ(dlg.Value3, tag + "!");
}

TEST(TdlgInput, LayoutFollowsFieldCount) {
    struct Case {
        int fields, buttonTop, clientHeight;
        bool second, third;
    };
    // Each further field moves the buttons down by 48, and the height is the button top plus 32:
    // two fields give 54 + 48 = 102 and 134. The order matters, since 7 must keep the layout of 1,
    // and 0 that of 2.
    const Case cases[] = {
        {3, 150, 182, true, true},  {1, 54, 86, false, false},
        {7, 54, 86, false, false}, // out of range: the previous layout stays
        {2, 102, 134, true, false}, {0, 102, 134, true, false},
    };
    TdlgInput dlg;
    for (const Case& c : cases) {
        Configure(dlg, c.fields);
        ExecuteWith(dlg, [&] { dlg.reject(); });
        EXPECT_EQ(dlg.btnOK->y(), c.buttonTop) << c.fields;
        EXPECT_EQ(dlg.btnCancel->y(), c.buttonTop) << c.fields;
        EXPECT_EQ(dlg.height(), c.clientHeight) << c.fields;
        EXPECT_EQ(dlg.width(), 374);
        // The dialog is closed by now, so isVisible would be false for every child; isHidden still
        // tells which ones were hidden themselves.
        EXPECT_EQ(!dlg.edtText2->isHidden(), c.second) << c.fields;
        EXPECT_EQ(!dlg.lblMes3->isHidden(), c.third) << c.fields;
        EXPECT_FALSE(dlg.edtText1->isHidden());
    }
    EXPECT_EQ(dlg.btnCancel->text(), "ｷｬﾝｾﾙ");
    EXPECT_TRUE(dlg.btnOK->isDefault());
}

TEST(FindDialogs, SignalsNeedAFindTextAndTextsPersist) {
    TdlgFind find;
    int finds = 0;
    QObject::connect(&find, &TdlgFind::findNext, [&] { ++finds; });
    find.show();
    EXPECT_FALSE(find.btnFindNext->isEnabled());
    // A click on a disabled button emits nothing, so the count stays 0 until a find text is set.
    find.btnFindNext->click();
    EXPECT_EQ(finds, 0);
    find.setFindText("abc");
    find.btnFindNext->click();
    EXPECT_EQ(finds, 1);
    find.btnCancel->click();
    EXPECT_TRUE(find.isHidden());
    find.show();
    EXPECT_EQ(find.findText(), "abc");

    TdlgReplace replace;
    // Counted in the order findNext, replaceOne, replaceAll; the totals 0, 1 and 2 show that each
    // button raises its own signal alone.
    int counts[3] = {0, 0, 0};
    QObject::connect(&replace, &TdlgReplace::findNext, [&] { ++counts[0]; });
    QObject::connect(&replace, &TdlgReplace::replaceOne, [&] { ++counts[1]; });
    QObject::connect(&replace, &TdlgReplace::replaceAll, [&] { ++counts[2]; });
    replace.setFindText("x");
    replace.edtReplace->setText("y");
    replace.btnReplace->click();
    replace.btnReplaceAll->click();
    replace.btnReplaceAll->click();
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(counts[2], 2);
    EXPECT_EQ(replace.replaceText(), "y");
}

TEST(FindDialogs, EveryShowingStartsInTheFindTextSelected) {
    TdlgFind find;
    TdlgReplace replace;
    struct Case {
        QDialog* dialog;
        QLineEdit* findText;
        QPushButton* button;
    };
    const Case cases[] = {{&find, find.edtFind, find.btnFindNext},
                          {&replace, replace.edtFind, replace.btnReplaceAll}};
    for (const Case& c : cases) {
        c.findText->setText("abc");
        c.dialog->show();
        c.button->setFocus();
        // Makes sure the focus has really left the edit; otherwise the check after the next
        // showing could pass without the dialog doing anything.
        ASSERT_EQ(c.dialog->focusWidget(), c.button);
        c.dialog->hide();
        c.dialog->show();
        EXPECT_EQ(c.dialog->focusWidget(), c.findText) << c.dialog->windowTitle().toStdString();
        EXPECT_EQ(c.findText->selectedText(), "abc");
        // The command shows the dialog again while it is open.
        c.button->setFocus();
        // Qt sends no show event to a widget that is already visible, so selecting the text in a
        // show event handler alone would not pass here.
        c.dialog->show();
        EXPECT_EQ(c.dialog->focusWidget(), c.findText);
        c.dialog->hide();
    }
}

} // namespace
