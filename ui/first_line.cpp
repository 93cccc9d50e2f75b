/*
 * Cuts a text at its first line break: "ab\r\ncd" stops at the CR, index 2, and gives "ab".
 */
#include "first_line.h"

namespace brennola {

namespace {

bool IsLineBreak(QChar c) {
    switch (c.unicode()) {
        case u'\n':
        case u'\v':
        case u'\f':
        case u'\r':
        case u'\u0085':
        case u'\u2028':
        case u'\u2029':
            return true;
        default:
            return false;
    }
}

}  // namespace

QString FirstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (IsLineBreak(text[i])) {
            // A break at index 0 gives an empty string.
            return text.left(i);
        }
    }
    return text;
}

}  // namespace brennola
