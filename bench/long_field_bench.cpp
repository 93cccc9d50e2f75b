// One key into a field and the paint that shows it, at 5, 100,000 and
// 10,000,000 characters: typing, moving, selecting and deleting. The field is
// the petrol field's size, focused, on the offscreen platform; each iteration
// times a key press and release as QTest delivers them and a repaint forced
// at once, and puts the field back where it was outside the timing. It uses
// the field only through QLineEdit, so that one source measures any build.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <QtTest>
#include <chrono>
#include <memory>

#include "ui/single_line_edit.h"

namespace {

// Digits and commas, as a pasted number would hold, with a blank now and
// then so that a line has words.
QString Digits(qsizetype length) {
    const QString unit = QStringLiteral("1234567,89 ");
    QString text;
    text.reserve(length);
    while (text.size() < length) {
        text += unit;
    }
    text.truncate(length);
    return text;
}

struct Field {
    explicit Field(qsizetype length) {
        window.resize(120, 40);
        edit = new brennola::SingleLineEdit(&window);
        edit->setGeometry(8, 8, 57, 21);
        edit->setText(Digits(length));
        window.show();
        window.activateWindow();
        edit->setFocus();
        QCoreApplication::processEvents();
        edit->end(false);
        edit->repaint();
    }

    QWidget window;
    QLineEdit* edit = nullptr;
};

// Times `key` with `modifiers` and a repaint; `restore` puts the field back,
// untimed, when it returns true for the field as the key left it.
template <typename Restore>
void KeyAndPaint(benchmark::State& state, Qt::Key key, Qt::KeyboardModifiers modifiers,
                 Restore restore) {
    Field field(state.range(0));
    QLineEdit& edit = *field.edit;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(&edit, key, modifiers);
        edit.repaint();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        restore(edit);
    }
}

void BM_Type(benchmark::State& state) {
    KeyAndPaint(state, Qt::Key_5, Qt::NoModifier, [](QLineEdit& edit) {
        QTest::keyClick(&edit, Qt::Key_Backspace);
        edit.repaint();
    });
}

void BM_Move(benchmark::State& state) {
    KeyAndPaint(state, Qt::Key_Left, Qt::NoModifier, [](QLineEdit& edit) {
        if (edit.cursorPosition() == 0) {
            edit.end(false);
            edit.repaint();
        }
    });
}

void BM_Select(benchmark::State& state) {
    KeyAndPaint(state, Qt::Key_Left, Qt::ShiftModifier, [](QLineEdit& edit) {
        if (edit.cursorPosition() == 0) {
            edit.end(false);
            edit.repaint();
        }
    });
}

void BM_Delete(benchmark::State& state) {
    KeyAndPaint(state, Qt::Key_Backspace, Qt::NoModifier, [](QLineEdit& edit) {
        QTest::keyClick(&edit, Qt::Key_5);
        edit.repaint();
    });
}

void Lengths(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(5)
        ->Arg(100'000)
        ->Arg(10'000'000)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Type)->Apply(Lengths);
BENCHMARK(BM_Move)->Apply(Lengths);
BENCHMARK(BM_Select)->Apply(Lengths);
BENCHMARK(BM_Delete)->Apply(Lengths);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
