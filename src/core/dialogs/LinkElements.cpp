/*
 * Turns the field values of the link, image and object dialogs into a front and a back text that
 * enclose the selection. Each builder starts an element, appends its attributes in a fixed order
 * and closes the bracket; what differs is which side receives the text. The functions keep no
 * state, and the lookup tables are constant.
 */
#include "dialogs/LinkElements.h"

namespace pcorn {

namespace {

// Indexed by the value of ImageAlign, so the order must match that enum; the empty first entry
// makes None write no ALIGN.
constexpr const char* kImageAlignValues[] = {"", "top", "middle", "bottom", "right", "left"};

constexpr ObjectDialogTexts kAppletTexts = {
    "Java アプレット", "アプレットファイル名(&N):", "ｱﾌﾟﾚｯﾄﾌｧｲﾙ|*.class|すべてのﾌｧｲﾙ|*.*"};
constexpr ObjectDialogTexts kPluginTexts = {"Plug-in",
                                            "Plug-in データファイル名(&N):", "すべてのﾌｧｲﾙ|*.*"};

} // namespace

TagPair BuildLink(std::string_view url, std::string_view target) {
    std::string front = "<A";
    AppendAttribute(front, "HREF", url);
    AppendOptional(front, "TARGET", target);
    front += ">";
    return {front, "</A>"};
}

TagPair BuildMarkerLink(std::string_view markerName) {
    std::string front = "<A";
    AppendAttribute(front, "HREF", "#" + std::string(markerName));
    front += ">";
    return {front, "</A>"};
}

TagPair BuildImage(const ImageFields& f) {
    std::string image = "<IMG";
    AppendAttribute(image, "SRC", f.src);
    AppendOptional(image, "ALT", f.alt);
    AppendOptional(image, "BORDER", f.border);
    AppendOptional(image, "ALIGN", kImageAlignValues[static_cast<int>(f.align)]);
    AppendOptional(image, "WIDTH", f.width);
    AppendOptional(image, "HEIGHT", f.height);
    AppendOptional(image, "VSPACE", f.vSpace);
    AppendOptional(image, "HSPACE", f.hSpace);
    image += ">";
    return {std::string(), image};
}

TagPair BuildJavaApp(const ObjectFields& f) {
    std::string element = f.pluginMode ? "<EMBED" : "<APPLET";
    AppendOptional(element, f.pluginMode ? "SRC" : "CODE", f.file);
    AppendOptional(element, "WIDTH", f.width);
    AppendOptional(element, "HEIGHT", f.height);
    element += ">";
    if (f.pluginMode) return {element, std::string()};
    // Unlike the plug-in, an applet has an end tag, so text goes on both sides.
    return {element + "\r\n", "</APPLET>"};
}

const ObjectDialogTexts& JavaAppTexts(bool pluginMode) {
    return pluginMode ? kPluginTexts : kAppletTexts;
}

} // namespace pcorn
