#include "drop_down_combo_box.h"

#include <QLineEdit>
#include <limits>

namespace brennola {

namespace {

// QLineEdit has no "unlimited"; its largest limit is as good as none.
constexpr int kNoLimit = std::numeric_limits<int>::max();

}  // namespace

DropDownComboBox::DropDownComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->setMaxLength(kNoLimit);
    // QComboBox selects the first item added to an empty list unless a
    // placeholder is set. For an editable box the placeholder is never drawn
    // (its field shows the text), so a blank one only keeps the stored text
    // in the field with no item selected.
    setPlaceholderText(QStringLiteral(" "));
}

int DropDownComboBox::maxLength() const {
    const int length = lineEdit()->maxLength();
    return length == kNoLimit ? 0 : length;
}

void DropDownComboBox::setMaxLength(int length) {
    lineEdit()->setMaxLength(length > 0 ? length : kNoLimit);
}

}  // namespace brennola
