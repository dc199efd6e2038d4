// Keys in the element dialogs behave as in every dialog of the desktop:
// Enter presses the focused push button, a radio group is one Tab stop at
// its checked button.
#include "ui/dialogs/DialogCommon.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

struct SmallDialog : QDialog {
    SmallDialog() {
        auto* layout = new QVBoxLayout;
        setLayout(layout);
        edit = new QLineEdit(this);
        layout->addWidget(edit);
        group = dialogs::MakeRadioGroup(this, QStringLiteral("配置(&A)"),
                                        {{&left, "左揃え"}, {&center, "中央"}, {&right, "右揃え"}});
        layout->addWidget(group);
        buttons = dialogs::AddOkCancelRow(this, layout);
    }
    QLineEdit* edit;
    QGroupBox* group;
    QRadioButton *left, *center, *right;
    dialogs::OkCancel buttons;
};

// Runs the dialog modally, doing act once it shows; the dialog's result.
int RunWith(SmallDialog& d, const std::function<void()>& act) {
    QTimer::singleShot(0, &d, [&] {
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        act();
        // A dialog still open is closed as ｷｬﾝｾﾙ would, with a result that
        // tells it apart.
        if (d.isVisible()) d.done(42);
    });
    return d.exec();
}

TEST(DialogKeys, EnterPressesTheFocusedButtonElseTheDefault) {
    SmallDialog d;
    EXPECT_EQ(RunWith(d,
                      [&] {
                          d.edit->setFocus();
                          QTest::keyClick(d.edit, Qt::Key_Return);
                      }),
              QDialog::Accepted);
    EXPECT_EQ(RunWith(d,
                      [&] {
                          d.buttons.btnCancel->setFocus();
                          QTest::keyClick(d.buttons.btnCancel, Qt::Key_Return);
                      }),
              QDialog::Rejected);
}

TEST(DialogKeys, RadioGroupIsOneTabStopAtItsCheckedButton) {
    SmallDialog d;
    d.center->setChecked(true);
    RunWith(d, [&] {
        d.edit->setFocus();
        QTest::keyClick(d.edit, Qt::Key_Tab);
        EXPECT_EQ(d.focusWidget(), d.center);
        QTest::keyClick(d.center, Qt::Key_Down);
        EXPECT_EQ(d.focusWidget(), d.right);
        EXPECT_TRUE(d.right->isChecked());
        // Tab leaves the group for the buttons, past the other radios.
        QTest::keyClick(d.right, Qt::Key_Tab);
        EXPECT_EQ(d.focusWidget(), d.buttons.btnOK);
        QTest::keyClick(d.buttons.btnOK, Qt::Key_Backtab);
        EXPECT_EQ(d.focusWidget(), d.right);
    });
}

} // namespace
