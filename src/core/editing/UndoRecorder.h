// The editor control's single-level undo: the one action it keeps and the
// rules by which changes join it. Shared by MemoEdit (over its UTF-16
// mirror) and MemoryEditor (over Shift-JIS bytes), so that both merge and
// undo alike; String is the text type of the document.
//
// A change is recorded before the document takes it. The action is one of
// - a run: typing, Backspace and Delete. A change of a run goes on with the
//   run when it touches the run's end (typing or Delete at the end,
//   Backspace just before it) and was not made over a selection;
// - a fixed action: a cut, a paste, one replacement of the selection;
//   never extended by a later operation.
// Every change after the first of one operation joins that operation's
// action, whatever the rules say. Undo replaces the action by its inverse,
// so a second undo redoes; the inverse is never extended.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>

namespace pcorn {

// At pos the document holds inserted, where it held removed before.
template <typename String> struct UndoAction {
    bool valid = false;
    bool run = false;
    std::size_t pos = 0;
    String removed;
    String inserted;

    std::size_t end() const { return pos + inserted.size(); }
};

template <typename String> class UndoRecorder {
public:
    bool canUndo() const { return action_.valid; }
    const UndoAction<String>& action() const { return action_; }
    // Empties the undo (a change that is not undoable, a new document).
    void clear() { action_ = UndoAction<String>(); }
    // Makes action the one action, as it stands.
    void set(UndoAction<String> action) { action_ = std::move(action); }

    // Records that removed at pos gives way to added. run: the change is
    // typing, Backspace or Delete. firstOfOperation: no change of the same
    // operation came before. overSelection: the operation replaced a
    // selection. between(from, n) returns n units of the document at from
    // as it stands before this change.
    template <typename Between>
    void record(std::size_t pos, const String& removed, const String& added, bool run,
                bool firstOfOperation, bool overSelection, Between between) {
        UndoAction<String>& act = action_;
        bool join = act.valid && !firstOfOperation;
        if (firstOfOperation && run && act.valid && act.run && !overSelection) {
            const std::size_t end = act.end();
            join = pos == end || (added.empty() && pos + removed.size() == end);
        }
        if (!join) {
            act = UndoAction<String>{true, run, pos, removed, added};
            return;
        }
        // Join the change to the action; text between them (unchanged) is
        // taken into both sides.
        std::size_t aPos = act.pos, aEnd = act.end();
        const std::size_t cEnd = pos + removed.size();
        if (pos > aEnd) {
            const String gap = between(aEnd, pos - aEnd);
            act.removed += gap;
            act.inserted += gap;
            aEnd = pos;
        }
        if (cEnd < aPos) {
            const String gap = between(cEnd, aPos - cEnd);
            act.removed = gap + act.removed;
            act.inserted = gap + act.inserted;
            aPos = cEnd;
        }
        if (pos >= aEnd) { // at the end, as typing and Delete do: O(change)
            act.removed += removed;
            act.inserted += added;
            return;
        }
        if (pos >= aPos && cEnd <= aEnd) { // inside what the action inserted
            act.inserted.replace(pos - aPos, removed.size(), added);
            act.pos = aPos;
            return;
        }
        String newRemoved, newInserted;
        if (pos < aPos) newRemoved = removed.substr(0, aPos - pos);
        newRemoved += act.removed;
        if (cEnd > aEnd) newRemoved += removed.substr(aEnd - pos);
        if (aPos < pos) newInserted = act.inserted.substr(0, pos - aPos);
        newInserted += added;
        if (aEnd > cEnd) newInserted += act.inserted.substr(cEnd - aPos);
        act.pos = std::min(aPos, pos);
        act.removed = std::move(newRemoved);
        act.inserted = std::move(newInserted);
    }

    // The action has just been undone: its inverse becomes the action.
    void undone() {
        UndoAction<String>& act = action_;
        std::swap(act.removed, act.inserted);
        act.run = false;
    }

private:
    UndoAction<String> action_;
};

} // namespace pcorn
