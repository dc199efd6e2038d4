/*
 * Turns the selected tree node, the active tab and the document folder into a plain record of what
 * to do; nothing here opens a file or shows a message. DecideActivation runs its tests from the
 * most specific kind of entry to the plain file, and the first match settles the outcome. For a
 * tool, PopupTarget works out the target first, and DecideToolLaunch then checks it and pairs it
 * with the cleaned command.
 */
#include "links/Navigation.h"

#include "links/LinkPath.h"
#include "links/ToolTarget.h"

namespace pcorn {

namespace {

// Calling an empty std::function throws std::bad_function_call, so it is tested before use.
bool Exists(const FileTest& test, const std::string& path) {
    return test ? test(path) : LinkFileExists(path);
}

} // namespace

bool OpensAsDocument(std::string_view sjisLink) {
    std::string ext = LinkExtension(LinkFilePart(sjisLink));
    return ext == ".htm" || ext == ".html" || ext == ".txt";
}

std::string NotFoundMessage(const std::string& pathUtf8) {
    return pathUtf8 + " は見つかりません。";
}

LinkActivation DecideActivation(int tab, const SelectedLinkNode& node,
                                const std::string& documentFolderUtf8, const FileTest& exists) {
    LinkActivation a;
    if (!node.present) return a;
    if (tab == kLinkTab) {
        if (node.hasChildren) return a; // the tree expands or collapses it
        // The prefix test stands before the mail and file cases, so a URL listed under another
        // category is not joined to the document folder.
        if (node.urlChild || IsUrlLink(node.sjisText)) {
            a.kind = LinkActivation::Kind::OpenUrl;
            a.url = SjisToUtf8(node.sjisText);
            return a;
        }
        if (node.mailChild) {
            a.kind = LinkActivation::Kind::OpenUrl;
            a.url = "mailto:" + SjisToUtf8(node.sjisText);
            return a;
        }
        // Filled before the existence test, since both outcomes below carry the path.
        a.path = ResolveLinkPath(documentFolderUtf8, node.sjisText);
        if (Exists(exists, a.path)) {
            a.kind = OpensAsDocument(node.sjisText) ? LinkActivation::Kind::OpenFile
                                                    : LinkActivation::Kind::OpenFileOutside;
        } else {
            a.kind = LinkActivation::Kind::NotFound;
            a.message = NotFoundMessage(a.path);
            a.caption = "開く";
        }
    } else if (tab == kMarkerTab) {
        a.kind = LinkActivation::Kind::JumpToMarker;
        // Kept in the document's own bytes, unlike the converted url and path.
        a.markerName = node.sjisText;
    }
    return a;
}

std::string PopupTarget(int tab, const SelectedLinkNode& node,
                        const std::string& documentFolderUtf8) {
    if (!node.present || tab != kLinkTab) return {};
    if (node.urlChild) return SjisToUtf8(node.sjisText);
    return ResolveLinkPath(documentFolderUtf8, node.sjisText);
}

ToolLaunch DecideToolLaunch(int tab, const SelectedLinkNode& node,
                            const std::string& documentFolderUtf8, const std::string& toolCommand,
                            const FileTest& exists) {
    ToolLaunch t;
    if (!node.present) return t;
    std::string target = PopupTarget(tab, node, documentFolderUtf8);
    bool isUrl = tab == kLinkTab && node.urlChild;
    if (!isUrl && !Exists(exists, target)) {
        t.kind = ToolLaunch::Kind::NotFound;
        t.message = NotFoundMessage(target);
        t.caption = "ツールの起動";
        return t;
    }
    t.commandLine = ToolCommandForLink(toolCommand);
    // A command that was nothing but "%f" would leave the target itself as
    // the program to start: run nothing instead.
    if (t.commandLine.empty()) return t;
    t.kind = ToolLaunch::Kind::Start;
    // Set only on success: the returns above leave target empty.
    t.target = std::move(target);
    return t;
}

} // namespace pcorn
