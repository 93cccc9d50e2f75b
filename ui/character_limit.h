#pragma once

// A limit on the characters a user may put into a field. A character is
// what shows as one: a letter with its accents, an emoji with its
// modifiers, a flag (a grapheme cluster). So a limit never cuts one in two,
// and never leaves half of a surrogate pair behind.

#include <QStringView>
#include <QtGlobal>

namespace brennola {

// The characters of `text`, counted no further than one past `atMost`.
qsizetype CharactersUpTo(QStringView text, qsizetype atMost);

// How much of `inserted`, in UTF-16 units, a field that holds at most
// `limit` characters takes when it replaces [start, start + removed) of
// `text` with it: all of it when the result stays within the limit, else the
// most whole characters from its start that keep it there, and none when
// the rest of the text alone is over the limit. A limit of 0 or less is
// none.
qsizetype FittingLength(QStringView text, qsizetype start, qsizetype removed, QStringView inserted,
                        qsizetype limit);

}  // namespace brennola
