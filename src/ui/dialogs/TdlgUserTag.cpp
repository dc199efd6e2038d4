/*
 * Edits the list of user tags directly in the caller's settings record while the dialog runs, and
 * puts a saved copy back if it is not accepted. settings_ points to that record for the length of
 * Execute, and the button handlers depend on it. The record and the list widget are kept in step:
 * tag k, counted from 1, is list row k - 1. A handler changes the record first and the list only
 * when that has succeeded.
 */
#include "ui/dialogs/TdlgUserTag.h"

#include "settings/UserTagList.h"
#include "text/Common.h"
#include "ui/dialogs/DialogCommon.h"
#include "ui/dialogs/TdlgInput.h"

#include <QListWidget>
#include <QPushButton>

using namespace pcorn;

namespace {

constexpr int kClientWidth = 335;
constexpr int kClientHeight = 241;
constexpr int kButtonLeft = 240;
constexpr int kButtonWidth = 81;
constexpr int kButtonHeight = 25;

} // namespace

TdlgUserTag::TdlgUserTag(TdlgInput& input, QWidget* parent) : QDialog(parent), input_(input) {
    setObjectName(QStringLiteral("dlgUserTag"));
    dialogs::SetUpFixedDialog(this, QStringLiteral("登録タグの編集"), kClientWidth, kClientHeight);

    lstUserTag = new QListWidget(this);
    lstUserTag->setObjectName(QStringLiteral("lstUserTag"));
    lstUserTag->setGeometry(16, 8, 217, 225);
    lstUserTag->setFont(dialogs::FixedFont());

    // Both buttons get the same left edge and top here; the two setGeometry calls then stack them
    // at 8 and 40.
    auto buttons = dialogs::AddOkCancel(this, kButtonLeft, kButtonLeft, 8);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    btnOK->setGeometry(kButtonLeft, 8, kButtonWidth, kButtonHeight);
    btnCancel->setGeometry(kButtonLeft, 40, kButtonWidth, kButtonHeight);

    // One entry ties together the member to fill, the texts, the position and the handler. The
    // loop below stores each new button through its member pointer, so a button needs its entry to
    // be created and connected.
    struct Button {
        QPushButton* TdlgUserTag::*member;
        const char* name;
        const char* caption;
        int top;
        void (TdlgUserTag::*click)();
    };
    const Button table[] = {
        {&TdlgUserTag::btnAdd, "btnAdd", "追加(&A)...", 80, &TdlgUserTag::btnAddClick},
        {&TdlgUserTag::btnEdit, "btnEdit", "修正(&E)...", 112, &TdlgUserTag::btnEditClick},
        {&TdlgUserTag::btnDel, "btnDel", "削除(&D)...", 144, &TdlgUserTag::btnDelClick},
        // The letter shown in parentheses is the access key here too, as in
        // the main window's menus.
        {&TdlgUserTag::btnUp, "btnUp", "一つ上へ(&U)", 176, &TdlgUserTag::btnUpClick},
        {&TdlgUserTag::btnDown, "btnDown", "一つ下へ(&W)", 208, &TdlgUserTag::btnDownClick},
    };
    for (const Button& b : table) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::fromUtf8(b.name));
        button->setGeometry(kButtonLeft, b.top, kButtonWidth, kButtonHeight);
        button->setAutoDefault(true);
        connect(button, &QPushButton::clicked, this, b.click);
        this->*b.member = button;
    }
    // Each call places its second widget after its first, so the calls must run in this order to
    // form one chain from the list to the last button.
    setTabOrder(lstUserTag, btnOK);
    setTabOrder(btnOK, btnCancel);
    setTabOrder(btnCancel, btnAdd);
    setTabOrder(btnAdd, btnEdit);
    setTabOrder(btnEdit, btnDel);
    setTabOrder(btnDel, btnUp);
    setTabOrder(btnUp, btnDown);
}

// The copies are taken before any handler can run. Tags and count are saved and restored together,
// since the count says how much of the tag array is in use.
bool TdlgUserTag::Execute(SettingsRecord& settings) {
    const auto savedTags = settings.UserTags;
    const int savedCount = settings.UserTagCount;
    settings_ = &settings;
    btnOK->setDefault(true);
    fillList();
    if (lstUserTag->count() > 0) lstUserTag->setCurrentRow(0);
    lstUserTag->setFocus();
    dialogs::CenterOnScreen(this);
    bool ok = exec() == QDialog::Accepted;
    if (!ok) {
        settings.UserTags = savedTags;
        settings.UserTagCount = savedCount;
    }
    // The record belongs to the caller, so the pointer is not kept past the run.
    settings_ = nullptr;
    return ok;
}

