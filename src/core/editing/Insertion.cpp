/*
 * Joins the generated text into one string before touching the control, so each command makes a
 * single replaceSelection call.
 */
#include "editing/Insertion.h"

namespace pcorn {

void InsertTagPair(EditorControl& editor, TagMemory& memory, std::string_view front,
                   std::string_view back) {
    // Copy first: front or back may be the remembered strings themselves.
    std::string text;
    std::string selected = editor.selectedText();
    text.reserve(front.size() + selected.size() + back.size());
    text.append(front).append(selected).append(back);
    std::string newFront(front), newBack(back);
    memory.LastFrontTag = std::move(newFront);
    memory.LastBackTag = std::move(newBack);
    editor.replaceSelection(text, true);
}

void InsertText(EditorControl& editor, std::string_view text) {
    editor.replaceSelection(text, true);
}

void RepeatTag(EditorControl& editor, TagMemory& memory) {
    // InsertTagPair assigns to memory's strings, so the views passed to it refer to this separate
    // copy.
    TagMemory pair = memory;
    InsertTagPair(editor, memory, pair.LastFrontTag, pair.LastBackTag);
}

} // namespace pcorn
