// What the link browser's double click (or Enter) and popup items do with
// the selected node, decided without the window so that the main window
// only carries the outcome out.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pcorn {

inline constexpr int kLinkTab = 0;   // "ﾊｲﾊﾟｰﾘﾝｸ"
inline constexpr int kMarkerTab = 1; // "ﾏｰｶｰ"

// The selected node of the link browser's tree, as the pane reports it.
struct SelectedLinkNode {
    bool present = false;     // a node is selected
    bool hasChildren = false; // the document node or a category node
    bool urlChild = false;    // an entry under the category node "URL"
    std::string sjisText;     // the node text as written in the document
    bool mailChild = false;   // an entry under the category node "ﾒｰﾙｱﾄﾞﾚｽ"
};

// Test for an existing file (UTF-8 path); LinkFileExists by default.
using FileTest = std::function<bool(const std::string& pathUtf8)>;

// Outcome of a double click or Enter on the tree.
struct LinkActivation {
    enum class Kind {
        Nothing,         // no node, a node with children, or an unknown tab
        OpenFile,        // AddFileHistory(path), then OpenDocument(path)
        OpenFileOutside, // open path in the desktop's program for its type
        OpenUrl,         // open url in the desktop's program for its scheme
        NotFound,        // ShowMessageBox(message, caption, MB_OK | MB_ICONERROR)
        JumpToMarker,    // JumpToMarker(markerName)
    };
    Kind kind = Kind::Nothing;
    std::string path;       // UTF-8, OpenFile, OpenFileOutside and NotFound
    std::string url;        // UTF-8, OpenUrl
    std::string message;    // UTF-8, NotFound
    std::string caption;    // UTF-8, NotFound
    std::string markerName; // Shift-JIS, JumpToMarker
};

// The hyperlink tab opens a leaf: a URL (an entry under "URL", or any entry
// that begins with a URL prefix) and a mail address ("mailto:" and the
// address) in the desktop's program for them; any other entry names a file
// resolved against the document folder, which opens in the editor when it
// is an HTML or text file (".htm", ".html", ".txt"), in the desktop's
// program for its type when it is any other file that exists (an image
// loaded as a document would be corrupted by a save), and gives the
// not-found message when it does not exist. The marker tab jumps to the
// selected marker.
LinkActivation DecideActivation(int tab, const SelectedLinkNode& node,
                                const std::string& documentFolderUtf8, const FileTest& exists = {});

// The target of a popup command (UTF-8): a URL entry's own text; under the
// hyperlink tab any other node resolved against the document folder; empty
// under the marker tab.
std::string PopupTarget(int tab, const SelectedLinkNode& node,
                        const std::string& documentFolderUtf8);

// Outcome of a popup tool item.
struct ToolLaunch {
    enum class Kind {
        Nothing,  // no node selected, or the command is empty once cleaned
        NotFound, // ShowMessageBox(message, caption, MB_OK | MB_ICONERROR)
        Start,    // split commandLine into arguments, append target as one more
    };
    Kind kind = Kind::Nothing;
    std::string commandLine; // UTF-8, "%f" removed and trimmed
    std::string target;      // UTF-8, the one extra argument
    std::string message;
    std::string caption;
};

// Running a tool (its command line toolCommand, UTF-8) on the selected node.
// A target that names no file stops with a message unless it is a URL.
ToolLaunch DecideToolLaunch(int tab, const SelectedLinkNode& node,
                            const std::string& documentFolderUtf8, const std::string& toolCommand,
                            const FileTest& exists = {});

// True for the files that open in the editor as documents: those whose file
// part (see LinkFilePart) has the extension ".htm", ".html" or ".txt".
bool OpensAsDocument(std::string_view sjisLink);

// The not-found message for a path.
std::string NotFoundMessage(const std::string& pathUtf8);

} // namespace pcorn