// Clearing also drops the current row and the selection, so a caller that needs one must set it
// again.
void TdlgUserTag::fillList() {
    lstUserTag->clear();
    for (int n = 1; n <= settings_->UserTagCount; ++n)
        lstUserTag->addItem(QString::fromUtf8(settings_->UserTags[n - 1].Name));
}

// Gives the tag number counted from 1, or 0 for no selection. An item can stay current while
// deselected, hence the second test. For the fourth item, row() is 3 and the result 4.
int TdlgUserTag::selectedLine() const {
    QListWidgetItem* item = lstUserTag->currentItem();
    if (item == nullptr || !item->isSelected()) return 0;
    return lstUserTag->row(item) + 1;
}

// The input dialog is shared, so the title, prompts, values and field count are all set before
// each use. On cancel tag keeps its old contents; on OK all three of its texts are replaced.
bool TdlgUserTag::askTag(UserTag& tag) {
    input_.setWindowTitle(QStringLiteral("タグの入力"));
    input_.Prompt1 = QStringLiteral("タグの名称");
    input_.Prompt2 = QStringLiteral("前方のタグ");
    input_.Prompt3 = QStringLiteral("後方のタグ");
    input_.Value1 = QString::fromUtf8(tag.Name);
    input_.Value2 = QString::fromUtf8(tag.FrontTag);
    input_.Value3 = QString::fromUtf8(tag.BackTag);
    input_.FieldCount = 3;
    if (!input_.Execute()) return false;
    tag = {input_.Value1.toStdString(), input_.Value2.toStdString(), input_.Value3.toStdString()};
    return true;
}

void TdlgUserTag::btnAddClick() {
    // Tested before the input dialog opens, so that nobody types a tag that cannot be stored.
    if (settings_->UserTagCount >= kMaxUserTags) {
        ShowMessageBox("これ以上登録できません", "追加", MB_OK | MB_ICONWARNING);
        return;
    }
    UserTag tag;
    // A cancelled input stops before AddUserTag is reached. If AddUserTag refuses, the list gets
    // no item either and still matches the record.
    if (!askTag(tag) || !AddUserTag(*settings_, tag)) return;
    // The selection stays where it was.
    lstUserTag->addItem(QString::fromUtf8(tag.Name));
}

void TdlgUserTag::btnEditClick() {
    int k = selectedLine();
    if (k == 0) return;
    // A copy is edited, so the stored tag stays as it is until ReplaceUserTag takes the new one.
    UserTag tag = settings_->UserTags[k - 1];
    if (!askTag(tag) || !ReplaceUserTag(*settings_, k, tag)) return;
    lstUserTag->item(k - 1)->setText(QString::fromUtf8(tag.Name));
}

void TdlgUserTag::btnDelClick() {
    if (settings_->UserTagCount == 0) {
        ShowMessageBox("これ以上削除できません", "削除", MB_OK | MB_ICONWARNING);
        return;
    }
    // With tags present but none selected, the handler ends without a message.
    int k = selectedLine();
    if (k == 0) return;
    if (ShowMessageBox("この項目を削除してもいいですか？", "削除", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    DeleteUserTag(*settings_, k);
    // takeItem removes the item from the list and hands over its ownership, so it has to be
    // deleted here.
    delete lstUserTag->takeItem(k - 1);
    // Qt may make a neighbouring item current after the removal. Clearing that makes selectedLine
    // return 0, so pressing the button again cannot delete the next tag unasked.
    lstUserTag->setCurrentRow(-1);
    lstUserTag->clearSelection();
}

void TdlgUserTag::btnUpClick() {
    // k is 0 when nothing is selected and is passed on as such; a false result leaves the list and
    // selection unchanged.
    int k = selectedLine();
    if (!MoveUserTagUp(*settings_, k)) return;
    fillList();
    // The tag has moved from k to k - 1, which is row k - 2: tag 3 becomes tag 2, in row 1.
    // Selecting it again lets repeated presses carry the same tag upwards.
    lstUserTag->setCurrentRow(k - 2);
}

void TdlgUserTag::btnDownClick() {
    int k = selectedLine();
    if (!MoveUserTagDown(*settings_, k)) return;
    fillList();
    // The tag is now number k + 1, which is row k: tag 3 becomes tag 4, in row 3.
    lstUserTag->setCurrentRow(k);
}
