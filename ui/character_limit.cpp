#include "character_limit.h"

#include <QString>
#include <QTextBoundaryFinder>

namespace brennola {

qsizetype CharactersUpTo(QStringView text, qsizetype atMost) {
    // Every character takes a unit at least, and most just one: a part of a
    // few units a character holds them all unless accents pile up, and
    // grows where they do.
    for (qsizetype reach = 4 * (atMost + 1) + 8;; reach *= 4) {
        const bool whole = reach >= text.size();
        const QStringView part = whole ? text : text.left(reach);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, part);
        qsizetype count = 0;
        // The end of a part cut short may be inside a character that goes
        // on after it; every boundary before it stands.
        for (qsizetype end = finder.toNextBoundary(); end > 0; end = finder.toNextBoundary()) {
            if (end == part.size() && !whole) {
                break;
            }
            if (++count > atMost) {
                return count;
            }
        }
        if (whole) {
            return count;
        }
    }
}

qsizetype FittingLength(QStringView text, qsizetype start, qsizetype removed, QStringView inserted,
                        qsizetype limit) {
    if (limit <= 0) {
        return inserted.size();
    }
    const auto fits = [&](qsizetype taken) {
        if (text.size() - removed + taken <= limit) {
            return true;
        }
        // An accent counts with the letter before it, wherever that stands:
        // the characters are those of the whole result.
        QString result;
        result.reserve(text.size() - removed + taken);
        result.append(text.left(start));
        result.append(inserted.left(taken));
        result.append(text.mid(start + removed));
        return CharactersUpTo(result, limit) <= limit;
    };
    if (fits(inserted.size())) {
        return inserted.size();
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, inserted);
    qsizetype taken = 0;
    for (qsizetype end = finder.toNextBoundary(); end > 0 && fits(end);
         end = finder.toNextBoundary()) {
        taken = end;
    }
    return taken;
}

}  // namespace brennola
