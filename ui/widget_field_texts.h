#pragma once

// The two window operations of the calculations over real controls, found
// by name under a root widget. Texts cross as UTF-8.

#include <QWidget>
#include <string>
#include <string_view>

#include "calc/mixture.h"

namespace brennola {

class WidgetFieldTexts : public FieldTexts {
public:
    explicit WidgetFieldTexts(QWidget& root) : root_(root) {}

    // The text of the edit box or combo box field named `control`, exactly
    // as shown, untrimmed. Raises std::invalid_argument when there is no
    // such control (a name the calculations use that the form lacks).
    std::string Text(std::string_view control) const override;

    // Replaces the whole text of the control named `control`: a result
    // panel's caption or an edit box's content. Raises std::invalid_argument
    // as Text does.
    void SetText(std::string_view control, std::string_view text) override;

private:
    QWidget& Find(std::string_view control) const;

    QWidget& root_;
};

}  // namespace brennola
