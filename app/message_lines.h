#pragma once

// An error message as the lines of its box. The message itself stays whole
// and unchanged; what is drawn differs in three ways:
// - the quoted part (from the first to the last apostrophe, where a field
//   text stands) is an isolated run, between U+2068 and U+2069, so that no
//   direction control or right-to-left letter in it can move the fixed words
//   around it;
// - control characters other than tab and the line breaks are drawn as their
//   pictures (NUL as U+2400), so that each one shows;
// - the text is broken into lines of a given width, between words where it
//   can and anywhere in a word too long for a line.
// Breaking measures each character once by its advance, so that a message of
// megabytes is broken in a fraction of a second; only lines on screen are
// ever laid out by the toolkit.

#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <utility>
#include <vector>

namespace brennola {

// The message text with each control character (except tab, line feed and
// carriage return) as its picture: what the box shows and what a screen
// reader reads. One character for one, so positions stay.
QString ShownControls(const QString& text);

class MessageLines {
public:
    explicit MessageLines(QString message);

    const QString& Message() const noexcept { return message_; }

    // The width of the widest paragraph, measuring stopped once it exceeds
    // `limit` (then some value above `limit`).
    qreal NaturalWidth(const QFontMetricsF& metrics, qreal limit) const;

    // Breaks the message into lines no wider than `width` as `metrics`
    // measures them. A single character wider than that gets a line of its
    // own; blanks at the end of a line hang over it.
    void Wrap(const QFontMetricsF& metrics, qreal width);

    int Count() const noexcept { return static_cast<int>(starts_.size()); }

    // What line `line` draws: the shown text of its part of the message,
    // after whatever direction controls carry over from the lines before it.
    QString Drawn(int line) const;

    // The part of the message on line `line`, as [first, end) positions in
    // the message, without the line break that ends it.
    std::pair<qsizetype, qsizetype> Range(int line) const;

    // Between positions in Drawn(line) and positions in the message.
    qsizetype DrawnToMessage(int line, qsizetype drawn) const;
    qsizetype MessageToDrawn(int line, qsizetype position) const;

    // The width of a tab: it is measured as a whole tab stop wherever it
    // stands, and drawn with this distance between stops.
    static qreal TabStop(const QFontMetricsF& metrics);

private:
    qsizetype ToShown(qsizetype position) const;
    qsizetype ToMessage(qsizetype shown) const;
    bool InsideIsolate(qsizetype shown) const;
    QString Prefix(int line) const;

    QString message_;
    // The message as drawn: ShownControls, with U+2068 inserted at
    // isolateBegin_ and U+2069 at isolateEnd_ (both -1 without a quoted part).
    QString shown_;
    qsizetype isolateBegin_ = -1;
    qsizetype isolateEnd_ = -1;
    // Where each line starts and where its drawn part ends, in shown_.
    std::vector<qsizetype> starts_;
    std::vector<qsizetype> ends_;
    // The direction controls of the quoted part still open where a line
    // starts, for the lines that start inside the isolated run with any open.
    QHash<int, QString> carried_;
};

}  // namespace brennola
