#include "platform/normalised_coordinates.h"
#include "platform/win32/input.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using platform::MouseInput;
using platform::Point;

namespace {

// Sweeps of absolute moves across the whole primary screen, checked with the pointer position
// the system reports: they tell whether the normalised values chosen for pixels land on them.
class NormalisedCoordinatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        width = input.ScreenWidth();
        height = input.ScreenHeight();
        ASSERT_GT(width, 1);
        ASSERT_GT(height, 1);
    }

    // Sends one absolute move with the normalised values and returns where the pointer went.
    // The position is read until it changes from `previous`, for at most a second, since the
    // move may reach the pointer a moment later.
    Point MoveAndRead(std::int32_t dx, std::int32_t dy, Point previous) {
        EXPECT_TRUE(input.SendMouseInput(
            MouseInput{dx, dy, 0, platform::kMouseMove | platform::kMouseAbsolute}));
        Point position{-1, -1};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        do {
            EXPECT_TRUE(input.CursorPos(position));
            if (position != previous) {
                break;
            }
            std::this_thread::yield();
        } while (std::chrono::steady_clock::now() < deadline);
        return position;
    }

    Point MoveToPixel(Point pixel, Point previous) {
        return MoveAndRead(platform::NormalisedFromPixel(pixel.x, width),
                           platform::NormalisedFromPixel(pixel.y, height), previous);
    }

    // The pixels of one row (all columns at `row`) or of one column (all rows at `column`).
    std::vector<Point> RowAndColumn(std::int32_t row, std::int32_t column) const {
        std::vector<Point> pixels;
        for (std::int32_t x = 0; x < width; ++x) {
            pixels.push_back(Point{x, row});
        }
        for (std::int32_t y = 0; y < height; ++y) {
            pixels.push_back(Point{column, y});
        }
        return pixels;
    }

    platform::win32::Win32Input input;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// "what (x, y) reached (x, y)", for the list of misses.
std::string Miss(const char* what, Point target, Point reached) {
    std::ostringstream text;
    text << what << " (" << target.x << ", " << target.y << ") reached (" << reached.x << ", "
         << reached.y << ")";
    return text.str();
}

// Every column on one row and every row on one column: the move lands on the pixel, and the move
// back lands on the starting pixel again.
TEST_F(NormalisedCoordinatesTest, EveryPixelOfARowAndAColumnIsReachedAndLeft) {
    const Point start{width / 3, height / 3};
    Point position = MoveToPixel(start, Point{-1, -1});
    ASSERT_EQ(position, start);
    std::vector<std::string> missed;
    for (const Point pixel : RowAndColumn(height / 2, width / 2)) {
        position = MoveToPixel(pixel, position);
        if (position != pixel) {
            missed.push_back(Miss("to", pixel, position));
        }
        position = MoveToPixel(start, position);
        if (position != start) {
            missed.push_back(Miss("back from", pixel, position));
        }
    }
    EXPECT_TRUE(missed.empty()) << missed.size() << " moves missed on a " << width << " x "
                                << height << " screen: " << testing::PrintToString(missed);
}

// The plain scaling, truncate(65535 / (extent - 1) * pixel), lands where the mapping of
// normalised values predicts, which misses some pixels of a large screen. This confirms the
// model that NormalisedFromPixel inverts.
TEST_F(NormalisedCoordinatesTest, ScaledValuesLandWhereTheMappingPredicts) {
    const Point start{width / 3, height / 3};
    Point position = MoveToPixel(start, Point{-1, -1});
    ASSERT_EQ(position, start);
    const auto scaled = [](std::int32_t pixel, std::int32_t extent) {
        return static_cast<std::int32_t>(65535.0 / (extent - 1) * pixel);
    };
    std::vector<std::string> unexpected;
    std::vector<std::string> missedPixels;
    for (const Point pixel : RowAndColumn(height / 2, width / 2)) {
        const std::int32_t dx = scaled(pixel.x, width);
        const std::int32_t dy = scaled(pixel.y, height);
        const Point predicted{platform::PixelFromNormalised(dx, width),
                              platform::PixelFromNormalised(dy, height)};
        // A move to the pixel the pointer is on already would show nothing: leave it first.
        if (predicted == position) {
            position = MoveToPixel(start == predicted ? Point{0, 0} : start, position);
        }
        position = MoveAndRead(dx, dy, position);
        if (position != predicted) {
            unexpected.push_back(Miss("scaled", pixel, position));
        }
        if (position != pixel) {
            missedPixels.push_back(Miss("scaled", pixel, position));
        }
    }
    EXPECT_TRUE(unexpected.empty()) << testing::PrintToString(unexpected);
    RecordProperty("ScaledMovesMissingTheirPixel", static_cast<int>(missedPixels.size()));
    std::printf("The plain scaling misses %d of the %d pixels of row %d and column %d on a %d x %d "
                "screen: %s\n",
                static_cast<int>(missedPixels.size()), width + height, height / 2, width / 2, width,
                height, testing::PrintToString(missedPixels).c_str());
}

} // namespace
