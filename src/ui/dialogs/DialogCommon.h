// What every modal element and settings dialog shares: the dialog font
// ("ＭＳ Ｐゴシック" at 12 pixels, standing for this system's Japanese
// proportional face), the fixed-pitch face of colour and URL fields, the
// fixed border, centring on the screen, and the OK / ｷｬﾝｾﾙ pair (OK the
// default button for Enter, ｷｬﾝｾﾙ the button for Esc; the close box rejects
// as ｷｬﾝｾﾙ does). As in every dialog of the desktop, Enter on a focused
// push button presses that button; elsewhere it presses the default one.
//
// Dialogs laid out by layouts build their forms from the rows below and
// end with AddOkCancelRow, which fixes their size at what the layout needs,
// so no caption is cut in any font; ExecCentred then shows them.
//
// Used by the dialogs under src/ui/dialogs only.
#pragma once

#include <QFont>
#include <QGroupBox>
#include <QString>

#include <initializer_list>
#include <span>
#include <vector>

class QBoxLayout;
class QComboBox;
class QDialog;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class SharedDialogs;

namespace dialogs {

// "ＭＳ Ｐゴシック" at 12 pixels, with this system's Japanese faces behind it.
QFont DialogFont();
// "ＭＳ ゴシック" at 12 pixels: the fixed-pitch face of colour and URL edits.
QFont FixedFont();

// A fixed-size dialog with the given caption, client size and the dialog
// font; modal, with a close box and no other window buttons.
void SetUpFixedDialog(QDialog* dialog, const QString& caption, int clientWidth, int clientHeight);

// Moves dialog to the centre of the primary screen.
void CenterOnScreen(QDialog* dialog);

struct OkCancel {
    QPushButton* btnOK;
    QPushButton* btnCancel;
};
// The OK and ｷｬﾝｾﾙ buttons at their design places (73 x 25 each), wired to
// accept and reject. OK is the default button.
OkCancel AddOkCancel(QDialog* dialog, int okLeft, int cancelLeft, int top);

// A colour browse button "参照..." at the given place: it shows the shared
// colour dialog, and on OK replaces edit's text by the colour value text of
// the chosen colour; on Cancel the edit is left alone.
QPushButton* AddColorBrowse(QWidget* parent, QLineEdit* edit, SharedDialogs& shared, int left,
                            int top, int width = 57, int height = 22);

// For dialogs laid out by layouts: the OK / ｷｬﾝｾﾙ pair of AddOkCancel in a
// row at the right edge, appended to layout. The dialog's size is then
// fixed at what its layout needs, so no caption is cut in any font.
OkCancel AddOkCancelRow(QDialog* dialog, QBoxLayout* layout);

// A browse button "参照..." for a file field.
QPushButton* AddBrowseButton(QWidget* parent, const char* objectName);

// A label whose "&" letter focuses buddy.
QLabel* BuddyLabel(const QString& text, QWidget* buddy, QWidget* parent);

// An editable combo box whose text stays as the user typed it: no inline
// completion from its list and no item added by Enter (callers keep their
// own histories). Its width holds about chars characters, whatever its
// items are.
QComboBox* EditableCombo(QWidget* parent, int chars);

// A group box around a radio group: the "&" letter of its title focuses
// the checked button (the first button when none is checked), as a radio
// group is entered.
class RadioGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    bool event(QEvent* event) override;
};

// The index of the checked button of a radio group, -1 when none is.
int CheckedIndex(std::span<QRadioButton* const> buttons);

// One button of a radio group: its caption (UTF-8), and where the button
// made for it is stored.
struct RadioChoice {
    QRadioButton** button;
    const char* caption;
};
// A RadioGroupBox of the choices' buttons, one under the other or side by
// side; the first button is checked.
QGroupBox* MakeRadioGroup(QWidget* parent, const QString& title,
                          std::initializer_list<RadioChoice> choices, bool sideBySide = false);

// Makes the radio buttons of one group a single stop of the Tab key, at
// the checked button (the arrow keys move between them), as it stays when
// the choice changes. MakeRadioGroup does this for its buttons.
void MakeOneTabStop(const std::vector<QRadioButton*>& buttons);

// A single-line edit without the toolkit's default limit of 32,767
// characters, for values the program stores whole (prompt values, user
// tags, tool lines): what comes in and what is typed is kept uncut.
QLineEdit* UnlimitedEdit(QWidget* parent);

// A single-line edit of the given width in pixels.
QLineEdit* SizedEdit(QWidget* parent, int width);

// One labelled edit of a form: the edit is made width pixels wide and
// stored through edit; its label (UTF-8) focuses it by its "&" letter; with
// percent the unit "％" follows the edit.
struct EditRow {
    QLineEdit** edit;
    const char* caption;
    int width = 64;
    bool percent = false;
};
// Lays rows out in grid from row first on: label in column 0, edit and
// unit in column 1 (left-aligned). Returns the row after them.
int AddEditRows(QGridLayout* grid, QWidget* parent, int first, std::initializer_list<EditRow> rows);

// One colour field of a form: its label (UTF-8), the colour edit in the
// fixed-pitch face and its colour browse button (AddColorBrowse).
struct ColorRow {
    QLineEdit** edit;
    QPushButton** button;
    const char* caption;
};
// Lays rows out in grid from row first on as AddEditRows does, with the
// browse button in column 2. Returns the row after them.
int AddColorRows(QGridLayout* grid, QWidget* parent, SharedDialogs& shared, int first,
                 std::initializer_list<ColorRow> rows);

// Lets the layout size dialog, centres it on the screen and shows it
// modally; true when it was closed with OK.
bool ExecCentred(QDialog* dialog);

} // namespace dialogs
