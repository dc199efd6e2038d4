// The elements of the link, image and object dialogs, built from the
// dialogs' field values: a link to an address or file, a link to a marker
// of the document, an image, and a Java applet or plug-in object.
//
// Values are document text (Shift-JIS bytes), used as typed; an empty
// value leaves its attribute out unless said otherwise below.
#pragma once

#include "dialogs/ElementText.h"

#include <string>
#include <string_view>

namespace pcorn {

// "<A HREF="url">" (the HREF even when url is empty) with TARGET when
// target is not empty; "</A>" behind.
TagPair BuildLink(std::string_view url, std::string_view target);

// "<A HREF="#name">"; "</A>" behind.
TagPair BuildMarkerLink(std::string_view markerName);

// The text-position radio group of the image dialog, top to bottom.
enum class ImageAlign { None, Top, Middle, Bottom, Right, Left };

struct ImageFields {
    std::string src; // the image file name; the dialog refuses an empty one
    std::string alt;
    std::string border;
    ImageAlign align = ImageAlign::None;
    std::string width, height, vSpace, hSpace;
};
// "<IMG SRC=...>" as the back text with an empty front, so it lands after
// the selected text. SRC is written as typed: file names on this system
// tell upper from lower case, so folding it would break the reference.
TagPair BuildImage(const ImageFields& f);

struct ObjectFields {
    bool pluginMode = false; // false: Java applet; true: plug-in
    std::string file;        // CODE of an applet, SRC of a plug-in
    std::string width, height;
};
// A plug-in is "<EMBED ...>" as the front text with nothing behind; an
// applet is "<APPLET ...>" and a line end in front and "</APPLET>" behind,
// so the parameters typed later go between them.
TagPair BuildJavaApp(const ObjectFields& f);

// What the object dialog shows in each mode (UTF-8): window caption, label
// of the file field, and the file filter of its browse button.
struct ObjectDialogTexts {
    const char* caption;
    const char* fileLabel;
    const char* filter;
};
const ObjectDialogTexts& JavaAppTexts(bool pluginMode);

// File filters of the browse buttons, in the "description|patterns|..."
// form.
inline constexpr const char* kLinkFileFilter =
    "HTMLﾌｧｲﾙ (*.htm , *.html)|*.htm;*.html|ﾃｷｽﾄﾌｧｲﾙ (*.txt)|*.txt|すべてのﾌｧｲﾙ (*.*)|*.*";
// The image filters list the formats whose size the image dialog reads.
inline constexpr const char* kImageFileFilter =
    "ｲﾒｰｼﾞﾌｧｲﾙ|*.gif;*.png;*.jpg;*.jpeg;*.webp|すべてのﾌｧｲﾙ|*.*";
inline constexpr const char* kBackgroundFileFilter =
    "ｲﾒｰｼﾞﾌｧｲﾙ|*.gif;*.png;*.jpg;*.jpeg;*.webp|すべてのﾌｧｲﾙ (*.*)|*.*";

} // namespace pcorn
