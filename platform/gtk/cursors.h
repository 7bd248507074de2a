#pragma once

#include "platform/cursors.h"

#include <set>

namespace platform::gtk {

// Hand cursors for GTK windows: each copy handed out is a handle of its own, which the window
// host shows as the theme's "pointer" cursor; the handles still alive are kept.
class GtkCursors : public Cursors {
public:
    CursorHandle LoadHandCursor() override {
        const CursorHandle cursor = nextHandle_++;
        alive_.insert(cursor);
        return cursor;
    }
    void DestroyCursor(CursorHandle cursor) override { alive_.erase(cursor); }

    // Whether `cursor` is a live hand cursor of ours.
    bool IsHandCursor(CursorHandle cursor) const { return alive_.count(cursor) != 0; }

private:
    CursorHandle nextHandle_ = 1;
    std::set<CursorHandle> alive_;
};

} // namespace platform::gtk
