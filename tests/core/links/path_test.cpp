/*
 * Follows a link from its text in a page to a file on disk and the picture shown for it. The
 * Shift-JIS link is joined to the document's UTF-8 folder, the resulting path is tested for a
 * file, and category, name and outcome select the picture. Most cases work on strings alone; the
 * kanji folder test needs real files.
 */
#include "links/LinkPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace pcorn;

TEST(ResolveLinkPath, ClimbsAndJoins) {
    // At most three leading ../ are climbed: from /a/b/c/d/ three lead to /a/, while a fourth
    // stays in the path as text. A leading slash in the link is taken from the document's folder,
    // not from the root, and a folder without a trailing slash gets one.
    struct Case {
        const char* folder;
        const char* link;
        const char* expected;
    } cases[] = {
        {"/web/site/", "a.htm", "/web/site/a.htm"},
        {"/web/site", "img/a.gif", "/web/site/img/a.gif"},
        {"/web/site/", "img\\a.gif", "/web/site/img/a.gif"},
        {"/web/site/", "/top.htm", "/web/site/top.htm"},
        {"/web/site/", "../a.htm", "/web/a.htm"},
        {"/web/site/", "../../a.htm", "/a.htm"},
        {"/a/b/c/d/", "../../../x.htm", "/a/x.htm"},
        {"/a/b/c/d/", "../../../../x.htm", "/a/../x.htm"},
        {"/web/", "../../../x.htm", "/x.htm"}, // above the root stays at "/"
        {"", "a.htm", "/a.htm"},               // a new document
        {"", "../a.htm", "/a.htm"},
        {"/web/", "http://x.jp/a.htm", "/web/http://x.jp/a.htm"},
        {"/web/", "a.htm#top", "/web/a.htm"}, // a fragment or query names no file
        {"/web/", "../q.htm?a=b/c#d", "/q.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolveLinkPath(c.folder, c.link), c.expected) << c.folder << " " << c.link;
}

TEST(ResolveLinkPath, DecodesShiftJisBeforeSplitting) {
    // 表 is 0x95 0x5C: its second byte is the code of "\" and must not
    // become a separator.
    EXPECT_EQ(ResolveLinkPath("/w/", "\x95\x5C/a.gif"), "/w/表/a.gif");
}

TEST(EntryPicture, FindsFileInKanjiFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("pcorn_links_" + std::to_string(::getpid()));
    fs::create_directories(root / u8"画像");
    // The temporary stream closes at the end of the statement, so the file exists before the
    // checks.
    std::ofstream(root / u8"画像" / "a.gif") << "GIF89a";
    std::ofstream(root / "run.EXE") << "x";
    std::string folder = root.string() + "/";

    // 画像 in Shift-JIS: 0x89 0xE6 0x91 0x9C.
    EXPECT_EQ(EntryPictureInFolder(LinkCategory::Image, "\x89\xE6\x91\x9C/a.gif", folder),
              kPicImage);
    EXPECT_EQ(EntryPictureInFolder(LinkCategory::Image, "\x89\xE6\x91\x9C/b.gif", folder),
              kPicMissing);
    EXPECT_EQ(EntryPictureInFolder(LinkCategory::Execute, "run.EXE", folder), kPicExe);
    // The query is cut off before the file test, so run.EXE is still found.
    EXPECT_EQ(EntryPictureInFolder(LinkCategory::Execute, "run.EXE?dl=1", folder), kPicExe);
    EXPECT_EQ(EntryPictureInFolder(LinkCategory::Image, "\x89\xE6\x91\x9C/a.gif#x", folder),
              kPicImage);
    // A folder is not a file.
    EXPECT_FALSE(LinkFileExists(folder + "画像"));
    fs::remove_all(root);
}

TEST(EntryPicture, ByCategoryAndExistence) {
    // URLs and mail addresses keep their picture even when the file flag is false.
    EXPECT_EQ(EntryPicture(LinkCategory::Url, "http://x/a.htm", false), kPicUrl);
    EXPECT_EQ(EntryPicture(LinkCategory::Mail, "a@b", false), kPicMail);
    EXPECT_EQ(EntryPicture(LinkCategory::Html, "a.htm", true), kPicHtml);
    EXPECT_EQ(EntryPicture(LinkCategory::Html, "a.htm", false), kPicMissing);
    // Within the Execute category the extension decides: .zip gives the archive picture, .EXE
    // above the program one.
    EXPECT_EQ(EntryPicture(LinkCategory::Execute, "a.zip", true), kPicArchive);
    EXPECT_EQ(EntryPicture(LinkCategory::Other, "a.txt", true), kPicApplet);
}

TEST(FolderOfFile, KeepsTrailingSlash) {
    EXPECT_EQ(FolderOfFile("/web/a.htm"), "/web/");
    // An empty path, as for a new document, stays empty; ResolveLinkPath then starts at "/".
    EXPECT_EQ(FolderOfFile(""), "");
}
