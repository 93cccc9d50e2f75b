#include "message_lines.h"

#include <algorithm>

namespace brennola {

namespace {

constexpr char16_t kFirstStrongIsolate = 0x2068;
constexpr char16_t kPopDirectionalIsolate = 0x2069;
// The deepest nesting of direction controls that bidirectional layout
// honours; deeper ones are ignored there, and only counted here.
constexpr qsizetype kMaxDepth = 125;

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == QChar(0x2028) || c == QChar(0x2029);
}

// Blanks after which a line may end; no-break spaces are not among them.
bool IsBreakableBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) ||
           (c >= 0x2008 && c <= 0x200B) || c == 0x205F || c == 0x3000;
}

bool IsIsolateInitiator(QChar c) {
    return c.unicode() >= 0x2066 && c.unicode() <= kFirstStrongIsolate;
}

qsizetype CodePointLength(const QString& text, qsizetype i) {
    return text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
}

char32_t CodePointAt(const QString& text, qsizetype i) {
    return CodePointLength(text, i) == 2 ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                         : text[i].unicode();
}

bool IsMark(char32_t c) {
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
           category == QChar::Mark_Enclosing;
}

// The end of the character that starts at `i` as a reader sees it: with the
// marks that combine with it and whatever a zero-width joiner joins to it.
// A line is never broken inside one.
qsizetype ClusterEnd(const QString& text, qsizetype i) {
    const qsizetype size = text.size();
    qsizetype end = i + CodePointLength(text, i);
    while (end < size && !IsLineBreak(text[end])) {
        if (text[end] == QChar(0x200D)) {
            ++end;
            if (end < size && !IsLineBreak(text[end])) {
                end += CodePointLength(text, end);
            }
        } else if (IsMark(CodePointAt(text, end))) {
            end += CodePointLength(text, end);
        } else {
            break;
        }
    }
    return end;
}

// The advance of each character, measured once per character and font.
// Shaping only ever narrows a run against the sum of its advances (kerning,
// joined forms), so a line that fits by this measure fits when drawn.
class Advances {
public:
    explicit Advances(const QFontMetricsF& metrics)
        : metrics_(metrics), basic_(0x10000, -1.0f), tab_(MessageLines::TabStop(metrics)) {}

    qreal Of(const QString& text, qsizetype i, qsizetype length) {
        const char32_t c = length == 2 ? CodePointAt(text, i) : text[i].unicode();
        if (c == u'\t') {
            return tab_;
        }
        if (c < 0x10000) {
            float& advance = basic_[c];
            if (advance < 0) {
                advance = static_cast<float>(Measure(c, QStringView(text).sliced(i, 1)));
            }
            return advance;
        }
        const auto known = astral_.constFind(c);
        if (known != astral_.constEnd()) {
            return *known;
        }
        return *astral_.insert(c, Measure(c, QStringView(text).sliced(i, 2)));
    }

private:
    qreal Measure(char32_t c, QStringView character) const {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
            category == QChar::Other_Format) {
            return 0;
        }
        return metrics_.horizontalAdvance(character.toString());
    }

    QFontMetricsF metrics_;
    std::vector<float> basic_;
    QHash<char32_t, qreal> astral_;
    qreal tab_;
};

// The direction controls of the quoted part that are open at a point, as the
// bidirectional algorithm pairs them: an isolate closes everything opened
// after it, a pop of an embedding never crosses an isolate.
class OpenControls {
public:
    const QString& Text() const noexcept { return open_; }

    void Clear() {
        open_.clear();
        ignored_ = 0;
    }

