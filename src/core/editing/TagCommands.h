// Tag removal and tag capture on the selection. A tag here is any run from
// a "<" to the next ">", both included; nothing else is examined. The scans
// are byte scans: "<" and ">" are never the second byte of a double-byte
// Shift-JIS character, so no character is split.
#pragma once

#include "editing/EditorControl.h"
#include "editing/Insertion.h"

#include <string>
#include <string_view>

namespace pcorn {

// s without its first tag (first "<" through the first ">", when that ">"
// does not come before the "<") and then without its last tag (last "<"
// through the last ">", likewise).
std::string WithoutOutermostTags(std::string_view s);

// s without every run from "<" through the next ">"; a ">" outside a tag
// stays, a "<" without a later ">" takes everything after it.
std::string WithoutTags(std::string_view s);

// The tags of s and every CR and LF; text before the first "<" stays.
std::string OnlyTags(std::string_view s);

// Splits s into the pair that the repeat-tag command inserts: the leading
// run of adjacent tags (with any text before the first "<") up to the first
// ">" not directly followed by "<", then every later tag and line end.
TagMemory CaptureTags(std::string_view s);

// Removes the first and the last tag of the selection and selects the
// result again. Nothing selected: nothing happens.
void DeleteOutTag(EditorControl& editor);

// Removes every tag of the selection (of the whole text when nothing is
// selected).
void DeleteTags(EditorControl& editor);

// Removes everything but the tags and the line ends from the selection (of
// the whole text when nothing is selected).
void DeleteText(EditorControl& editor);

// Captures the selection's tags into memory and puts the caret at the end
// of the former selection, the text unchanged. Nothing selected: memory
// keeps its pair.
void GetTag(EditorControl& editor, TagMemory& memory);

} // namespace pcorn
