/*
 * Checks what happens when a selected link is opened or handed to an external tool. The active
 * tab, the selected node, the document folder and a file test go in; a value comes out that names
 * the action and carries its path, URL, marker name or message. The tests compare these values, so
 * no editor, browser or tool has to run.
 */
#include "links/Navigation.h"
#include "links/ToolTarget.h"

#include <gtest/gtest.h>

#include <set>

using namespace pcorn;

namespace {

// The set is captured by value, so the returned function outlives this call's parameter. Lookup is
// exact, case included, which is why Read.TXT is listed as the link writes it.
FileTest FilesIn(std::set<std::string> files) {
    return [files](const std::string& p) { return files.count(p) > 0; };
}

// The values fill SelectedLinkNode by position, so a swap of two flags would still compile. The
// second flag is false here and true for the category node further down; an empty {} stands for no
// selection.
SelectedLinkNode Leaf(std::string text, bool url = false, bool mail = false) {
    return {true, false, url, std::move(text), mail};
}

} // namespace

TEST(DecideActivation, DocumentsInEditorOtherFilesAndUrlsOutside) {
    using K = LinkActivation::Kind;
    auto exists = FilesIn({"/web/top.htm", "/web/Read.TXT", "/web/img/a.gif", "/web/run.exe"});
    struct Case {
        SelectedLinkNode node;
        K kind;
        const char* target; // path or URL
    } cases[] = {
        {Leaf("top.htm"), K::OpenFile, "/web/top.htm"},
        {Leaf("top.htm#end"), K::OpenFile, "/web/top.htm"},
        {Leaf("Read.TXT"), K::OpenFile, "/web/Read.TXT"},
        {Leaf("img/a.gif?v=2"), K::OpenFileOutside, "/web/img/a.gif"},
        {Leaf("run.exe"), K::OpenFileOutside, "/web/run.exe"},
        {Leaf("http://www.example.jp/", true), K::OpenUrl, "http://www.example.jp/"},
        // A URL listed under its extension (its second occurrence, or the
        // URL list switched off) is still a URL.
        {Leaf("HTTPS://x.jp/a.gif"), K::OpenUrl, "HTTPS://x.jp/a.gif"},
        {Leaf("me@example.jp", false, true), K::OpenUrl, "mailto:me@example.jp"},
        {Leaf("gone.gif"), K::NotFound, "/web/gone.gif"},
    };
    for (const auto& c : cases) {
        LinkActivation a = DecideActivation(kLinkTab, c.node, "/web/", exists);
        EXPECT_EQ(a.kind, c.kind) << c.node.sjisText;
        // The result is in url for OpenUrl and in path for the other kinds here, NotFound
        // included, where path names the file that was looked for.
        EXPECT_EQ(c.kind == K::OpenUrl ? a.url : a.path, c.target) << c.node.sjisText;
    }

    LinkActivation a = DecideActivation(kLinkTab, Leaf("gone.gif"), "/web/", exists);
    EXPECT_EQ(a.message, "/web/gone.gif は見つかりません。");
    EXPECT_EQ(a.caption, "開く");

    // A document node without children (no links): its title is tried as a file.
    a = DecideActivation(kLinkTab, Leaf("\xCE\xB0\xD1\xCD\xDF\xB0\xBC\xDE"), "", exists);
    // The Shift-JIS bytes of the title come back as UTF-8 in the message. The empty folder makes
    // the path start at the root, hence the leading slash.
    EXPECT_EQ(a.message, "/ﾎｰﾑﾍﾟｰｼﾞ は見つかりません。");
}

TEST(DecideActivation, NothingForCategoriesOrNoSelection_JumpOnMarkers) {
    SelectedLinkNode category{true, true, false, "URL"};
    EXPECT_EQ(DecideActivation(kLinkTab, category, "/").kind, LinkActivation::Kind::Nothing);
    EXPECT_EQ(DecideActivation(kLinkTab, {}, "/").kind, LinkActivation::Kind::Nothing);
    EXPECT_EQ(DecideActivation(kMarkerTab, {}, "/").kind, LinkActivation::Kind::Nothing);
    // On the marker tab the node's text becomes the marker name unchanged, with no folder joined
    // to it.
    LinkActivation a = DecideActivation(kMarkerTab, Leaf("top"), "/");
    EXPECT_EQ(a.kind, LinkActivation::Kind::JumpToMarker);
    EXPECT_EQ(a.markerName, "top");
}

TEST(ToolCommandForLink, RemovesPlaceholderAndTrims) {
    EXPECT_EQ(ToolCommandForLink(" \tnotepad %f\r\n"), "notepad");
    // Trimming works on the ends only. Removing both placeholders leaves the space before the
    // first, the one between them and the one after the second, so three spaces remain.
    EXPECT_EQ(ToolCommandForLink("cmp %f %f -v"), "cmp   -v");
    EXPECT_EQ(ToolCommandForLink("%f"), "");
}

TEST(DecideToolLaunch, TargetAsOneArgument) {
    auto exists = FilesIn({"/web/top.htm"});
    ToolLaunch t = DecideToolLaunch(kLinkTab, Leaf("top.htm"), "/web/", "notepad %f", exists);
    EXPECT_EQ(t.kind, ToolLaunch::Kind::Start);
    EXPECT_EQ(t.commandLine, "notepad");
    EXPECT_EQ(t.target, "/web/top.htm");

    // A URL is passed as written, whether or not such a file exists.
    t = DecideToolLaunch(kLinkTab, Leaf("http://x.jp/a b.htm", true), "/web/", "browser", exists);
    EXPECT_EQ(t.kind, ToolLaunch::Kind::Start);
    // The space needs no quoting, because the target is kept in a field apart from commandLine.
    EXPECT_EQ(t.target, "http://x.jp/a b.htm");

    t = DecideToolLaunch(kLinkTab, Leaf("gone.htm"), "/web/", "notepad", exists);
    EXPECT_EQ(t.kind, ToolLaunch::Kind::NotFound);
    EXPECT_EQ(t.message, "/web/gone.htm は見つかりません。");
    EXPECT_EQ(t.caption, "ツールの起動");

    // Under the marker tab the target is empty.
    t = DecideToolLaunch(kMarkerTab, Leaf("top"), "/web/", "notepad", exists);
    EXPECT_EQ(t.kind, ToolLaunch::Kind::NotFound);
    // The message is the target followed by fixed text, so an empty target leaves it starting with
    // a space.
    EXPECT_EQ(t.message, " は見つかりません。");

    // A command of only "%f" would start the target itself: nothing starts.
    t = DecideToolLaunch(kLinkTab, Leaf("top.htm"), "/web/", " %f ", exists);
    EXPECT_EQ(t.kind, ToolLaunch::Kind::Nothing);

    EXPECT_EQ(DecideToolLaunch(kLinkTab, {}, "/web/", "notepad", exists).kind,
              ToolLaunch::Kind::Nothing);
}
