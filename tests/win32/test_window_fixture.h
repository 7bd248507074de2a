#pragma once

#include "platform/win32/input.h"
#include "platform/win32/screen_capture.h"
#include "platform/win32/window_system.h"
#include "tests/win32/test_window_process.h"

#include <gtest/gtest.h>

namespace win32test {

// A test with the test window running in front, and the platform services under test.
class TestWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(process.Start()) << process.Error();
        ASSERT_TRUE(process.BringToFront());
    }

    TestWindowProcess process;
    platform::win32::Win32WindowSystem windows;
    platform::win32::Win32ScreenCapture capture;
    platform::win32::Win32Input input;
};

} // namespace win32test
