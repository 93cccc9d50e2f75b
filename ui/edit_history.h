#pragma once

// The undo history of a single-line field, kept apart from QLineEdit's.
//
// QLineEdit keeps a history of its own, but in any echo mode other than the
// normal one an undo there only empties the field, and a long field leaves
// the normal mode to escape a layout of its whole line at every change. So
// the field keeps this history at every length, and undo works alike in all.
//
// It groups changes into steps as QLineEdit does: a run of typing, of
// rubbing out backwards or of deleting forwards is one step, as long as the
// cursor stays where the last change left it; removing a selection joins the
// change that follows it (typing over a selection, a cut and then typing);
// a paste or a drop is a step of its own.

#include <QString>
#include <QtGlobal>
#include <vector>

namespace brennola {

class EditHistory {
public:
    // What a change did to the text: at `position`, `removed` gave way to
    // `inserted`.
    struct Change {
        qsizetype position = 0;
        QString removed;
        QString inserted;
    };

    // Where the cursor stands and where the selection's other end is; the
    // two are equal when nothing is selected.
    struct Marks {
        qsizetype cursor = 0;
        qsizetype anchor = 0;
        friend bool operator==(const Marks&, const Marks&) = default;
    };

    enum class Kind {
        Typing,
        RubbingOut,  // backwards from the cursor
        Deleting,    // forwards from the cursor
        // A removal of what was selected, or of a word, that takes on the
        // kind of the change after it.
        Removal,
        // A paste, a drop or another insertion of a block of text.
        Block,
    };

    // The kind of `change`, made with the marks `before`, when it came from
    // no particular command: typing or a removal, told by where it happened.
    static Kind KindOf(const Change& change, Marks before);

    // Adds a change, joined to the last step when it continues it, and
    // drops what could be redone.
    void Record(Change change, Kind kind, Marks before, Marks after);

    // Forgets everything, as a text set anew from outside does, and gives
    // back the memory the steps held.
    void Clear();

    bool CanUndo() const { return done_ > 0; }
    bool CanRedo() const { return done_ < steps_.size(); }

    // The changes that take back the last step (to be made in this order)
    // and the marks to set after them; then that step can be redone.
    struct Replay {
        std::vector<Change> changes;
        Marks marks;
    };
    Replay Undo();
    // The changes of the step last taken back, and the marks after them.
    Replay Redo();

private:
    struct Step {
        Kind kind;
        Marks before;
        Marks after;
        std::vector<Change> changes;
    };

    // Adds `change` to the changes of a step, as part of the last one where
    // it continues it.
    static void Join(std::vector<Change>& changes, Change change);

    std::vector<Step> steps_;
    std::size_t done_ = 0;  // the steps before this one are in the text
    // Whether the last step may take more changes: not after an undo or a
    // redo.
    bool open_ = false;
};

}  // namespace brennola
