/*
 * Edits a key map through two linked lists: selecting a key line shows its command, and selecting
 * a command line assigns it to that key at once. The modifier boxes decide which key names are
 * listed. Changes go straight into the caller's map, so Execute keeps a copy and writes it back
 * unless the dialog is closed with OK. Since the program also moves the selections, filling_ marks
 * those moves so that they are not taken for assignments.
 */
#include "ui/dialogs/TdlgKey.h"

#include "commands/KeyAssignment.h"
#include "commands/KeyNames.h"
#include "platform/KeyTranslate.h"
#include "settings/UserFiles.h"
#include "text/Common.h"
#include "ui/BusyCursor.h"
#include "ui/dialogs/DialogCommon.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace pcorn;

namespace {

constexpr int kClientWidth = 480;
constexpr int kClientHeight = 240;
constexpr int kButtonLeft = 376;
constexpr int kButtonWidth = 89;
constexpr int kButtonHeight = 25;

// Resets its flag when it goes out of scope.
class FillingGuard {
public:
    // The former value is remembered rather than assuming false, so a guard inside another one
    // would not end the outer one's protection.
    explicit FillingGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FillingGuard() { flag_ = old_; }
    // A copy would restore the flag a second time, at the wrong moment, so copying is ruled out.
    FillingGuard(const FillingGuard&) = delete;
    FillingGuard& operator=(const FillingGuard&) = delete;

private:
    bool& flag_;
    bool old_;
};

} // namespace

TdlgKey::TdlgKey(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dlgKey"));
    dialogs::SetUpFixedDialog(this, QStringLiteral("キー割り当て"), kClientWidth, kClientHeight);

    lstKey = new QListWidget(this);
    lstKey->setObjectName(QStringLiteral("lstKey"));
    lstKey->setGeometry(16, 24, 161, 161);
    Label1 = new QLabel(QStringLiteral("キー(&K):"), this);
    Label1->setGeometry(16, 8, 161, 14);
    Label1->setBuddy(lstKey);

    lstCommand = new QListWidget(this);
    lstCommand->setObjectName(QStringLiteral("lstCommand"));
    lstCommand->setGeometry(192, 24, 169, 209);
    Label2 = new QLabel(QStringLiteral("コマンド(&C):"), this);
    Label2->setGeometry(192, 8, 169, 14);
    Label2->setBuddy(lstCommand);

    chkShift = new QCheckBox(QStringLiteral("Shift(&S)"), this);
    chkShift->setGeometry(24, 192, 72, 17);
    chkCtrl = new QCheckBox(QStringLiteral("Ctrl(&T)"), this);
    chkCtrl->setGeometry(104, 192, 72, 17);
    chkAlt = new QCheckBox(QStringLiteral("Alt(&L)"), this);
    chkAlt->setGeometry(24, 216, 72, 17);
    for (QCheckBox* box : {chkShift, chkCtrl, chkAlt})
        connect(box, &QCheckBox::toggled, this, &TdlgKey::chkShiftClick);

    // Both buttons are first given the same place; the setGeometry calls below stack them at 16
    // and 48 and set this dialog's button size.
    auto buttons = dialogs::AddOkCancel(this, kButtonLeft, kButtonLeft, 16);
    btnOK = buttons.btnOK;
    btnCancel = buttons.btnCancel;
    btnOK->setGeometry(kButtonLeft, 16, kButtonWidth, kButtonHeight);
    btnCancel->setGeometry(kButtonLeft, 48, kButtonWidth, kButtonHeight);
    btnDefault = new QPushButton(QStringLiteral("初期化(&C)..."), this);
    btnDefault->setGeometry(kButtonLeft, 80, kButtonWidth, kButtonHeight);
    btnDefault->setAutoDefault(true);
    btnKeyList = new QPushButton(QStringLiteral("一覧表作成(&M)"), this);
    btnKeyList->setGeometry(kButtonLeft, 112, kButtonWidth, kButtonHeight);
    btnKeyList->setAutoDefault(true);
    connect(btnDefault, &QPushButton::clicked, this, &TdlgKey::btnDefaultClick);
    connect(btnKeyList, &QPushButton::clicked, this, &TdlgKey::btnKeyListClick);

    // A change of line by mouse or keyboard is the user's choice.
    connect(lstKey, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) lstKeyClick();
    });
    connect(lstCommand, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) lstCommandClick();
    });
    // A click on the line already selected changes no row, yet assigns it
    // (a key whose command the list does not offer shows an earlier line).
    connect(lstCommand, &QListWidget::itemClicked, this, &TdlgKey::lstCommandClick);

    setTabOrder(lstKey, lstCommand);
    setTabOrder(lstCommand, chkShift);
    setTabOrder(chkShift, chkCtrl);
    setTabOrder(chkCtrl, chkAlt);
    setTabOrder(chkAlt, btnOK);
    setTabOrder(btnOK, btnCancel);
    setTabOrder(btnCancel, btnDefault);
    setTabOrder(btnDefault, btnKeyList);
}

