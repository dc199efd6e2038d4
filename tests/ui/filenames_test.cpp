// File names between the system's bytes and the toolkit's strings.
#include "platform/FileNames.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace pcorn;

TEST(FileNames, EveryNameComesBackByteForByte) {
    const std::string names[] = {
        "/w/index.htm",
        "/w/漢字.htm",                          // UTF-8
        "/w/\x8A\xBF\x8E\x9A.htm",              // Shift-JIS "漢字"
        "/w/\x83\x5C/\x95\x5C.htm",             // trail bytes equal to "\"
        "\xC0\xAF\xED\xA0\x80\xF4\x90\x80\x80", // overlong, surrogate, beyond Unicode
        "/w/😀\xFF",
    };
    for (const std::string& name : names) {
        QString shown = FileNameToQt(name);
        EXPECT_EQ(FileNameFromQt(shown), name) << name;
        EXPECT_EQ(IsUtf8(name), shown == QString::fromStdString(name)) << name;
    }
    // UTF-8 names read as the toolkit reads them.
    EXPECT_EQ(FileNameToQt("/w/漢字.htm"), QFile::decodeName("/w/漢字.htm"));
    EXPECT_EQ(FileNameFromQt(QStringLiteral("/w/漢字.htm")), "/w/漢字.htm");
}
