/*
 * Starts other programs and hands files and links to the desktop, and turns command lines into
 * words and back. StartProgram runs a cheap check for a visible obstacle first, so that a failure
 * gets a specific reason, and only then launches. SplitCommandLine is a small state machine over
 * shell-style quotes that expands nothing, and QuoteCommandWord writes a word so that the splitter
 * gives the same word back. No state is kept between calls.
 */
#include "platform/Process.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace pcorn {

namespace {

// Why program cannot be started, found before trying: empty when nothing
// stands in the way that can be seen from outside.
QString ObstacleTo(const QString& program) {
    if (program.isEmpty()) return QStringLiteral("起動するプログラムが指定されていません");
    // A name without a slash is searched for in PATH, while one with a slash, even a relative one,
    // is checked as a file.
    if (!program.contains(QLatin1Char('/'))) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            return QStringLiteral("PATH のフォルダーに見つかりません");
        return QString();
    }
    const QFileInfo info(program);
    if (!info.exists()) return QStringLiteral("ファイルが見つかりません");
    if (info.isDir()) return QStringLiteral("フォルダーです");
    if (!info.isExecutable()) return QStringLiteral("実行が許可されていません");
    return QString();
}

} // namespace

bool StartProgram(const QString& program, const QStringList& args, QString* reason) {
    QString obstacle = ObstacleTo(program);
    if (obstacle.isEmpty()) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(args);
        // The started program runs on after process is destroyed; true says that it started, not
        // how it ended. reason is left untouched then.
        if (process.startDetached()) return true;
        obstacle = process.errorString();
    }
    if (reason) *reason = obstacle;
    return false;
}

QStringList SplitCommandLine(const QString& commandLine) {
    enum class Quote { None, Single, Double };
    QStringList words;
    QString word;
    bool inWord = false; // a word has begun, even if it is still empty ("")
    Quote quote = Quote::None;
    const qsizetype length = commandLine.size();

    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = commandLine[i];
        const bool hasNext = i + 1 < length;
        switch (quote) {
        case Quote::Single:
            if (c == '\'')
                quote = Quote::None;
            else
                word += c;
            break;
        case Quote::Double:
            if (c == '"') {
                quote = Quote::None;
            } else if (c == '\\' && hasNext) {
                const QChar next = commandLine[i + 1];
                // Inside double quotes a backslash escapes only these four; before another
                // character it stays, so "a\b" keeps all three characters, while a backslash and
                // newline both vanish.
                if (next == '$' || next == '`' || next == '"' || next == '\\') {
                    word += next;
                    ++i;
                } else if (next == '\n') {
                    ++i;
                } else {
                    word += c;
                }
            } else {
                word += c;
            }
            break;
        case Quote::None:
            if (c == ' ' || c == '\t' || c == '\n') {
                if (inWord) words.append(word);
                word.clear();
                inWord = false;
            } else if (c == '\'') {
                quote = Quote::Single;
                inWord = true;
            } else if (c == '"') {
                quote = Quote::Double;
                inWord = true;
            } else if (c == '\\' && hasNext) {
                const QChar next = commandLine[i + 1];
                ++i;
                // An escaped newline joins lines: it neither ends the current word nor begins one.
                if (next != '\n') {
                    word += next;
                    inWord = true;
                }
            } else {
                word += c;
                inWord = true;
            }
            break;
        }
    }
    // The last word has no blank after it to end it. An unclosed quote is accepted and runs to the
    // end of the text.
    if (inWord) words.append(word);
    return words;
}

QString QuoteCommandWord(const QString& word) {
    static const QString kSpecial = QStringLiteral(" \t\n'\"\\");
    // An empty word must be quoted, since "" is what makes the splitter yield an empty word.
    bool plain = !word.isEmpty();
    for (QChar c : word)
        if (kSpecial.contains(c)) plain = false;
    if (plain) return word;
    QString quoted = QStringLiteral("\"");
    for (QChar c : word) {
        // For example, a "b becomes "a \"b".
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + '"';
}

bool OpenWithDefaultApp(const QString& path) {
    if (path.isEmpty()) return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

bool OpenUrlWithDefaultApp(const QString& url) {
    // Links are written by hand: blanks and non-ASCII characters are taken
    // as they are and encoded by QUrl.
    QUrl target(url.trimmed(), QUrl::TolerantMode);
    // Without a scheme the text names no kind of target, so it is refused.
    if (!target.isValid() || target.scheme().isEmpty()) return false;
    return QDesktopServices::openUrl(target);
}

} // namespace pcorn
