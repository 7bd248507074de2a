#pragma once

#include "platform/types.h"

#include <cstdint>

namespace recog {

// The two digit sets of the template table.
constexpr std::int32_t kSmallDigitSet = 2001;
constexpr std::int32_t kLargeDigitSet = 2004;

// The fixed parameters with which one kind of number is read.
struct ReadingProfile {
    std::int32_t glyphSet = kLargeDigitSet;
    platform::Colour ink = 0;
    platform::Colour background = 0;
    std::int32_t tolerance = 0;
    std::int32_t gap = 1;
    bool trim = true;
    bool learning = false;
};

// The number in a card cell: mid-grey digits on black.
constexpr ReadingProfile kCardNumberProfile{kLargeDigitSet,
                                            platform::MakeColour(0x4E, 0x4E, 0x4E),
                                            platform::MakeColour(0, 0, 0),
                                            5,
                                            1,
                                            true,
                                            false};
// The number in a reel slot: near-white digits on black.
constexpr ReadingProfile kReelNumberProfile{kLargeDigitSet,
                                            platform::MakeColour(0xFE, 0xFE, 0xFE),
                                            platform::MakeColour(0, 0, 0),
                                            5,
                                            1,
                                            true,
                                            false};
// The tokens won on the end-of-game screen.
constexpr ReadingProfile kTokensWonProfile{kSmallDigitSet,
                                           platform::MakeColour(0xFF, 0xFF, 0xFF),
                                           platform::MakeColour(0, 0, 0),
                                           25,
                                           1,
                                           true,
                                           false};
// The score on the end-of-game screen.
constexpr ReadingProfile kScoreProfile{kSmallDigitSet,
                                       platform::MakeColour(0xFF, 0xFF, 0xFF),
                                       platform::MakeColour(0, 0, 0),
                                       25,
                                       1,
                                       true,
                                       false};

} // namespace recog
