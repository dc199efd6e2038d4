/*
 * Builds the insertion texts for headings, rules, fonts, marquees and the page body, and supplies
 * the choice lists and font names for their dialogs. List choices arrive as indexes and are turned
 * into attribute values through tables parallel to the displayed items. Unset choices and empty
 * fields add no attribute, which leaves the matter to the browser's default.
 */
#include "dialogs/FormatElements.h"

namespace pcorn {

namespace {

// Each item list must keep the length and order of its value table below, because the index of the
// chosen item selects the value.
constexpr const char* kBehaviorItems[] = {"指定しない", "一方向", "端で停止",
                                          "左右に行ったり来たり"};
constexpr const char* kDirectionItems[] = {"指定しない", "右から左へ", "左から右へ"};
constexpr const char* kAlignItems[] = {"指定しない", "上部", "中央", "下部"};

// Attribute values of the list items, item 0 (nothing) first.
constexpr const char* kBehaviorValues[] = {"", "scroll", "slide", "alternate"};
constexpr const char* kDirectionValues[] = {"", "left", "right"};
constexpr const char* kAlignValues[] = {"", "top", "middle", "bottom"};

// The value of item index in values; an index outside the list writes
// nothing, as item 0 does.
template <std::size_t N> std::string_view ItemValue(const char* const (&values)[N], int index) {
    // For direction, 2 gives "right", while 3 or -1 gives the empty text that AppendOptional
    // leaves out. The cast keeps the comparison signed, so a negative index is not turned into a
    // large number.
    return index > 0 && index < int(N) ? values[index] : "";
}

} // namespace

TagPair BuildHeader(const HeaderFields& f) {
    // The level is used as given, without a range check, and the same text serves both tags so
    // that they match.
    const std::string n = std::to_string(f.level);
    std::string front = "<H" + n;
    if (f.align == HAlign::Center) AppendAttribute(front, "ALIGN", "center");
    if (f.align == HAlign::Right) AppendAttribute(front, "ALIGN", "right");
    front += ">";
    return {front, "</H" + n + ">"};
}

// The rule is the back text, so it lands after the selection.
TagPair BuildLine(const LineFields& f) {
    std::string rule = "<HR";
    AppendOptional(rule, "SIZE", f.size);
    AppendOptional(rule, "WIDTH", f.width);
    // Only left and right are written; a centred rule gets no ALIGN, centre being the usual
    // default for a rule.
    if (f.align == HAlign::Left) AppendAttribute(rule, "ALIGN", "left");
    if (f.align == HAlign::Right) AppendAttribute(rule, "ALIGN", "right");
    if (f.noShade) rule += " NOSHADE";
    rule += ">";
    return {std::string(), rule};
}

TagPair BuildFontSize(const FontSizeFields& f) {
    std::string front = "<FONT";
    // The number has no empty state to mean "not set", so a separate flag decides whether SIZE
    // appears.
    if (f.sizeGiven) AppendAttribute(front, "SIZE", std::to_string(f.size));
    AppendColor(front, "COLOR", f.color);
    AppendOptional(front, "FACE", f.face);
    front += ">";
    return {front, "</FONT>"};
}

TagPair BuildMarquee(const MarqueeFields& f) {
    std::string front = "<MARQUEE";
    // The three list choices go through ItemValue; the remaining fields are typed text and are
    // passed on as they stand.
    AppendOptional(front, "BEHAVIOR", ItemValue(kBehaviorValues, f.behavior));
    AppendOptional(front, "DIRECTION", ItemValue(kDirectionValues, f.direction));
    AppendOptional(front, "ALIGN", ItemValue(kAlignValues, f.align));
    AppendColor(front, "BGCOLOR", f.backColor);
    AppendOptional(front, "WIDTH", f.width);
    AppendOptional(front, "HEIGHT", f.height);
    AppendOptional(front, "VSPACE", f.vSpace);
    AppendOptional(front, "HSPACE", f.hSpace);
    AppendOptional(front, "LOOP", f.loop);
    AppendOptional(front, "SCROLLAMOUNT", f.amount);
    AppendOptional(front, "SCROLLDELAY", f.delay);
    front += ">";
    return {front, "</MARQUEE>"};
}

TagPair BuildBody(const BodyFields& f) {
    std::string front = "<BODY";
    AppendOptional(front, "BACKGROUND", f.image);
    // The "fixed" value keeps the background image still while the page scrolls. It depends on the
    // flag alone and is written even when no image is given.
    if (f.noScroll) AppendAttribute(front, "BGPROPERTIES", "fixed");
    AppendColor(front, "BGCOLOR", f.backColor);
    AppendColor(front, "TEXT", f.textColor);
    AppendColor(front, "LINK", f.linkColor);
    AppendColor(front, "VLINK", f.vLinkColor);
    AppendColor(front, "ALINK", f.aLinkColor);
    front += ">";
    return {front, "</BODY>"};
}

// The span refers to a constant array that lasts for the whole run, so callers may keep it.
std::span<const char* const> MarqueeBehaviorItems() {
    return kBehaviorItems;
}
std::span<const char* const> MarqueeDirectionItems() {
    return kDirectionItems;
}
std::span<const char* const> MarqueeAlignItems() {
    return kAlignItems;
}

bool IsListedFontName(std::string_view name) {
    // Must come first, since front() may not be called on an empty view.
    if (name.empty()) return false;
    switch (name.front()) {
    case '$':
    case '%':
    case '&':
    case '@':
        return false;
    default:
        return true;
    }
}

// Keeps the order and any duplicates of families, and returns copies, so the result does not
// depend on the input's lifetime.
std::vector<std::string> ListedFontNames(std::span<const std::string> families) {
    std::vector<std::string> listed;
    for (const std::string& name : families)
        if (IsListedFontName(name)) listed.push_back(name);
    return listed;
}

} // namespace pcorn