    void Take(QChar c) {
        switch (c.unicode()) {
            case 0x202A:  // left-to-right embedding
            case 0x202B:  // right-to-left embedding
            case 0x202D:  // left-to-right override
            case 0x202E:  // right-to-left override
            case 0x2066:  // left-to-right isolate
            case 0x2067:  // right-to-left isolate
            case kFirstStrongIsolate:
                if (ignored_ == 0 && open_.size() < kMaxDepth) {
                    open_.append(c);
                } else {
                    ++ignored_;
                }
                break;
            case 0x202C:  // pop directional formatting
                if (ignored_ > 0) {
                    --ignored_;
                } else if (!open_.isEmpty() && !IsIsolateInitiator(open_.back())) {
                    open_.chop(1);
                }
                break;
            case kPopDirectionalIsolate:
                if (ignored_ > 0) {
                    --ignored_;
                } else {
                    const auto last =
                        std::find_if(open_.crbegin(), open_.crend(), IsIsolateInitiator);
                    if (last != open_.crend()) {
                        open_.truncate(open_.crend() - last - 1);
                    }
                }
                break;
            default:
                break;
        }
    }

private:
    QString open_;
    qsizetype ignored_ = 0;
};

}  // namespace

QString ShownControls(const QString& text) {
    const auto needsPicture = [](QChar c) {
        return (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') ||
               c.unicode() == 0x7F;
    };
    const auto first = std::find_if(text.cbegin(), text.cend(), needsPicture);
    if (first == text.cend()) {
        return text;
    }
    QString shown = text;
    for (auto it = shown.begin() + (first - text.cbegin()); it != shown.end(); ++it) {
        if (needsPicture(*it)) {
            // U+2400 to U+241F picture the C0 controls, U+2421 the delete.
            *it = it->unicode() == 0x7F ? QChar(0x2421) : QChar(0x2400 + it->unicode());
        }
    }
    return shown;
}

MessageLines::MessageLines(QString message) : message_(std::move(message)) {
    const QString controls = ShownControls(message_);
    const qsizetype open = message_.indexOf(u'\'');
    const qsizetype close = message_.lastIndexOf(u'\'');
    if (open < 0 || close <= open) {
        shown_ = controls;
        return;
    }
    const QStringView all(controls);
    shown_.reserve(controls.size() + 2);
    shown_.append(all.first(open + 1));
    isolateBegin_ = shown_.size();
    shown_.append(QChar(kFirstStrongIsolate));
    shown_.append(all.sliced(open + 1, close - open - 1));
    isolateEnd_ = shown_.size();
    shown_.append(QChar(kPopDirectionalIsolate));
    shown_.append(all.sliced(close));

    // A U+2069 of the field text without its own partner would end the
    // isolated run early, and what follows it would act on the fixed words.
    // It does nothing in the field either: here it becomes a word joiner,
    // which does not act on direction.
    qsizetype isolates = 0;
    for (qsizetype i = isolateBegin_ + 1; i < isolateEnd_; ++i) {
        const QChar c = shown_[i];
        if (IsLineBreak(c)) {
            isolates = 0;
        } else if (IsIsolateInitiator(c)) {
            ++isolates;
        } else if (c == QChar(kPopDirectionalIsolate)) {
            if (isolates == 0) {
                shown_[i] = QChar(0x2060);
            } else {
                --isolates;
            }
        }
    }
}

qreal MessageLines::TabStop(const QFontMetricsF& metrics) {
    return 8 * metrics.horizontalAdvance(u' ');
}

qreal MessageLines::NaturalWidth(const QFontMetricsF& metrics, qreal limit) const {
    Advances advances(metrics);
    qreal widest = 0;
    qreal x = 0;
    for (qsizetype i = 0; i < shown_.size();) {
        if (IsLineBreak(shown_[i])) {
            x = 0;
            ++i;
            continue;
        }
        const qsizetype length = CodePointLength(shown_, i);
        x += advances.Of(shown_, i, length);
        widest = std::max(widest, x);
        if (widest > limit) {
            break;
        }
        i += length;
    }
    return widest;
}

void MessageLines::Wrap(const QFontMetricsF& metrics, qreal width) {
    Advances advances(metrics);
    starts_.clear();
    ends_.clear();
    carried_.clear();

    const qsizetype size = shown_.size();
    OpenControls open;
    qsizetype lineStart = 0;
    qreal x = 0;
    // The last place after a blank on this line, with the width up to it and
    // the controls open there.
    qsizetype breakAt = -1;
    qreal xAtBreak = 0;
    QString openAtBreak;

    const auto startLine = [&](qsizetype at, const QString& carried) {
        if (!carried.isEmpty() && InsideIsolate(at)) {
            carried_.insert(Count(), carried);
        }
        starts_.push_back(at);
        lineStart = at;
        x = 0;
        breakAt = -1;
    };
    const auto endLine = [&](qsizetype at, const QString& carried) {
        ends_.push_back(at);
        startLine(at, carried);
    };
    const auto take = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k) {
            if (k == isolateEnd_) {
                open.Clear();
            } else if (k > isolateBegin_ && k < isolateEnd_) {
                open.Take(shown_[k]);
            }
        }
    };

    startLine(0, {});
    for (qsizetype i = 0; i < size;) {
        const QChar c = shown_[i];
        if (IsLineBreak(c)) {
            qsizetype next = i + 1;
            if (c == u'\r' && next < size && shown_[next] == u'\n') {
                ++next;
            }
            ends_.push_back(i);
            // A new paragraph: nothing of the old one's directions goes on.
            open.Clear();
            startLine(next, {});
            i = next;
            continue;
        }
        const qsizetype end = ClusterEnd(shown_, i);
        qreal w = 0;
        for (qsizetype k = i; k < end;) {
            const qsizetype length = CodePointLength(shown_, k);
            w += advances.Of(shown_, k, length);
            k += length;
        }
        const bool blank = IsBreakableBlank(c.unicode());
        if (x + w > width && i > lineStart) {
            if (blank) {
                // A blank that does not fit hangs over the end of its line.
                take(i, end);
                endLine(end, open.Text());
                i = end;
                continue;
            }
            if (breakAt > lineStart) {
                const qreal carriedWidth = x - xAtBreak;
                endLine(breakAt, openAtBreak);
                x = carriedWidth;
            }
            if (x + w > width && i > lineStart) {
                // A word longer than a line is broken where the line is full.
                endLine(i, open.Text());
            }
        }
        take(i, end);
        x += w;
        if (blank) {
            breakAt = end;
            xAtBreak = x;
            openAtBreak = open.Text();
        }
        i = end;
    }
    ends_.push_back(size);
}

