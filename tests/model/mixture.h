#pragma once

// The three commands of the main window over a map of control texts, with
// every step one explicit rounding of the model.

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace brennola::model {

// The controls: texts by name (a missing one reads as empty) and every write
// in the order it happened.
struct Window {
    std::map<std::string, std::string> texts;
    std::vector<std::pair<std::string, std::string>> writes;

    std::string Read(const std::string& control) const;
    void Write(const std::string& control, const std::string& text);
};

// The oil amount into POelmenge; raises the fault of the failing step.
void BtnMixRechnenClick(Window& window, char mark);
// The oil amount, then the price of a litre of mixture into PEuroproliter.
void BtnKostenClick(Window& window, char mark);
// Empties EdtBenzin, POelmenge and PEuroproliter.
void Neu1Click(Window& window);

}  // namespace brennola::model
