// The program's settings in memory and the routines that move each group of
// them between the settings store and memory.
#pragma once

#include "settings/SettingsBackend.h"

#include <array>
#include <string>

namespace pcorn {

// Section names of the store.
inline constexpr const char* kSectionWindow = "Window";
inline constexpr const char* kSectionUser = "User";
inline constexpr const char* kSectionFont = "Font";
inline constexpr const char* kSectionHistory = "History";
inline constexpr const char* kSectionUserTag = "UserTag";
inline constexpr const char* kSectionTool = "Tool";
inline constexpr const char* kSectionFileDialog = "FileDialog";

inline constexpr int kFileHistorySize = 10;
inline constexpr int kMaxUserTags = 20;
inline constexpr int kToolCount = 5;

// One registered user tag: its menu caption and the texts put before and
// after the selection.
struct UserTag {
    std::string Name;
    std::string FrontTag;
    std::string BackTag;
};

// One external tool: its menu name and its command line ("%f" stands for
// the document's full path).
struct Tool {
    std::string ToolName;
    std::string ToolCommand;
};

// The settings of the run, filled at start and changed by the dialogs. Field
// names are the value names of the store; every default is the value used
// when the store holds none. Text fields are UTF-8.
struct SettingsRecord {
    bool ShowToolBar1 = true;
    bool ShowToolBar2 = true;
    bool ShowStatusBar = true;
    bool ShowFKey = false;
    bool TurnRight = true;
    unsigned char TabCount = 8;
    bool AutoSJis = false;
    unsigned char KeyCount = 10;
    std::string DateStyle = "yyyy/mm/dd";
    bool SaveWindow = true;
    bool ShowList_HTML = true;
    bool ShowList_URL = true;
    bool ShowList_Image = true;
    bool ShowList_Applet = true;
    bool ShowList_Mail = true;
    bool ShowList_Video = true;
    bool ShowList_Sound = true;
    bool ShowList_Execute = true;
    bool ShowList_Other = true;
    // Tag names, attributes, comments and references shown in colours.
    bool ColorTags = true;

    // Most recent first; index 0 is entry 1. An empty string is no entry.
    std::array<std::string, kFileHistorySize> FileHistory;

    // Entries 1 to UserTagCount are UserTags[0] to UserTags[UserTagCount - 1].
    std::array<UserTag, kMaxUserTags> UserTags;
    int UserTagCount = 0;

    // Tool n is Tools[n - 1].
    std::array<Tool, kToolCount> Tools;

    // Link pane shown; read with the window layout.
    bool ShowLinkList = true;
};

// The editor's font and colours. Colours have red in the lowest byte, then
// green, then blue; Style bits are 1 bold, 2 italic, 4 underline, 8
// strike-out.
struct EditorFont {
    // The sizes, in points, that a stored size is kept within.
    static constexpr int kSmallestFontSize = 6;
    static constexpr int kLargestFontSize = 72;
    int BackColor = 16777215;
    std::string Name = "ＭＳ ゴシック";
    int Color = 0;
    int Size = 12;
    int Style = 0;
};

// The main window's bounds and state as stored. WindowState is 0 normal,
// 1 minimised, 2 maximised; the window treats any other value as normal.
struct WindowLayout {
    int Top = 0;
    int Left = 0;
    int Height = 0;
    int Width = 0;
    int ListWidth = 0;
    int WindowState = 0;
    bool ShowLinkList = true;
};

// The size the user last gave the file dialogs, in pixels; 0 for a size
// never given, when the dialogs open at their own default size.
struct FileDialogSize {
    int Width = 0;
    int Height = 0;
};

EditorFont LoadEditorFont(SettingsBackend& store);
// Writes BackColor, Name, Color, Size and Style, in this order.
void SaveEditorFont(SettingsBackend& store, const EditorFont& font);

// Reads every "User" value into the record. TabCount and KeyCount outside
// 0 to 255 cannot be held and give their defaults.
void LoadOptions(SettingsBackend& store, SettingsRecord& settings);
void SaveOptions(SettingsBackend& store, const SettingsRecord& settings);

void LoadFileHistory(SettingsBackend& store, SettingsRecord& settings);
// Writes all ten entries, empty ones as empty strings.
void SaveFileHistory(SettingsBackend& store, const SettingsRecord& settings);

// Reads the count and entries 1 to the count. A stored count below 0 or
// above 20 is taken as 0 or 20; entries above the count are left empty.
void LoadUserTags(SettingsBackend& store, SettingsRecord& settings);
// Writes entries 1 to the count, then the count. Values of entries above
// the count, left from a longer list, stay in the store untouched.
void SaveUserTags(SettingsBackend& store, const SettingsRecord& settings);

void LoadTools(SettingsBackend& store, SettingsRecord& settings);
void SaveTools(SettingsBackend& store, const SettingsRecord& settings);

// Reads the window layout; Height and Width default to two thirds of the
// screen (each third rounded down), ListWidth to a quarter of the width
// just read.
WindowLayout LoadWindowLayout(SettingsBackend& store, int screenWidth, int screenHeight);
// Writes the bounds only when the window is neither minimised nor
// maximised, so the last normal bounds survive; then WindowState,
// ListWidth and ShowLinkList in every case.
void SaveWindowLayout(SettingsBackend& store, const WindowLayout& layout,
                      bool minimisedOrMaximised);

// Reads the file dialogs' size; a stored value below 1 counts as none.
FileDialogSize LoadFileDialogSize(SettingsBackend& store);
void SaveFileDialogSize(SettingsBackend& store, const FileDialogSize& size);

} // namespace pcorn
