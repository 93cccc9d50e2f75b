#pragma once

// The main of a Qt Test program that needs the application object: the
// application as the program makes it (its title, the floating-point
// environment), then every slot of the test object. For test programs that
// link the application library.

#include <QtTest>

#include "app/application.h"
#include "app/float_unit.h"

namespace brennola::test_support {

template <typename Test>
int RunInApplication(int argc, char** argv) {
    TApplication application(argc, argv);
    application.SetTitle("Brennola");
    ResetFloatUnit();
    Test test;
    return QTest::qExec(&test, argc, argv);
}

}  // namespace brennola::test_support
