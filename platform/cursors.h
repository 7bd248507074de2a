#pragma once

#include <cstdint>

namespace platform {

// Identifies a cursor picture; kDefaultCursor stands for the window's own (the arrow).
using CursorHandle = std::uintptr_t;
constexpr CursorHandle kDefaultCursor = 0;

// The cursors a window can show besides its default arrow.
class Cursors {
public:
    virtual ~Cursors() = default;

    // A private copy of the hand cursor, for the caller to destroy; kDefaultCursor when the
    // system has none to give.
    virtual CursorHandle LoadHandCursor() = 0;

    // Frees a cursor from LoadHandCursor; kDefaultCursor is ignored.
    virtual void DestroyCursor(CursorHandle cursor) = 0;
};

} // namespace platform
