// The message box of the desktop: every question and message of the
// program goes through pcorn::ShowMessageBox, which this installs.
#pragma once

class QFontMetrics;
class QString;

namespace pcorn {

// Makes ShowMessageBox show a QMessageBox: the icon and buttons come from
// the flags (MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL with
// MB_ICONERROR, MB_ICONQUESTION, MB_ICONWARNING, MB_ICONINFORMATION or no
// icon), the box is modal to the whole application and belongs to the
// active window, and the result is IDOK, IDYES, IDNO or IDCANCEL. Escape
// and the close box answer Cancel where it is offered, else No, else OK.
// The text is shown as plain text, never as markup, since messages often
// quote tags and file names. Button captions are the toolkit's, in the
// language of the translation the program has loaded.
void InstallQtMessageBox();

// Breaks every line of text that is wider than limit pixels in font into
// lines that fit. Japanese has no spaces, so a line breaks by preference
// after a blank, a "/" or a closing punctuation mark; only a stretch without
// one is broken between characters, and then never before a character that
// may not begin a line (。、」ー small kana ...) nor after one that may not end
// it (「（ ...). The box shows the message with these breaks, as wide as its
// longest line, so the toolkit never breaks a line in the middle of a word.
QString BreakMessageText(const QString& text, const QFontMetrics& font, int limit);

// text with at most limit lines (limit at least 3): when it has more, the
// first limit - 2 lines, a line "…" and the last line.
QString CutMessageLines(const QString& text, int limit);

} // namespace pcorn
