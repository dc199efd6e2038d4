// The elements of the text and page formatting dialogs, built from the
// dialogs' field values: heading, horizontal rule, font, scrolling text and
// page body. The dialogs gather the values; these functions make the
// element; the main window inserts it with InsertTagPair.
//
// Text values are document text (Shift-JIS bytes), used as typed: an empty
// value leaves its attribute out, anything else is written between double
// quotes unchanged. Colour values are colour value texts ("FF0000") and get
// their "#" here.
#pragma once

#include "dialogs/ElementText.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pcorn {

// Alignment radio groups with three buttons.
enum class HAlign { Left, Center, Right };

struct HeaderFields {
    int level = 3; // the checked size button, 1 to 6
    HAlign align = HAlign::Left;
};
// "<Hn>" with ALIGN for centre and right; "</Hn>" behind.
TagPair BuildHeader(const HeaderFields& f);

struct LineFields {
    std::string size;
    std::string width; // as typed: "50%" and "300" both pass through
    HAlign align = HAlign::Center;
    bool noShade = false;
};
// The rule is the back text with an empty front, so it lands after the
// selected text.
TagPair BuildLine(const LineFields& f);

struct FontSizeFields {
    bool sizeGiven = false;
    int size = 3; // the checked size button, 1 to 7; ignored unless sizeGiven
    std::string color;
    std::string face;
};
TagPair BuildFontSize(const FontSizeFields& f);

struct MarqueeFields {
    // Item indexes of the three lists; 0 is "指定しない" and writes nothing.
    int behavior = 0;  // 1 scroll, 2 slide, 3 alternate
    int direction = 0; // 1 left, 2 right
    int align = 0;     // 1 top, 2 middle, 3 bottom
    std::string backColor;
    std::string width, height, vSpace, hSpace;
    std::string loop, amount, delay;
};
TagPair BuildMarquee(const MarqueeFields& f);

struct BodyFields {
    std::string image;
    bool noScroll = false; // written even without a background image
    std::string backColor, textColor, linkColor, vLinkColor, aLinkColor;
};
TagPair BuildBody(const BodyFields& f);

// The items of the scrolling-text dialog's three lists (UTF-8), item 0
// first.
std::span<const char* const> MarqueeBehaviorItems();
std::span<const char* const> MarqueeDirectionItems();
std::span<const char* const> MarqueeAlignItems();

// Whether a font family belongs in the font dialog's face list: names
// starting with "$", "%", "&" or "@" (vertical and internal faces) do
// not, nor an empty name.
bool IsListedFontName(std::string_view name);
// families without the names IsListedFontName rejects, in their order.
std::vector<std::string> ListedFontNames(std::span<const std::string> families);

} // namespace pcorn
