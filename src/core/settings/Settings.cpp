/*
 * Moves each group of settings between the store and its record, with a Load and a Save routine
 * for each group that must agree on section and value names. The "User" options are driven by one
 * table, which both directions walk; the other groups name their values in the code. Numbered
 * values count from 1 in the store and from 0 in the arrays. Loading replaces the fields it covers
 * even when the store is empty, because each read has a default.
 */
#include "settings/Settings.h"

#include <algorithm>

#include "settings/Registry.h"

#include <type_traits>
#include <variant>

namespace pcorn {

namespace {

// One value of the "User" section and the record field it fills; the
// default is the field's value in a fresh SettingsRecord.
struct OptionEntry {
    // The value's name in the store; renaming it would make existing stored values read as absent.
    const char* name;
    // The member pointer's type also chooses the encoding: std::visit picks the branch for bool,
    // byte or string. A field of another type needs a new alternative here and a branch in both
    // LoadOptions and SaveOptions.
    std::variant<bool SettingsRecord::*, unsigned char SettingsRecord::*,
                 std::string SettingsRecord::*>
        field;
};

// The "User" section in its stored order.
const OptionEntry kOptions[] = {
    {"ShowToolBar1", &SettingsRecord::ShowToolBar1},
    {"ShowToolBar2", &SettingsRecord::ShowToolBar2},
    {"ShowStatusBar", &SettingsRecord::ShowStatusBar},
    {"ShowFKey", &SettingsRecord::ShowFKey},
    {"TurnRight", &SettingsRecord::TurnRight},
    {"TabCount", &SettingsRecord::TabCount},
    {"AutoSJis", &SettingsRecord::AutoSJis},
    {"KeyCount", &SettingsRecord::KeyCount},
    {"DateStyle", &SettingsRecord::DateStyle},
    {"SaveWindow", &SettingsRecord::SaveWindow},
    {"ShowList_HTML", &SettingsRecord::ShowList_HTML},
    {"ShowList_URL", &SettingsRecord::ShowList_URL},
    {"ShowList_Image", &SettingsRecord::ShowList_Image},
    {"ShowList_Applet", &SettingsRecord::ShowList_Applet},
    {"ShowList_Mail", &SettingsRecord::ShowList_Mail},
    {"ShowList_Video", &SettingsRecord::ShowList_Video},
    {"ShowList_Sound", &SettingsRecord::ShowList_Sound},
    {"ShowList_Execute", &SettingsRecord::ShowList_Execute},
    {"ShowList_Other", &SettingsRecord::ShowList_Other},
    {"ColorTags", &SettingsRecord::ColorTags},
};

// No padding is added: numbered("FileHistory", 3) gives "FileHistory3". Load and Save share this
// helper, so their names cannot drift apart.
std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

// With the empty default, a missing value and a stored empty one look the same to the caller.
std::string readString(SettingsBackend& store, const char* section, const std::string& name) {
    return ReadRegString(store, kProductKey, section, name, "");
}

void writeString(SettingsBackend& store, const char* section, const std::string& name,
                 const std::string& value) {
    WriteRegString(store, kProductKey, section, name, value);
}

} // namespace

EditorFont LoadEditorFont(SettingsBackend& store) {
    // Taken from a fresh EditorFont, so a default changed in that type takes effect here as well.
    const EditorFont defaults;
    EditorFont font;
    font.BackColor =
        ReadRegInteger(store, kProductKey, kSectionFont, "BackColor", defaults.BackColor);
    font.Name = ReadRegString(store, kProductKey, kSectionFont, "Name", defaults.Name);
    font.Color = ReadRegInteger(store, kProductKey, kSectionFont, "Color", defaults.Color);
    // A size outside what an editor shows (a hand-edited or damaged store)
    // would draw nothing readable.
    font.Size = std::clamp(ReadRegInteger(store, kProductKey, kSectionFont, "Size", defaults.Size),
                           EditorFont::kSmallestFontSize, EditorFont::kLargestFontSize);
    font.Style = ReadRegInteger(store, kProductKey, kSectionFont, "Style", defaults.Style);
    return font;
}

// The size is written as it stands; the limits are applied when it is loaded.
void SaveEditorFont(SettingsBackend& store, const EditorFont& font) {
    WriteRegInteger(store, kProductKey, kSectionFont, "BackColor", font.BackColor);
    WriteRegString(store, kProductKey, kSectionFont, "Name", font.Name);
    WriteRegInteger(store, kProductKey, kSectionFont, "Color", font.Color);
    WriteRegInteger(store, kProductKey, kSectionFont, "Size", font.Size);
    WriteRegInteger(store, kProductKey, kSectionFont, "Style", font.Style);
}

// A missing value puts the field back to its default and does not keep what settings held before
// the call.
void LoadOptions(SettingsBackend& store, SettingsRecord& settings) {
    const SettingsRecord defaults;
    for (const auto& option : kOptions) {
        std::visit(
            [&](auto member) {
                using Field = std::remove_reference_t<decltype(settings.*member)>;
                if constexpr (std::is_same_v<Field, bool>) {
                    settings.*member = ReadRegBool(store, kProductKey, kSectionUser, option.name,
                                                   defaults.*member);
                } else if constexpr (std::is_same_v<Field, unsigned char>) {
                    // A value the byte field cannot hold is taken as absent.
                    int value = ReadRegInteger(store, kProductKey, kSectionUser, option.name,
                                               defaults.*member);
                    // Checked before the cast, which would wrap: a stored 300 would become 44,
                    // whereas here it gives the default.
                    settings.*member = (value >= 0 && value <= 255)
                                           ? static_cast<unsigned char>(value)
                                           : defaults.*member;
                } else {
                    settings.*member = ReadRegString(store, kProductKey, kSectionUser, option.name,
                                                     defaults.*member);
                }
            },
            option.field);
    }
}

void SaveOptions(SettingsBackend& store, const SettingsRecord& settings) {
    for (const auto& option : kOptions) {
        std::visit(
            [&](auto member) {
                using Field = std::remove_cvref_t<decltype(settings.*member)>;
                // The record is const here, so the member expression has type const bool& for a
                // bool. Both the reference and the const must be stripped for these comparisons to
                // match; otherwise a bool or byte would fall through to the string branch.
                if constexpr (std::is_same_v<Field, bool>)
                    WriteRegBool(store, kProductKey, kSectionUser, option.name, settings.*member);
                else if constexpr (std::is_same_v<Field, unsigned char>)
                    WriteRegInteger(store, kProductKey, kSectionUser, option.name,
                                    settings.*member);
                else
                    WriteRegString(store, kProductKey, kSectionUser, option.name, settings.*member);
            },
            option.field);
    }
}

// Every slot is replaced, and slots with no stored value become empty.
void LoadFileHistory(SettingsBackend& store, SettingsRecord& settings) {
    for (int n = 1; n <= kFileHistorySize; ++n)
        settings.FileHistory[n - 1] =
            readString(store, kSectionHistory, numbered("FileHistory", n));
}

// Empty slots are written too, so an entry cleared in the record also clears the stored one.
void SaveFileHistory(SettingsBackend& store, const SettingsRecord& settings) {
    for (int n = 1; n <= kFileHistorySize; ++n)
        writeString(store, kSectionHistory, numbered("FileHistory", n),
                    settings.FileHistory[n - 1]);
}

void LoadUserTags(SettingsBackend& store, SettingsRecord& settings) {
    int count = ReadRegInteger(store, kProductKey, kSectionUserTag, "UserTagCount", 0);
    // The count comes from the store and decides how many entries are read, so it is forced into 0
    // to kMaxUserTags: -1 becomes 0, and anything above the maximum becomes the maximum.
    count = count < 0 ? 0 : count > kMaxUserTags ? kMaxUserTags : count;
    settings.UserTagCount = count;
    for (int n = 1; n <= kMaxUserTags; ++n) {
        UserTag& tag = settings.UserTags[n - 1];
        // Entries past the count are reset without reading the store, so neither the record's
        // former tags nor leftover stored ones show up.
        if (n > count) {
            tag = UserTag{};
            continue;
        }
        tag.Name = readString(store, kSectionUserTag, numbered("UserTagName_", n));
        tag.FrontTag = readString(store, kSectionUserTag, numbered("UserTag1_", n));
        tag.BackTag = readString(store, kSectionUserTag, numbered("UserTag2_", n));
    }
}

void SaveUserTags(SettingsBackend& store, const SettingsRecord& settings) {
    // The record never holds more than 20 entries, whatever its count says.
    int count = settings.UserTagCount < 0              ? 0
                : settings.UserTagCount > kMaxUserTags ? kMaxUserTags
                                                       : settings.UserTagCount;
    // Only entries up to the count are written. After a save of 5 tags and then of 3, this routine
    // leaves numbers 4 and 5 in the store; the count of 3 makes LoadUserTags pass over them.
    for (int n = 1; n <= count; ++n) {
        const UserTag& tag = settings.UserTags[n - 1];
        writeString(store, kSectionUserTag, numbered("UserTagName_", n), tag.Name);
        writeString(store, kSectionUserTag, numbered("UserTag1_", n), tag.FrontTag);
        writeString(store, kSectionUserTag, numbered("UserTag2_", n), tag.BackTag);
    }
    // The limited count is stored, not the record's own, so it matches the entries just written.
    WriteRegInteger(store, kProductKey, kSectionUserTag, "UserTagCount", count);
}

// There is no stored count for tools: all kToolCount slots are read, and an unused one comes back
// with empty texts.
void LoadTools(SettingsBackend& store, SettingsRecord& settings) {
    for (int n = 1; n <= kToolCount; ++n) {
        settings.Tools[n - 1].ToolName = readString(store, kSectionTool, numbered("ToolName", n));
        settings.Tools[n - 1].ToolCommand =
            readString(store, kSectionTool, numbered("ToolCommand", n));
    }
}

void SaveTools(SettingsBackend& store, const SettingsRecord& settings) {
    for (int n = 1; n <= kToolCount; ++n) {
        writeString(store, kSectionTool, numbered("ToolName", n), settings.Tools[n - 1].ToolName);
        writeString(store, kSectionTool, numbered("ToolCommand", n),
                    settings.Tools[n - 1].ToolCommand);
    }
}

WindowLayout LoadWindowLayout(SettingsBackend& store, int screenWidth, int screenHeight) {
    WindowLayout layout;
    layout.Top = ReadRegInteger(store, kProductKey, kSectionWindow, "Top", 0);
    layout.Left = ReadRegInteger(store, kProductKey, kSectionWindow, "Left", 0);
    // The default is two thirds of the screen in whole pixels, dividing first: a height of 1080
    // gives 720, and 800 gives 266 * 2 = 532.
    layout.Height =
        ReadRegInteger(store, kProductKey, kSectionWindow, "Height", (screenHeight / 3) * 2);
    layout.Width =
        ReadRegInteger(store, kProductKey, kSectionWindow, "Width", (screenWidth / 3) * 2);
    // Must follow the reading of Width, since the default is a quarter of the width just loaded,
    // whether stored or derived: 1280 gives 320.
    layout.ListWidth =
        ReadRegInteger(store, kProductKey, kSectionWindow, "ListWidth", layout.Width / 4);
    layout.WindowState = ReadRegInteger(store, kProductKey, kSectionWindow, "WindowState", 0);
    layout.ShowLinkList = ReadRegBool(store, kProductKey, kSectionWindow, "ShowLinkList", true);
    return layout;
}

void SaveWindowLayout(SettingsBackend& store, const WindowLayout& layout,
                      bool minimisedOrMaximised) {
    // A minimised or maximised window does not have its normal bounds, so the four stored values
    // are left alone and the last normal position and size survive.
    if (!minimisedOrMaximised) {
        WriteRegInteger(store, kProductKey, kSectionWindow, "Top", layout.Top);
        WriteRegInteger(store, kProductKey, kSectionWindow, "Left", layout.Left);
        WriteRegInteger(store, kProductKey, kSectionWindow, "Height", layout.Height);
        WriteRegInteger(store, kProductKey, kSectionWindow, "Width", layout.Width);
    }
    // These three are saved in every state; WindowState in particular has to record a window that
    // was closed maximised.
    WriteRegInteger(store, kProductKey, kSectionWindow, "WindowState", layout.WindowState);
    WriteRegInteger(store, kProductKey, kSectionWindow, "ListWidth", layout.ListWidth);
    WriteRegBool(store, kProductKey, kSectionWindow, "ShowLinkList", layout.ShowLinkList);
}

FileDialogSize LoadFileDialogSize(SettingsBackend& store) {
    FileDialogSize size;
    size.Width = ReadRegInteger(store, kProductKey, kSectionFileDialog, "Width", 0);
    size.Height = ReadRegInteger(store, kProductKey, kSectionFileDialog, "Height", 0);
    // The two sizes stand or fall together: a stored width of 640 with no height drops both and
    // returns a fresh FileDialogSize. The default of 0 in the reads above makes a missing value
    // fail this test.
    if (size.Width < 1 || size.Height < 1) size = {};
    return size;
}

// Sizes are written unchecked; a pair with a value below 1 is discarded at the next load.
void SaveFileDialogSize(SettingsBackend& store, const FileDialogSize& size) {
    WriteRegInteger(store, kProductKey, kSectionFileDialog, "Width", size.Width);
    WriteRegInteger(store, kProductKey, kSectionFileDialog, "Height", size.Height);
}

} // namespace pcorn
