#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "CQtGerman.h"
#include "TestEnvironment.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Qt speaks German in the tests as in the program.
    const zv::CQtGerman german;
    zv::test::InstallTestEnvironment();
    const int result = RUN_ALL_TESTS();
    return result != 0 || zv::test::ProcessStateLeaks() > 0 ? 1 : 0;
}
