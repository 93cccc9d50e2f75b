#pragma once

// A field's text is one line, as shown: whatever comes in from the
// clipboard, the selection, a drop or a screen reader is cut at its first
// line break, so no hidden break can reach a calculation that reads it.

#include <QString>

namespace brennola {

// The part of `text` before its first line break: CR, LF, NEL, vertical tab,
// form feed, or the Unicode line and paragraph separators. The whole text
// when it has none.
QString FirstLine(const QString& text);

}  // namespace brennola
