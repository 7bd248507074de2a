#include "recog/run_length_code.h"

#include <algorithm>
#include <cstdlib>

namespace recog {

namespace {

// Reads a code run by run, keeping track of whether the next value stands in a background or
// an ink place.
class RunCursor {
public:
    explicit RunCursor(std::span<const std::int32_t> code) : code_(code) {}

    bool AtCodeEnd() const { return position_ >= code_.size() || code_[position_] < 0; }

    // The next run of the current row. False at the row's end, having moved past its
    // terminator, and at the code's end.
    bool NextRun(std::int64_t& length, bool& ink) {
        if (AtCodeEnd()) {
            return false;
        }
        const std::int32_t value = code_[position_++];
        if (inkPlace_ && value == 0) {
            inkPlace_ = false; // the next row begins with a background run
            return false;
        }
        length = value;
        ink = inkPlace_;
        if (ink) {
            inkRead_ += value;
        }
        inkPlace_ = !inkPlace_;
        return true;
    }

    // The sum of the ink runs read so far, skipped ones included.
    std::int64_t InkRead() const { return inkRead_; }

    // Moves past the rest of the current row.
    void SkipRow() {
        std::int64_t length = 0;
        bool ink = false;
        while (NextRun(length, ink)) {
        }
    }

private:
    std::span<const std::int32_t> code_;
    std::size_t position_ = 0;
    bool inkPlace_ = false;
    std::int64_t inkRead_ = 0;
};

// Loads the next non-empty run of the row when the current one is used up. False at the row's
// end.
bool Refill(RunCursor& cursor, std::int64_t& remaining, bool& ink) {
    while (remaining == 0) {
        if (!cursor.NextRun(remaining, ink)) {
            return false;
        }
    }
    return true;
}

bool IsColour(const std::uint8_t* pixel, platform::Colour colour) {
    return pixel[0] == platform::BlueOf(colour) && pixel[1] == platform::GreenOf(colour) &&
           pixel[2] == platform::RedOf(colour);
}

} // namespace

std::vector<std::int32_t> EncodeGlyph(const screen::CxImage& box, platform::Colour background) {
    std::vector<std::int32_t> code;
    if (!box.IsValid() || box.BitsPerPixel() != 24) {
        return code;
    }
    for (std::uint32_t y = 0; y < box.Height(); ++y) {
        const std::uint8_t* pixel = box.Row(y);
        bool inInk = false;
        std::int32_t length = 0;
        for (std::uint32_t x = 0; x < box.Width(); ++x, pixel += 3) {
            const bool isInk = !IsColour(pixel, background);
            if (isInk != inInk) {
                code.push_back(length);
                inInk = isInk;
                length = 0;
            }
            ++length;
        }
        code.push_back(length);
        if (inInk) {
            code.push_back(0); // an empty background run keeps the terminator in an ink place
        }
        code.push_back(0);
    }
    code.push_back(kGlyphCodeEnd);
    return code;
}

std::vector<std::uint64_t> CodeRowBits(std::span<const std::int32_t> code) {
    std::vector<std::uint64_t> rows;
    RunCursor cursor(code);
    while (!cursor.AtCodeEnd()) {
        std::uint64_t bits = 0;
        std::int64_t column = 0;
        std::int64_t length = 0;
        bool ink = false;
        while (cursor.NextRun(length, ink)) {
            if (ink && column < 64) {
                const std::int64_t end = std::min<std::int64_t>(column + length, 64);
                const std::uint64_t upTo =
                    end == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << end) - 1;
                bits |= upTo & ~((std::uint64_t{1} << column) - 1);
            }
            column += length;
        }
        rows.push_back(bits);
    }
    return rows;
}

std::int64_t CodeInk(std::span<const std::int32_t> code) {
    RunCursor cursor(code);
    std::int64_t total = 0;
    while (!cursor.AtCodeEnd()) {
        std::int64_t length = 0;
        bool ink = false;
        while (cursor.NextRun(length, ink)) {
            if (ink) {
                total += length;
            }
        }
    }
    return total;
}

std::int64_t CodeOverlap(std::span<const std::int32_t> a, std::span<const std::int32_t> b) {
    return CodeOverlap(a, b, 0, 0, 0);
}

std::int64_t CodeOverlap(std::span<const std::int32_t> a, std::span<const std::int32_t> b,
                         std::int64_t inkA, std::int64_t inkB, std::int32_t targetScore) {
    RunCursor cursorA(a);
    RunCursor cursorB(b);
    std::int64_t overlap = 0;
    while (!cursorA.AtCodeEnd() && !cursorB.AtCodeEnd()) {
        // What is left of the smaller ink bounds what the overlap can still gain.
        if (targetScore > 0) {
            const std::int64_t reachable =
                overlap + std::min(inkA - cursorA.InkRead(), inkB - cursorB.InkRead());
            if (MatchScore(reachable, inkA, inkB) < targetScore) {
                return overlap;
            }
        }
        std::int64_t remainingA = 0;
        std::int64_t remainingB = 0;
        bool inkRunA = false;
        bool inkRunB = false;
        for (;;) {
            const bool moreA = Refill(cursorA, remainingA, inkRunA);
            const bool moreB = Refill(cursorB, remainingB, inkRunB);
            if (!moreA || !moreB) {
                // One row has ended: the rest of the other overlaps nothing.
                if (moreA) {
                    cursorA.SkipRow();
                }
                if (moreB) {
                    cursorB.SkipRow();
                }
                break;
            }
            const std::int64_t step = std::min(remainingA, remainingB);
            if (inkRunA && inkRunB) {
                overlap += step;
            }
            remainingA -= step;
            remainingB -= step;
        }
    }
    return overlap;
}

std::int32_t MatchScore(std::int64_t overlap, std::int64_t glyphInk, std::int64_t templateInk) {
    std::int64_t larger = std::max(glyphInk, templateInk);
    if (larger == 0) {
        overlap = 0;
        larger = 1;
    }
    return static_cast<std::int32_t>(static_cast<double>(overlap) / static_cast<double>(larger) *
                                     100.0);
}

std::int32_t CodeScore(std::span<const std::int32_t> glyph, std::span<const std::int32_t> templ) {
    return MatchScore(CodeOverlap(glyph, templ), CodeInk(glyph), CodeInk(templ));
}

std::int32_t CharacterCode(char character) {
    if (character == '0') {
        return -9999;
    }
    if (character >= '1' && character <= '9') {
        return -(character - '0');
    }
    return -static_cast<std::int32_t>(static_cast<unsigned char>(character));
}

char CharacterOfCode(std::int32_t code) {
    if (code == -9999) {
        return '0';
    }
    if (code >= -9 && code <= -1) {
        return static_cast<char>('0' - code);
    }
    const std::int64_t magnitude = std::llabs(static_cast<long long>(code));
    return static_cast<char>(static_cast<unsigned char>(magnitude & 0xFF));
}

} // namespace recog
