// The kill soak: a typist (recovery_typist, beside this program) types and
// saves in a loop and is killed (SIGKILL) at a random moment, twenty times
// over; after each kill a window starts as the user would start it again,
// accepts what it offers, and the soak checks that
//   - the file holds, byte for byte, a text that was saved or being saved:
//     the text typed some k times in front of the content the round began
//     with, k at least the count last reported saved;
//   - when something is offered, it holds at least what was typed up to a
//     second before the kill; when nothing is, the file does.
// Rounds alternate between a file replaced by rename and one written in
// place (a hard link). Prints one line a round and a summary; exits 1 on
// the first round that fails. Bounded: about a minute.
//
//   recovery_soak [ROUNDS]
#include "app/Recovery.h"
#include "platform/MemoEdit.h"
#include "settings/SettingsBackend.h"
#include "text/Common.h"
#include "text/FileIO.h"
#include "ui/TfrmMain.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <vector>

namespace {

const std::string kTyped = "\x93\xfa\x96\x7b<B>"; // 日本<B> in Shift-JIS

// k when text is kTyped k times followed by base.
std::optional<int> versionOf(const std::string& text, const std::string& base) {
    int k = 0;
    std::size_t at = 0;
    while (text.compare(at, kTyped.size(), kTyped) == 0 && text.size() - at > base.size()) {
        at += kTyped.size();
        ++k;
    }
    if (text.compare(at, std::string::npos, base) != 0) return std::nullopt;
    return k;
}

struct Step {
    qint64 at; // milliseconds since the typist started
    int count;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 20;
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    qputenv("PCORN_HOME", home.path().toUtf8());
    qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    const std::string folder = home.path().toStdString() + "/";
    const std::string file = folder + "page.htm";
    const QString typist = QCoreApplication::applicationDirPath() + "/recovery_typist";

    std::string page;
    for (int i = 0; page.size() < (1u << 20); ++i)
        page += "<P>\x93\xfa\x96\x7b\x8c\xea " + std::to_string(i) + "</P>\r\n";
    if (!pcorn::WriteFileAtomic(file, page).ok) return 2;

    std::mt19937 random(static_cast<unsigned>(QDateTime::currentMSecsSinceEpoch()));
    std::uniform_int_distribution<int> killAfter(300, 1500);
    int offered = 0, interrupted = 0;
    for (int round = 1; round <= rounds; ++round) {
        const bool inPlace = round % 2 == 0;
        std::filesystem::remove(folder + "link.htm");
        if (inPlace) std::filesystem::create_hard_link(file, folder + "link.htm");
        std::string base;
        pcorn::ReadFileBytes(file, base);

        QProcess child;
        child.setProgram(typist);
        child.setArguments({QString::fromStdString(file), QStringLiteral("日本<B>"), "loop"});
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer clock;
        child.start();
        clock.start();
        if (!child.waitForStarted()) return 2;
        std::vector<Step> typed, saved;
        auto readSteps = [&] {
            while (child.canReadLine()) {
                QByteArray line = child.readLine().trimmed();
                int count = line.mid(line.indexOf(' ') + 1).toInt();
                (line.startsWith("typed") ? typed : saved).push_back({clock.elapsed(), count});
            }
        };
        // The kill comes a random while after the typing began.
        while (typed.empty() && clock.elapsed() < 30000) {
            child.waitForReadyRead(10);
            readSteps();
        }
        const qint64 killAt = (typed.empty() ? 0 : typed.front().at) + killAfter(random);
        while (clock.elapsed() < killAt) {
            child.waitForReadyRead(static_cast<int>(std::max<qint64>(1, killAt - clock.elapsed())));
            readSteps();
        }
        child.kill();
        const qint64 killed = clock.elapsed();
        child.waitForFinished();
        readSteps();

        int lastTyped = typed.empty() ? 0 : typed.back().count;
        int lastSaved = saved.empty() ? 0 : saved.back().count;
        // What was typed a second before the kill must be kept.
        int mustKeep = 0;
        for (const Step& s : typed)
            if (s.at <= killed - 1000) mustKeep = s.count;

        // The user starts the editor again and takes what it offers.
        std::vector<std::string> questions;
        pcorn::SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
            questions.push_back(text);
            return int(pcorn::IDYES);
        });
        std::optional<int> offer;
        std::string onDisk;
        {
            pcorn::MemorySettingsBackend settings;
            TfrmMain window(settings);
            window.show();
            QApplication::processEvents();
            window.FormCreate({});
            if (!questions.empty()) offer = versionOf(window.editor()->text(), base);
            pcorn::ReadFileBytes(file, onDisk);
            pcorn::SetMessageBoxHandler(
                [](const std::string&, const std::string&, unsigned) { return int(pcorn::IDNO); });
            window.close();
        }
        std::optional<int> disk = versionOf(onDisk, base);
        bool cut =
            !questions.empty() && questions[0].starts_with("前回の保存が途中で終わっています");
        offered += !questions.empty();
        interrupted += cut;

        std::string failure;
        if (!disk || *disk < lastSaved || *disk > lastTyped)
            failure = "the file is neither the saved nor the text being saved";
        // The typist reports a key after typing it, so the kill may keep one
        // key more than it reported.
        else if (!questions.empty() && (!offer || *offer < mustKeep || *offer > lastTyped + 1))
            failure = "the offer does not hold what was typed a second before the kill";
        else if (questions.empty() && *disk < mustKeep)
            failure = "nothing offered, and the file lacks what was typed";
        std::printf("round %2d (%s): killed at %5lld ms, typed %3d, saved %3d, file %3d, offered "
                    "%s%s\n",
                    round, inPlace ? "in place" : "rename  ", static_cast<long long>(killed),
                    lastTyped, lastSaved, disk ? *disk : -1,
                    questions.empty() ? "nothing"
                    : offer           ? std::to_string(*offer).c_str()
                                      : "?",
                    cut ? " (save cut short)" : "");
        std::fflush(stdout);
        if (!failure.empty()) {
            std::printf("FAILED: %s\n", failure.c_str());
            return 1;
        }
    }
    std::printf("%d rounds passed: %d offers, %d of them a save cut short\n", rounds, offered,
                interrupted);
    return 0;
}
