#pragma once

#include "app/application.h"

#include <QTest>

// The main() of a test that runs on the program's application object, so
// that what reaches the user does so as in the program.
#define DIARIX_APPLICATION_TEST_MAIN(TestClass)                                                                        \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        TDiarixApplication application(argc, argv);                                                                    \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
