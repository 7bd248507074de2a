#pragma once

#include "platform/cursors.h"

#include <set>

namespace platform::sim {

// Cursors of the simulated desktop: every hand cursor handed out is a new handle, unless the
// desktop is told to have none. Keeps count of the copies still alive.
class SimCursors : public Cursors {
public:
    explicit SimCursors(bool hasHandCursor = true) : hasHandCursor_(hasHandCursor) {}

    CursorHandle LoadHandCursor() override {
        if (!hasHandCursor_) {
            return kDefaultCursor;
        }
        const CursorHandle cursor = nextHandle_++;
        alive_.insert(cursor);
        return cursor;
    }

    void DestroyCursor(CursorHandle cursor) override { alive_.erase(cursor); }

    bool IsAlive(CursorHandle cursor) const { return alive_.count(cursor) != 0; }
    std::size_t AliveCount() const { return alive_.size(); }

private:
    bool hasHandCursor_;
    CursorHandle nextHandle_ = 0x1000;
    std::set<CursorHandle> alive_;
};

} // namespace platform::sim
