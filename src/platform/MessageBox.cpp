#include "platform/MessageBox.h"

#include "text/Common.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace pcorn {

namespace {

struct IconEntry {
    unsigned flag;
    QMessageBox::Icon icon;
};
const IconEntry kIcons[] = {
    {MB_ICONERROR, QMessageBox::Critical},
    {MB_ICONQUESTION, QMessageBox::Question},
    {MB_ICONWARNING, QMessageBox::Warning},
    {MB_ICONINFORMATION, QMessageBox::Information},
};

// The buttons of one button set and the one that Escape and the close box
// stand for.
struct ButtonSet {
    unsigned flag;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton escape;
};
const ButtonSet kButtonSets[] = {
    {MB_OK, QMessageBox::Ok, QMessageBox::Ok},
    {MB_OKCANCEL, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel},
    {MB_YESNO, QMessageBox::Yes | QMessageBox::No, QMessageBox::No},
    {MB_YESNOCANCEL, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel},
};

struct ResultEntry {
    QMessageBox::StandardButton button;
    int result;
};
const ResultEntry kResults[] = {
    {QMessageBox::Ok, IDOK},
    {QMessageBox::Cancel, IDCANCEL},
    {QMessageBox::Yes, IDYES},
    {QMessageBox::No, IDNO},
};

int showQtMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    for (const auto& entry : kIcons)
        if ((flags & 0xF0) == entry.flag) icon = entry.icon;
    const ButtonSet* set = &kButtonSets[0];
    for (const auto& entry : kButtonSets)
        if ((flags & 0x0F) == entry.flag) set = &entry;

    QMessageBox box(icon, QString::fromStdString(caption), QString::fromStdString(text),
                    set->buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setEscapeButton(set->escape);
    // Enter takes the first button (OK or Yes), as users of such boxes
    // expect.
    box.setDefaultButton(set->buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes
                                                                 : QMessageBox::Ok);
    box.exec();

    QMessageBox::StandardButton pressed = box.standardButton(box.clickedButton());
    for (const auto& entry : kResults)
        if (entry.button == pressed) return entry.result;
    for (const auto& entry : kResults)
        if (entry.button == set->escape) return entry.result;
    return IDOK;
}

} // namespace

void InstallQtMessageBox() {
    SetMessageBoxHandler(showQtMessageBox);
}

} // namespace pcorn
