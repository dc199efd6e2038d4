/*
 * Tests for the settings store that keeps its values in an INI file below XDG_CONFIG_HOME. The
 * fixture redirects that variable to a temporary folder, and the tests then write through one
 * store object and look at the result through the same store, a second one or the raw file. They
 * cover awkward text, two programs sharing the file, replacement of the file on writing, and files
 * that cannot be read or written. Loading must fall back to defaults, and a failed write must be
 * reported once through the message box handler.
 */
#include "platform/IniSettingsBackend.h"
#include "settings/Registry.h"
#include "settings/Settings.h"
#include "text/Common.h"
#include "text/ErrorReason.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>

using namespace pcorn;

namespace {
// Points XDG_CONFIG_HOME at a fresh temporary folder for one test, so the
// user's own settings are never touched.
class IniSettings : public ::testing::Test {
protected:
    // The variable must be set before a test makes its first store call, because the path of the
    // file depends on it.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // qgetenv returns an empty array both for an unset and for an empty variable, so whether
        // it was set is kept separately for TearDown.
        hadOld_ = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        old_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    }
    void TearDown() override {
        if (hadOld_)
            qputenv("XDG_CONFIG_HOME", old_);
        else
            qunsetenv("XDG_CONFIG_HOME");
    }
    // Built from the test's own folder and not asked from the store, so it can serve as the
    // expected value for filePath().
    QString iniPath() const { return dir_.path() + "/Wendmoor/Pennacorn.ini"; }
    // Reads the file anew on each call, past the store. A missing or unreadable file gives an
    // empty array.
    QByteArray rawFile() const {
        QFile file(iniPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Deletes the folder when the fixture is destroyed, which is after TearDown has restored the
    // variable.
    QTemporaryDir dir_;
    bool hadOld_ = false;
    QByteArray old_;
};

// Returns 0 when the file cannot be examined, so a caller must rule out 0 before comparing two
// results.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}
} // namespace

TEST_F(IniSettings, StoresAwkwardValuesAsReadableUtf8) {
    IniSettingsBackend store;
    EXPECT_EQ(store.filePath(), iniPath());
    // Commas, quotes, semicolons and a leading "@" have special meanings in INI files as QSettings
    // knows them, and blanks at the ends are easily trimmed. Each value must come back exactly,
    // the empty one included.
    const std::string values[] = {
        "ＭＳ ゴシック",
        "a, b,c",
        "@Variant(0)",
        "\"quoted\" text",
        "<A HREF=\"%f\">",
        " padded ",
        "semi;colon = #",
        "C:\\path\\file.htm",
        "",
        "ﾌｧｲﾙ 半角カナ",
    };
    int n = 0;
    for (const auto& value : values)
        WriteRegString(store, kProductKey, "UserTag", "UserTag1_" + std::to_string(++n), value);
    // Counts through the same names again, UserTag1_1 to UserTag1_10, now for reading.
    n = 0;
    for (const auto& value : values)
        EXPECT_EQ(store.read("UserTag", "UserTag1_" + std::to_string(++n)), value) << value;

    // Reading back would also succeed with escaped text, so the raw bytes are checked to be plain
    // UTF-8.
    QByteArray raw = rawFile();
    EXPECT_TRUE(raw.contains("[UserTag]"));
    EXPECT_TRUE(raw.contains("UserTag1_1=ＭＳ ゴシック")) << raw.constData();
    EXPECT_TRUE(raw.contains("ﾌｧｲﾙ 半角カナ")) << raw.constData();
}

// One store object follows the variable to another folder and back, which shows that the path is
// not fixed when the object is made.
TEST_F(IniSettings, FollowsXdgConfigHomeAtEveryCall) {
    IniSettingsBackend store;
    store.write("User", "TabCount", "4");
    QTemporaryDir other;
    qputenv("XDG_CONFIG_HOME", other.path().toUtf8());
    EXPECT_EQ(store.filePath(), other.path() + "/Wendmoor/Pennacorn.ini");
    // No file exists there yet, and a missing value is nullopt, not an empty string.
    EXPECT_FALSE(store.read("User", "TabCount").has_value());
    qputenv("XDG_CONFIG_HOME", dir_.path().toUtf8());
    EXPECT_EQ(store.read("User", "TabCount"), "4");
}

// The writes of the two stores are interleaved. Neither may write back stale copies of values the
// other one has changed.
TEST_F(IniSettings, LastWriterWinsValueByValue) {
    // Two stores stand for two running programs sharing one file.
    IniSettingsBackend first, second;
    SettingsRecord record;
    record.FileHistory[0] = "/a.htm";
    // Saves the whole history with one entry in use. The unused places are stored as well, so
    // FileHistory10 reads as an empty string below and not as nullopt.
    SaveFileHistory(first, record);
    second.write("User", "TabCount", "2");
    first.write("User", "KeyCount", "12");
    second.write("History", "FileHistory1", "/b.htm");
    // TabCount went from 2 by the second store to 4 by the first, so 4 must win, while KeyCount
    // and the history entry of the other writes stay.
    first.write("User", "TabCount", "4");

    for (IniSettingsBackend* store : {&first, &second}) {
        EXPECT_EQ(store->read("User", "TabCount"), "4");
        EXPECT_EQ(store->read("User", "KeyCount"), "12");
        EXPECT_EQ(store->read("History", "FileHistory1"), "/b.htm");
        EXPECT_EQ(store->read("History", "FileHistory10"), "");
    }
}

// Replacing the file by a rename means that a reader finds either the old content or the new one,
// never half of it.
TEST_F(IniSettings, WritesByReplacingTheFile) {
    IniSettingsBackend store;
    store.write("Font", "Size", "12");
    ino_t before = inodeOf(iniPath());
    ASSERT_NE(before, 0u);
    store.write("Font", "Size", "14");
    // A new file renamed over the old one has a new inode; nothing else is
    // left in the folder.
    EXPECT_NE(inodeOf(iniPath()), before);
    // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
    EXPECT_EQ(QDir(dir_.path() + "/Wendmoor").entryList(QDir::Files | QDir::Hidden),
              QStringList{"Pennacorn.ini"});
    EXPECT_EQ(store.read("Font", "Size"), "14");
}

TEST_F(IniSettings, BrokenFileGivesDefaults) {
    ASSERT_TRUE(QDir().mkpath(dir_.path() + "/Wendmoor"));
    // Starts with a zero byte, so the length has to be given when the array is made; without it
    // the content would be taken as empty. The subtraction of one drops the terminating zero.
    static const char garbage[] = "\x00\xff\xfe[[[=\n\x81\x40=\x01\r\n[User\nTabCount";
    struct Case {
        const char* name;
        bool asDirectory;
        QByteArray content;
    } cases[] = {
        {"garbage", false, QByteArray(garbage, sizeof garbage - 1)},
        {"directory", true, {}},
    };
    for (const auto& c : cases) {
        // The earlier case may have left a file or a folder at this path. Each of the two calls
        // removes one kind and leaves the other alone.
        QDir(iniPath()).removeRecursively();
        QFile::remove(iniPath());
        if (c.asDirectory) {
            ASSERT_TRUE(QDir().mkpath(iniPath()));
        } else {
            QFile file(iniPath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        IniSettingsBackend store;
        SettingsRecord record;
        // Starts from a value that is not the default, so the 8 expected below proves that
        // LoadOptions has assigned it and not just left the record as it was.
        record.TabCount = 3;
        LoadOptions(store, record);
        LoadUserTags(store, record);
        EXPECT_EQ(record.TabCount, 8) << c.name;
        EXPECT_EQ(record.UserTagCount, 0) << c.name;
        EXPECT_EQ(LoadEditorFont(store).Name, "ＭＳ ゴシック") << c.name;
        store.write("User", "TabCount", "4"); // must not crash either
    }
}

TEST_F(IniSettings, UnreadableFileGivesDefaults) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads files whatever their permissions";
    IniSettingsBackend store;
    store.write("User", "TabCount", "4");
    // Takes away every permission, the owner's included, so the file exists but cannot be opened.
    ASSERT_TRUE(QFile::setPermissions(iniPath(), QFileDevice::Permissions()));
    EXPECT_FALSE(store.read("User", "TabCount").has_value());
    QFile::setPermissions(iniPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Each case first writes successfully, then spoils the place of the file and writes twice. One
// message must come out, with the path, the reason and the consequence.
TEST_F(IniSettings, FailedWriteIsSaidOnceNamingTheFileAndTheReason) {
    ASSERT_TRUE(QDir().mkpath(dir_.path() + "/Wendmoor"));
    const std::string file = QFile::encodeName(iniPath()).toStdString();
    std::vector<std::string> said;
    MessageBoxHandler previous =
        SetMessageBoxHandler([&](const std::string& text, const std::string&, unsigned) {
            said.push_back(text);
            return IDOK;
        });
    // Keeps the original limits for restoring. Only the soft limit is lowered later, so raising it
    // again needs no privileges.
    struct rlimit unlimited {};
    ::getrlimit(RLIMIT_FSIZE, &unlimited);
    // Each entry has a label for failure messages, an action that makes writing impossible, and
    // the reason the message must give.
    const std::vector<std::tuple<const char*, std::function<void()>, std::string>> cases = {
        {"a folder in its place",
         [&] {
             QFile::remove(iniPath());
             QDir().mkpath(iniPath());
         },
         "フォルダです"},
        // Opening a named pipe would wait for a writer for ever.
        {"a named pipe",
         [&] {
             QFile::remove(iniPath());
             ::mkfifo(file.c_str(), 0600);
         },
         kReasonNotRegularFile},
        {"a full disk",
         [&] {
             // Going over the size limit raises SIGXFSZ, which would end the process by default.
             // With the signal ignored the write fails with EFBIG instead, the reason expected for
             // this case.
             std::signal(SIGXFSZ, SIG_IGN);
             struct rlimit limit = unlimited;
             // "[User]" and "TabCount=2" alone take 16 bytes, so with a line end between them the
             // file cannot fit.
             limit.rlim_cur = 16;
             ::setrlimit(RLIMIT_FSIZE, &limit);
         },
         std::strerror(EFBIG)},
    };
    for (const auto& [label, spoil, reason] : cases) {
        SCOPED_TRACE(label);
        QDir(iniPath()).removeRecursively();
        QFile::remove(iniPath());
        // A new store for each case, as each case expects a message of its own.
        IniSettingsBackend store;
        store.write("User", "TabCount", "4");
        ASSERT_EQ(store.read("User", "TabCount"), "4");
        // Drops anything said during the preparation, so only the two failing writes are counted.
        said.clear();
        spoil();
        store.write("User", "TabCount", "2");
        store.write("User", "KeyCount", "12"); // the same group: not said again
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        ASSERT_EQ(said.size(), 1u);
        EXPECT_EQ(said[0], "設定を " + file + " に保存できません: " + reason +
                               "\n\n変更した設定は次回の起動時には元に戻ります。");
        // (A named pipe is not opened: that would wait for a writer.)
        if (QFileInfo(iniPath()).isFile()) {
            // A write that fails half way must not leave the new value in the file.
            EXPECT_FALSE(rawFile().contains("TabCount=2"));
        }
    }
    SetMessageBoxHandler(previous);
}

// A history entry in Shift-JIS bytes (not UTF-8) comes back byte for byte.
TEST_F(IniSettings, KeepsValuesThatAreNotUtf8AsBytes) {
    IniSettingsBackend store;
    // These bytes are not valid UTF-8, so a conversion to QString and back would damage them.
    const std::string sjisName = "/w/\x8A\xBF\x8E\x9A.htm";
    for (const std::string& value : {sjisName, std::string("/w/漢字.htm")}) {
        store.write("History", "File1", value);
        EXPECT_EQ(store.read("History", "File1"), value);
    }
    // The loop ended with the UTF-8 name, so the other one is written again and read through a new
    // store, which can only have it from the file.
    store.write("History", "File1", sjisName);
    EXPECT_EQ(IniSettingsBackend().read("History", "File1"), sjisName);
}
