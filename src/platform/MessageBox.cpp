#include "platform/MessageBox.h"

#include "text/Common.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <string_view>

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

// Line breaking of Japanese text: characters that may not begin a line,
// ones that may not end it, and the ones after which a line breaks best.
constexpr std::u16string_view kNoLineStart =
    u"、。，．・：；？！ー」』）】〕］｝〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ"
    u"｡､｣ｰｧｨｩｪｫｬｭｮｯ)]}.,:;?!";
constexpr std::u16string_view kNoLineEnd = u"「『（【〔［｛〈《｢([{";
constexpr std::u16string_view kBreakAfter = u" /、。，．」』）】？！､｡｣)";

// The widest line a message box shows: narrow enough to read and to leave
// the toolkit's own limit for the box alone.
constexpr int kWidestLine = 560;

bool isIn(std::u16string_view set, QChar c) {
    return set.find(c.unicode()) != std::u16string_view::npos;
}

// Appends line to lines, broken into pieces no wider than limit.
void breakLine(QString rest, const QFontMetrics& font, int limit, QStringList& lines) {
    while (rest.size() > 1 && font.horizontalAdvance(rest) > limit) {
        // The longest start that fits, of whole characters, at least one.
        int fit = 0;
        for (int n = 1; n < rest.size(); ++n) {
            if (rest[n].isLowSurrogate()) continue;
            if (font.horizontalAdvance(rest.left(n)) > limit) break;
            fit = n;
        }
        if (fit == 0) fit = rest[1].isLowSurrogate() ? 2 : 1;
        int at = 0;
        for (int n = fit; n > fit / 3 && at == 0; --n)
            if (isIn(kBreakAfter, rest[n - 1]) && !isIn(kNoLineStart, rest[n])) at = n;
        if (at == 0) {
            at = fit;
            while (at > 1 && (isIn(kNoLineStart, rest[at]) || isIn(kNoLineEnd, rest[at - 1]) ||
                              rest[at].isLowSurrogate()))
                --at;
        }
        QString piece = rest.left(at);
        while (piece.endsWith(QLatin1Char(' ')))
            piece.chop(1);
        lines << piece;
        rest.remove(0, at);
    }
    lines << rest;
}

// Room the box needs besides its text: title bar, margins and buttons.
constexpr int kRoomBesideText = 160;

// Shows text in the box's label broken into lines that fit, and keeps the
// label wide enough for its longest line, so that the box never breaks one
// of them again wherever it likes. Lines beyond the screen's height are
// left out for a "…" line, keeping the last line (usually the question
// or the reason), so the buttons stay on the screen.
void setBrokenText(QMessageBox& box, const QString& text) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return;
    label->ensurePolished();
    QFontMetrics font(label->font());
    QRect available = box.screen() ? box.screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    int screen = available.width();
    // The toolkit's limit for the whole box, less room for icon and margins.
    int boxLimit = screen <= 1024 ? screen : std::min(screen - 480, 1000);
    int limit = std::max(120, std::min({kWidestLine, screen / 2, boxLimit - 160}));
    QString shown = BreakMessageText(text, font, limit);
    int lineLimit = std::max(3, (available.height() - kRoomBesideText) / font.lineSpacing());
    shown = CutMessageLines(shown, lineLimit);
    int widest = 0;
    for (const QString& line : shown.split(QLatin1Char('\n')))
        widest = std::max({widest, font.horizontalAdvance(line), font.boundingRect(line).width()});
    box.setText(shown);
    label->setMinimumWidth(widest + 2);
}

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
    setBrokenText(box, QString::fromStdString(text));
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

QString BreakMessageText(const QString& text, const QFontMetrics& font, int limit) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        breakLine(line, font, limit, lines);
    return lines.join(QLatin1Char('\n'));
}

QString CutMessageLines(const QString& text, int limit) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() <= limit || limit < 3) return text;
    QString last = lines.back();
    lines = lines.mid(0, limit - 2);
    lines << QStringLiteral("…") << last;
    return lines.join(QLatin1Char('\n'));
}

void InstallQtMessageBox() {
    SetMessageBoxHandler(showQtMessageBox);
}

} // namespace pcorn
