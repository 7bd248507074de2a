/*
 * Checks two bitmaps for equality, sizes first and then pixel by pixel, and on a mismatch reports
 * the number of differing pixels and the position and colours of the first.
 */
#pragma once

#include "platform/bitmap.h"

#include <cstddef>
#include <gtest/gtest.h>

namespace contract {

// Compares a capture with the expected picture and describes the first difference.
inline ::testing::AssertionResult SamePixels(const platform::Bitmap& actual,
                                             const platform::Bitmap& expected) {
    // The sizes must agree first: the loop below indexes both pixel lists by the length of
    // `actual`.
    if (actual.width != expected.width || actual.height != expected.height ||
        actual.pixels.size() != expected.pixels.size()) {
        return ::testing::AssertionFailure()
               << "size " << actual.width << " x " << actual.height << ", expected "
               << expected.width << " x " << expected.height;
    }
    std::size_t differing = 0;
    std::size_t first = 0;
    // Runs from the last pixel down, so `first` ends on the lowest differing index.
    for (std::size_t i = actual.pixels.size(); i-- > 0;) {
        if (actual.pixels[i] != expected.pixels[i]) {
            ++differing;
            first = i;
        }
    }
    if (differing == 0) {
        return ::testing::AssertionSuccess();
    }
    // Rows follow each other, so at width 10 index 25 is (5, 2). std::hex comes after the
    // coordinates, which stay decimal.
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << first % actual.width << ", "
           << first / actual.width << "): " << std::hex << actual.pixels[first] << " instead of "
           << expected.pixels[first];
}

} // namespace contract
