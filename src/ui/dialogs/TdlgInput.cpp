/*
 * Shows up to three labelled line edits at fixed positions and copies their texts back to the
 * caller's values on OK. Execute first fits the window to FieldCount, then loads prompts and
 * values into the widgets, and writes the values back only after acceptance. The three rows are
 * always created; unused ones are hidden, not removed.
 */
#include "ui/dialogs/TdlgInput.h"

#include "ui/dialogs/DialogCommon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kClientWidth = 374;
constexpr int kButtonHeight = 25;
// Space below the buttons in the designed outer window height, and the
// caption bar and borders that height included.
constexpr int kBelowButtons = 33;
constexpr int kFrameAllowance = 26;

// Design geometry: left, top, width, height in client coordinates.
struct Geometry {
    int x, y, w, h;
};
constexpr Geometry kLabels[3] = {{16, 8, 329, 17}, {16, 56, 329, 17}, {16, 104, 329, 17}};
constexpr Geometry kEdits[3] = {{16, 24, 345, 20}, {16, 72, 345, 20}, {16, 120, 345, 20}};
constexpr int kOkLeft = 208;
constexpr int kCancelLeft = 288;
// Used only for the first placement in the constructor. layOut moves the buttons before each
// showing with a valid FieldCount, to 150 for three fields.
constexpr int kDesignButtonTop = 152;
constexpr int kDesignClientHeight = 182;

} // namespace

TdlgInput::TdlgInput(QWidget* parent) : QDialog(parent) {
    dialogs::SetUpFixedDialog(this, QString(), kClientWidth, kDesignClientHeight);

    // Arrays of pointers to the members let one loop create each row and store the widgets in
    // their named fields.
    QLabel** labels[3] = {&lblMes1, &lblMes2, &lblMes3};
    QLineEdit** edits[3] = {&edtText1, &edtText2, &edtText3};
    const char* designTexts[3] = {"項目１", "項目２", "項目３"};
    for (int i = 0; i < 3; ++i) {
        *edits[i] = dialogs::UnlimitedEdit(this);
        (*edits[i])->setGeometry(kEdits[i].x, kEdits[i].y, kEdits[i].w, kEdits[i].h);
        *labels[i] = new QLabel(QString::fromUtf8(designTexts[i]), this);
        (*labels[i])->setGeometry(kLabels[i].x, kLabels[i].y, kLabels[i].w, kLabels[i].h);
        // The buddy makes "&N" an access key to the edit and "&&" show as "&".
        (*labels[i])->setBuddy(*edits[i]);
    }
    setTabOrder(edtText1, edtText2);
    setTabOrder(edtText2, edtText3);

    auto buttons = dialogs::AddOkCancel(this, kOkLeft, kCancelLeft, kDesignButtonTop);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    setTabOrder(edtText3, btnOK);
    setTabOrder(btnOK, btnCancel);
}

// For one field the buttons stand at 54, so the height is 54 + 25 + 33 - 26 = 86.
int TdlgInput::clientHeightFor(int buttonTop) {
    return buttonTop + kButtonHeight + kBelowButtons - kFrameAllowance;
}

void TdlgInput::layOut() {
    if (FieldCount < 1 || FieldCount > 3) return; // keep the previous layout
    lblMes2->setVisible(FieldCount >= 2);
    edtText2->setVisible(FieldCount >= 2);
    lblMes3->setVisible(FieldCount == 3);
    edtText3->setVisible(FieldCount == 3);
    // The buttons go 10 pixels below the last visible edit: with two fields that is 72 + 20 + 10 =
    // 102, and the client height becomes 134.
    const Geometry& last = kEdits[FieldCount - 1];
    const int top = last.y + last.h + 10;
    btnOK->move(kOkLeft, top);
    btnCancel->move(kCancelLeft, top);
    setFixedSize(kClientWidth, clientHeightFor(top));
}

bool TdlgInput::Execute() {
    layOut();
    lblMes1->setText(Prompt1);
    lblMes2->setText(Prompt2);
    lblMes3->setText(Prompt3);
    edtText1->setText(Value1);
    edtText2->setText(Value2);
    edtText3->setText(Value3);
    dialogs::CenterOnScreen(this);
    // Hidden edits were filled too, so reading back all three below returns the values of unused
    // rows rather than stale text.
    if (exec() != QDialog::Accepted) return false;
    Value1 = edtText1->text();
    Value2 = edtText2->text();
    Value3 = edtText3->text();
    return true;
}

void TdlgInput::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog object is reused, so without this the focus could still rest on the control used
    // last, such as OK.
    edtText1->setFocus(Qt::ActiveWindowFocusReason);
}
