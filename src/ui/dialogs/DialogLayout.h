// Building blocks of the element dialogs that are laid out by Qt layouts
// rather than by fixed pixel places: labels with access keys, edits of a
// set width, radio groups, the OK / ｷｬﾝｾﾙ row and a dialog whose size is the
// one its layout asks for (so nothing is cut, whatever the font).
//
// Used by the table, form-control, frame, wizard and multi-column dialogs.
#pragma once

#include "ui/dialogs/DialogCommon.h"

#include <QString>

#include <initializer_list>
#include <vector>

class QBoxLayout;
class QDialog;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace dialogs {

// A single-line edit of the given width in pixels.
QLineEdit* SizedEdit(QWidget* parent, int width);

// A group box of radio buttons, one under the other (or side by side); the
// group's "&" access key moves the focus to its checked button.
struct RadioGroup {
    QGroupBox* box;
    std::vector<QRadioButton*> buttons;
};
RadioGroup MakeRadioGroup(QWidget* parent, const QString& title,
                          std::initializer_list<const char*> captions, bool sideBySide = false);

// The OK / ｷｬﾝｾﾙ pair in a row, pushed to the right.
QBoxLayout* ButtonRow(const OkCancel& buttons);

// Gives dialog the layout and fixes the dialog's size to what the layout
// needs; the dialog can then not be resized.
void FixToLayout(QDialog* dialog, QLayout* layout);

// Sizes dialog to its layout, centres it on the screen and shows it
// modally; true when it was closed with OK.
bool ExecCentred(QDialog* dialog);

} // namespace dialogs
