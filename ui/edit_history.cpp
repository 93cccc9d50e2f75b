/*
 * Groups changes to a text into steps and hands them back for undo and redo. It never touches the
 * text: the caller makes the changes that Undo or Redo returns and then sets the marks. The first
 * done_ steps are in the text and the rest can be redone, until Record drops them.
 */
#include "edit_history.h"

#include <algorithm>
#include <utility>

namespace brennola {

EditHistory::Kind EditHistory::KindOf(const Change& change, Marks before) {
    const qsizetype start = std::min(before.cursor, before.anchor);
    const qsizetype end = std::max(before.cursor, before.anchor);
    const qsizetype removedEnd = change.position + change.removed.size();
    // With "bc" of "abcd" selected, start is 1 and end 3, so a change at 1 that removes two
    // characters took the whole selection.
    if (start != end && change.position == start && removedEnd == end) {
        return change.inserted.isEmpty() ? Kind::Removal : Kind::Typing;
    }
    if (change.removed.isEmpty()) {
        return Kind::Typing;
    }
    // With the cursor at 3, Backspace removes from 2 up to 3, while Delete removes from 3 on.
    if (change.inserted.isEmpty() && removedEnd == before.cursor) {
        return Kind::RubbingOut;
    }
    if (change.inserted.isEmpty() && change.position == before.cursor) {
        return Kind::Deleting;
    }
    return Kind::Block;
}

void EditHistory::Record(Change change, Kind kind, Marks before, Marks after) {
    steps_.resize(done_);
    if (open_ && !steps_.empty()) {
        Step& last = steps_.back();
        // The marks must match, so a moved cursor starts a new step. A Removal takes on the kind
        // of the change after it, and from then on only that kind continues the step.
        const bool continues = last.after == before && kind != Kind::Block &&
                               kind != Kind::Removal && last.kind != Kind::Block &&
                               (last.kind == Kind::Removal || last.kind == kind);
        if (continues) {
            last.kind = kind;
            last.after = after;
            Join(last.changes, std::move(change));
            return;
        }
    }
    steps_.push_back(Step{kind, before, after, {}});
    steps_.back().changes.push_back(std::move(change));
    done_ = steps_.size();
    open_ = true;
}

void EditHistory::Join(std::vector<Change>& changes, Change change) {
    // A run of typing or rubbing out becomes one change, so that taking back
    // a long run rebuilds the text once.
    Change& last = changes.back();
    // "ab" put in at 4 and then "c" at 6 become "abc" at 4. Typing after a removal lands here too,
    // and the change keeps its removed text.
    if (change.removed.isEmpty() && change.position == last.position + last.inserted.size()) {
        last.inserted += change.inserted;
    } else if (last.inserted.isEmpty() && change.inserted.isEmpty() &&
               change.position + change.removed.size() == last.position) {
        last.removed.prepend(change.removed);
        last.position = change.position;
    } else if (last.inserted.isEmpty() && change.inserted.isEmpty() &&
               change.position == last.position) {
        last.removed += change.removed;
    } else {
        changes.push_back(std::move(change));
    }
}

void EditHistory::Clear() {
    steps_ = {};
    done_ = 0;
    open_ = false;
}

EditHistory::Replay EditHistory::Undo() {
    Replay replay;
    if (!CanUndo()) {
        return replay;
    }
    const Step& step = steps_[--done_];
    // Last change first, with removed and inserted swapped, because each position counts on the
    // changes before it being in the text.
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change) {
        replay.changes.push_back(Change{change->position, change->inserted, change->removed});
    }
    replay.marks = step.before;
    open_ = false;
    return replay;
}

EditHistory::Replay EditHistory::Redo() {
    Replay replay;
    if (!CanRedo()) {
        return replay;
    }
    const Step& step = steps_[done_++];
    replay.changes = step.changes;
    replay.marks = step.after;
    open_ = false;
    return replay;
}

}  // namespace brennola