bool MessageLines::InsideIsolate(qsizetype shown) const {
    return isolateBegin_ >= 0 && shown > isolateBegin_ && shown <= isolateEnd_;
}

QString MessageLines::Prefix(int line) const {
    if (!InsideIsolate(starts_[static_cast<std::size_t>(line)])) {
        return {};
    }
    // The line is laid out on its own: it opens the isolated run again, so
    // that the closing U+2069 on it has its partner.
    return QChar(kFirstStrongIsolate) + carried_.value(line);
}

QString MessageLines::Drawn(int line) const {
    const auto index = static_cast<std::size_t>(line);
    QString drawn = Prefix(line);
    drawn.append(QStringView(shown_).sliced(starts_[index], ends_[index] - starts_[index]));
    return drawn;
}

std::pair<qsizetype, qsizetype> MessageLines::Range(int line) const {
    const auto index = static_cast<std::size_t>(line);
    return {ToMessage(starts_[index]), ToMessage(ends_[index])};
}

qsizetype MessageLines::DrawnToMessage(int line, qsizetype drawn) const {
    const auto index = static_cast<std::size_t>(line);
    const qsizetype prefix = Prefix(line).size();
    const qsizetype shown = drawn < prefix ? starts_[index] : starts_[index] + (drawn - prefix);
    return ToMessage(std::min(shown, ends_[index]));
}

qsizetype MessageLines::MessageToDrawn(int line, qsizetype position) const {
    const auto index = static_cast<std::size_t>(line);
    const qsizetype shown = std::clamp(ToShown(position), starts_[index], ends_[index]);
    return shown - starts_[index] + Prefix(line).size();
}

qsizetype MessageLines::ToShown(qsizetype position) const {
    if (isolateBegin_ < 0 || position < isolateBegin_) {
        return position;
    }
    // isolateEnd_ - 1 is the closing apostrophe's place in the message.
    return position < isolateEnd_ - 1 ? position + 1 : position + 2;
}

qsizetype MessageLines::ToMessage(qsizetype shown) const {
    if (isolateBegin_ < 0 || shown <= isolateBegin_) {
        return shown;
    }
    return shown <= isolateEnd_ ? shown - 1 : shown - 2;
}

}  // namespace brennola