bool TdlgKey::Execute(KeyMap& keyMap) {
    // The copy must be taken before anything can edit the map, because lstCommandClick writes
    // directly to the caller's object.
    SavedKeyMap = keyMap;
    keyMap_ = &keyMap;
    symbolNames_ = LayoutSymbolKeyNames();
    btnOK->setDefault(true);
    {
        // Unchecking a box emits toggled, which would otherwise refill the key list for each box
        // in turn before the command list is ready.
        FillingGuard guard(filling_);
        chkCtrl->setChecked(false);
        chkShift->setChecked(false);
        chkAlt->setChecked(false);
    }
    // The commands come first: FillKeyList ends by looking up the first key's command in
    // CommandNumbers. It also relies on keyMap_ and symbolNames_ having been set above.
    FillCommandList();
    FillKeyList();
    lstKey->setFocus();
    dialogs::CenterOnScreen(this);
    bool ok = exec() == QDialog::Accepted;
    if (!ok) {
        // Key code 0 belongs to no key and is left as it is.
        for (std::size_t code = 1; code < KeyMap::kSize; ++code)
            keyMap.set(static_cast<std::uint16_t>(code),
                       SavedKeyMap[static_cast<std::uint16_t>(code)]);
    }
    // The pointer is valid only while the dialog runs; lstKeyClick and lstCommandClick do nothing
    // when it is null.
    keyMap_ = nullptr;
    return ok;
}

// Fills the list and CommandNumbers in step, so that a row number indexes both. Sorting or
// filtering the visible list alone would assign wrong commands.
void TdlgKey::FillCommandList() {
    FillingGuard guard(filling_);
    lstCommand->clear();
    CommandNumbers.clear();
    for (const KeyDialogCommand& command : KeyDialogCommands()) {
        lstCommand->addItem(QString::fromUtf8(command.label));
        CommandNumbers.push_back(command.number);
    }
    lstCommand->setCurrentRow(0);
}

// Rebuilds the key lines for the checked modifiers and returns to the first one. Row changes
// during the refill are ignored; one direct call to lstKeyClick afterwards shows the command of
// the new first line.
void TdlgKey::FillKeyList() {
    {
        FillingGuard guard(filling_);
        lstKey->clear();
        for (const std::string& name :
             KeyDialogKeyNames(chkShift->isChecked(), chkCtrl->isChecked(), chkAlt->isChecked()))
            lstKey->addItem(QString::fromStdString(name));
        lstKey->setCurrentRow(0);
    }
    lstKeyClick();
}

// The code is recovered from the line's text alone. The check boxes are not consulted, so the name
// has to carry the modifiers as well.
std::uint16_t TdlgKey::selectedKeyCode() const {
    QListWidgetItem* item = lstKey->currentItem();
    return item ? KeyCodeFromName(item->text().toStdString(), symbolNames_) : 0;
}

// Finds the first row whose number equals the key's command: if CommandNumbers held 5, 8, 9 and
// the key had 8, row 1 would be selected. The guard keeps that selection from being written back
// as an assignment.
void TdlgKey::lstKeyClick() {
    if (keyMap_ == nullptr) return;
    int command = keyMap_->command(selectedKeyCode());
    for (std::size_t i = 0; i < CommandNumbers.size(); ++i) {
        if (CommandNumbers[i] != command) continue;
        FillingGuard guard(filling_);
        lstCommand->setCurrentRow(static_cast<int>(i));
        return;
    }
    // A command the list does not offer: the selection stays as it was.
}

// Clicking a different line gets here twice, through the row change and through itemClicked; the
// second call stores the same value again. The row is -1 when nothing is selected, hence the lower
// bound.
void TdlgKey::lstCommandClick() {
    int row = lstCommand->currentRow();
    if (keyMap_ == nullptr || row < 0 || row >= static_cast<int>(CommandNumbers.size())) return;
    keyMap_->set(selectedKeyCode(), static_cast<std::uint16_t>(CommandNumbers[row]));
}

void TdlgKey::chkShiftClick() {
    // Programmatic changes of the boxes in Execute are skipped, as the list is filled there once
    // all three are set.
    if (!filling_) FillKeyList();
}

void TdlgKey::btnDefaultClick() {
    if (ShowMessageBox("キー割り当てを初期値に戻してもいいですか？", "キー割り当ての初期化",
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // SavedKeyMap is not touched, so Cancel still brings back the assignments from before the
    // reset.
    keyMap_->SetDefaultKeys();
    FillKeyList();
}

// Writes the map as it stands now, including changes not yet confirmed with OK. A later Cancel
// restores the map but not the file.
void TdlgKey::btnKeyListClick() {
    if (ShowMessageBox("キー割り当ての一覧を KEY.TXT に出力します。", "一覧表作成",
                       MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    IoResult written;
    {
        // The inner block ends the busy cursor before a message box waits for the user.
        BusyCursor busy;
        written = WriteUserFile(kKeyListFileName, KeyListText(*keyMap_, symbolNames_));
    }
    std::string path = UserFilePath(kKeyListFileName);
    // The list lies in the user's own folder, so the user is told where.
    if (written.ok)
        ShowMessageBox("キー割り当ての一覧を " + path + " に出力しました。", "一覧表作成",
                       MB_OK | MB_ICONINFORMATION);
    else
        ShowMessageBox(path + " に保存できません: " + written.reason, "一覧表作成",
                       MB_OK | MB_ICONERROR);
}
