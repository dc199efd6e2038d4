// What every modal element and settings dialog shares: the dialog font
// ("ＭＳ Ｐゴシック" at 12 pixels, standing for this system's Japanese
// proportional face), the fixed-pitch face of colour and URL fields, the
// fixed border, centring on the screen, and the OK / ｷｬﾝｾﾙ pair (OK the
// default button for Enter, ｷｬﾝｾﾙ the button for Esc; the close box rejects
// as ｷｬﾝｾﾙ does).
//
// Used by the dialogs under src/ui/dialogs only.
#pragma once

#include <QFont>
#include <QString>

class QDialog;
class QLineEdit;
class QPushButton;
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

} // namespace dialogs
