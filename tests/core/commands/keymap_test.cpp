// The key map's defaults and the byte layout of its key file.
#include "commands/KeyMap.h"

#include "text/FileIO.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace pcorn {
namespace {

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values)
        out.push_back(static_cast<char>(v));
    return out;
}

// A fresh folder for key files, removed afterwards.
class KeyFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/pcorn-keymap-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir_ = pattern;
        path_ = (dir_ / "PCORN.KEY").string();
        defaults_.SetDefaultKeys();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void writeFile(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string readFile() {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(path_, bytes).ok);
        return bytes;
    }
    // The defaults loaded with a key file of these bytes.
    KeyMap loaded(const std::string& bytes) {
        writeFile(bytes);
        KeyMap map = defaults_;
        EXPECT_TRUE(map.LoadKeyFile(path_).ok);
        return map;
    }

    std::filesystem::path dir_;
    std::string path_;
    KeyMap defaults_;
};

TEST_F(KeyFileTest, DefaultMapSavesAs68Bytes) {
    ASSERT_TRUE(defaults_.SaveKeyFile(path_).ok);
    std::string bytes = readFile();
    ASSERT_EQ(bytes.size(), 68u);
    EXPECT_EQ(bytes.substr(0, 16), Bytes({0x70, 0x00, 0x3C, 0x00, 0x74, 0x00, 0x28, 0x00, 0x79,
                                          0x00, 0x2D, 0x00, 0x28, 0x40, 0x49, 0x00}));
    EXPECT_EQ(bytes.substr(64), Bytes({0x5A, 0x40, 0x14, 0x00})); // Ctrl+Z: 020
    // Reading it back into an empty map gives the defaults again.
    KeyMap map;
    ASSERT_TRUE(map.LoadKeyFile(path_).ok);
    EXPECT_EQ(map, defaults_);
}

TEST_F(KeyFileTest, SavingWritesAssignmentsAndClearedDefaultsOnly) {
    KeyMap map = defaults_;
    for (int code = 0; code < 0x10000; ++code)
        map.set(static_cast<std::uint16_t>(code), 0);
    map.set(0x2072, 28); // Shift+F3: replace
    map.set(0, 5);       // key code 0 belongs to no key and is never stored
    ASSERT_TRUE(map.SaveKeyFile(path_).ok);
    const std::string bytes = readFile();
    // Shift+F3 after F10 and before Ctrl+Down; the 17 defaults with 0.
    ASSERT_EQ(bytes.size(), 18u * 4);
    EXPECT_EQ(bytes.substr(12, 8), Bytes({0x72, 0x20, 0x1C, 0x00, 0x28, 0x40, 0x00, 0x00}));
    KeyMap back;
    back.ApplyRecords(bytes);
    map.set(0, 0);
    EXPECT_EQ(back, map);
}

TEST_F(KeyFileTest, ClearedDefaultKeyStaysClearedAfterSaving) {
    KeyMap map = defaults_;
    map.set(0x4041, 0); // Ctrl+A set to (none)
    map.set(0x0071, 0); // F2 had no command: nothing to record
    ASSERT_TRUE(map.SaveKeyFile(path_).ok);
    const std::string bytes = readFile();
    ASSERT_EQ(bytes.size(), 68u);
    EXPECT_EQ(bytes.substr(16, 4), Bytes({0x41, 0x40, 0x00, 0x00})); // in key-code order
    // The next start lays the file over the defaults.
    EXPECT_EQ(loaded(bytes), map);
}

TEST_F(KeyFileTest, RecordsLieOverTheDefaults) {
    EXPECT_EQ(loaded(""), defaults_);

    KeyMap cleared = loaded(Bytes({0x41, 0x40, 0x00, 0x00}));
    EXPECT_EQ(cleared[0x4041], 0);
    EXPECT_EQ(cleared[0x4053], 4); // others keep their defaults

    KeyMap twice = loaded(Bytes({0x20, 0x40, 0x02, 0x00, 0x20, 0x40, 0x01, 0x01}));
    EXPECT_EQ(twice[0x4020], 0x0101); // the later record wins, taken unchanged

    // A partial record at the end is ignored; the whole one before applies.
    KeyMap odd = loaded(Bytes({0x71, 0x00, 0x66, 0x00, 0x72, 0x00}));
    EXPECT_EQ(odd[0x0071], 102);
    EXPECT_EQ(odd[0x0072], 0);
    EXPECT_EQ(odd[0x0070], 60);
}

TEST_F(KeyFileTest, MissingFileChangesNothing) {
    KeyMap map = defaults_;
    IoResult result = map.LoadKeyFile(path_);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(map, defaults_);
}

TEST_F(KeyFileTest, ReadErrorIsReportedAndMapUnchanged) {
    std::filesystem::create_directory(path_); // a folder where the file should be
    KeyMap map = defaults_;
    IoResult result = map.LoadKeyFile(path_);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.empty());
    EXPECT_EQ(map, defaults_);
}

TEST_F(KeyFileTest, FailedSaveReportsReasonAndKeepsMap) {
    KeyMap map = defaults_;
    map.set(0x4053, 0);
    const KeyMap before = map;

    IoResult missingFolder = map.SaveKeyFile((dir_ / "no-such-folder" / "PCORN.KEY").string());
    EXPECT_FALSE(missingFolder.ok);
    EXPECT_FALSE(missingFolder.reason.empty());
    EXPECT_EQ(map, before);

    // The target is a folder: the rename fails and nothing is left behind.
    const std::string folder = (dir_ / "taken").string();
    std::filesystem::create_directory(folder);
    std::filesystem::create_directory(folder + "/x");
    EXPECT_FALSE(map.SaveKeyFile(folder).ok);
    EXPECT_EQ(map, before);
    EXPECT_TRUE(std::filesystem::is_directory(folder + "/x"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_),
                            std::filesystem::directory_iterator()),
              1); // only the folder: no temporary file left behind
}

TEST(KeyMap, DefaultsAreTheSeventeenAssignments) {
    KeyMap map;
    map.set(0x1234, 9);
    map.SetDefaultKeys();
    const std::pair<std::uint16_t, std::uint16_t> expected[] = {
        {0x0070, 60},  {0x0074, 40}, {0x0079, 45},  {0x4028, 73}, {0x4041, 32}, {0x4043, 22},
        {0x4044, 201}, {0x4046, 24}, {0x4049, 245}, {0x404F, 2},  {0x4051, 6},  {0x4053, 4},
        {0x4054, 42},  {0x4056, 23}, {0x4058, 21},  {0x4059, 61}, {0x405A, 20},
    };
    KeyMap only;
    for (auto [code, command] : expected)
        only.set(code, command);
    EXPECT_EQ(map, only); // exactly these, everything else 0
}

} // namespace
} // namespace pcorn
