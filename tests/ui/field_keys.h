#pragma once

// Keys for a field, a letter each, so that a row of a test can say a whole
// run of them.

#include <QString>
#include <QWidget>
#include <QtTest>

namespace brennola {

// Presses the key a letter stands for: e End, h Home, l Left, r Right, w
// Ctrl+Left, f Ctrl+Right, L Shift+Left, R Shift+Right, W Ctrl+Shift+Left,
// a Ctrl+A, b Backspace, B Ctrl+Backspace, d Delete, D Ctrl+Delete, c
// Ctrl+C, x Ctrl+X, v Ctrl+V, z Ctrl+Z, y Ctrl+Shift+Z, k Ctrl+K, u Ctrl+U,
// H Ctrl+Shift+Home, E Ctrl+Shift+End; any other character is typed.
inline void PressKey(QWidget& field, QChar letter) {
    struct Binding {
        char16_t letter;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    static constexpr Binding kBindings[] = {
        {u'e', Qt::Key_End, Qt::NoModifier},
        {u'h', Qt::Key_Home, Qt::NoModifier},
        {u'l', Qt::Key_Left, Qt::NoModifier},
        {u'r', Qt::Key_Right, Qt::NoModifier},
        {u'w', Qt::Key_Left, Qt::ControlModifier},
        {u'f', Qt::Key_Right, Qt::ControlModifier},
        {u'L', Qt::Key_Left, Qt::ShiftModifier},
        {u'R', Qt::Key_Right, Qt::ShiftModifier},
        {u'W', Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier},
        {u'a', Qt::Key_A, Qt::ControlModifier},
        {u'b', Qt::Key_Backspace, Qt::NoModifier},
        {u'B', Qt::Key_Backspace, Qt::ControlModifier},
        {u'd', Qt::Key_Delete, Qt::NoModifier},
        {u'D', Qt::Key_Delete, Qt::ControlModifier},
        {u'c', Qt::Key_C, Qt::ControlModifier},
        {u'x', Qt::Key_X, Qt::ControlModifier},
        {u'v', Qt::Key_V, Qt::ControlModifier},
        {u'z', Qt::Key_Z, Qt::ControlModifier},
        {u'y', Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
        {u'k', Qt::Key_K, Qt::ControlModifier},
        {u'u', Qt::Key_U, Qt::ControlModifier},
        {u'H', Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier},
        {u'E', Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier},
    };
    for (const Binding& binding : kBindings) {
        if (letter == binding.letter) {
            QTest::keyClick(&field, binding.key, binding.modifiers);
            return;
        }
    }
    if (letter.unicode() < 0x80) {
        QTest::keyClicks(&field, QString(letter));
    } else {
        // A key of a layout for another script: only its text says which.
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
}

// Presses the keys of `letters` in turn.
inline void PressKeys(QWidget& field, const QString& letters) {
    for (const QChar letter : letters) {
        PressKey(field, letter);
    }
}

}  // namespace brennola
