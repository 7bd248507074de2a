/*
 * Checks that the path reported for the running program contains the test binary's name.
 */
#include "platform/executable_path.h"

#include <gtest/gtest.h>

TEST(ExecutablePath, NamesTheRunningTestProgram) {
    const std::string path = platform::ExecutablePath();
    EXPECT_NE(path.find("tolvin_tests"), std::string::npos) << path;
}
