/*
 * Copies a rectangle of the root window into a caller's bitmap and draws outlines on the screen.
 * CaptureScreenRect checks the size, cuts the rectangle to the screen, prepares the bitmap and has
 * one of two readers fill the visible part: ReadShared first while sharedMemoryUsable_ holds, then
 * ReadPlain if that fails. Both readers end in CopyImagePixels, so the result has one form
 * whichever way the pixels came. The shared segment outlives a capture and is replaced only when a
 * larger one is needed.
 */
#include "platform/x11/screen_capture.h"

#include "platform/x11/x11_native.h"
#include "platform/x11/x11_pixel_format.h"
#include "platform/x11/x11_window_tree.h"

#include <X11/extensions/XShm.h>
#include <algorithm>
#include <cstddef>
#include <limits>
#include <sys/ipc.h>
#include <sys/shm.h>

namespace platform::x11 {

namespace {

using Native = X11Connection::Native;

// Xlib's drawing requests take 16-bit coordinates and sizes.
short ToShort(std::int64_t value) {
    // Clamped because a plain cast would wrap: 40000 would become -25536 and land on the opposite
    // side of the screen, while here it becomes 32767.
    return static_cast<short>(std::clamp<std::int64_t>(value, std::numeric_limits<short>::min(),
                                                       std::numeric_limits<short>::max()));
}

unsigned short ToUnsignedShort(std::int64_t value) {
    return static_cast<unsigned short>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<unsigned short>::max()));
}

} // namespace

// A System V shared memory segment that the server writes captures into. It is marked for
// removal as soon as both sides are attached, so it goes away with the process, whatever the
// way the process ends.
struct X11ScreenCapture::SharedSegment {
    Display* display = nullptr;
    XShmSegmentInfo info{};
    std::size_t size = 0;
    bool attached = false;

    SharedSegment() {
        info.shmid = -1;
        info.shmaddr = nullptr;
    }
    ~SharedSegment() {
        // The server lets go first, and the sync makes sure it has handled that before this side
        // unmaps. The display must still be open here, so the connection has to outlive the
        // capture object.
        if (attached) {
            XShmDetach(display, &info);
            XSync(display, False);
        }
        if (info.shmaddr != nullptr) {
            shmdt(info.shmaddr);
        }
    }
    SharedSegment(const SharedSegment&) = delete;
    SharedSegment& operator=(const SharedSegment&) = delete;
};

// No segment is made yet. The flag can only go from true to false later, so a refusal is not tried
// again at every capture.
X11ScreenCapture::X11ScreenCapture(X11Connection& connection, CaptureMethod method)
    : connection_(connection),
      sharedMemoryUsable_(method == CaptureMethod::SharedMemory && connection.GetNative().hasShm) {}

// Defined here, where SharedSegment is complete; the unique_ptr could not delete it from the
// header, which only declares the type.
X11ScreenCapture::~X11ScreenCapture() = default;

// Before the first capture this says only that the method and the server allow sharing; a refusal
// shows once SegmentOfSize has tried.
bool X11ScreenCapture::UsesSharedMemory() const {
    return sharedMemoryUsable_;
}

X11ScreenCapture::SharedSegment* X11ScreenCapture::SegmentOfSize(std::size_t bytes) {
    // A larger segment serves smaller captures too: one of 8,294,400 bytes (1920 x 1080 at 4 bytes
    // a pixel) is kept for a later 800 x 600 picture of 1,920,000.
    if (shared_ != nullptr && shared_->size >= bytes) {
        return shared_.get();
    }
    // The old segment goes before the new one is made, so the two never take memory together.
    // Pointers returned earlier are invalid from here on, and after a failure below shared_ stays
    // null.
    shared_.reset();
    Native& x = connection_.GetNative();
    auto segment = std::make_unique<SharedSegment>();
    segment->display = x.display;
    segment->info.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (segment->info.shmid < 0) {
        sharedMemoryUsable_ = false;
        return nullptr;
    }
    void* address = shmat(segment->info.shmid, nullptr, 0);
    if (address == reinterpret_cast<void*>(-1)) {
        // Needed by hand on this path: the destructor only detaches, and a System V segment that
        // is not marked for removal outlives the process.
        shmctl(segment->info.shmid, IPC_RMID, nullptr);
        sharedMemoryUsable_ = false;
        return nullptr;
    }
    segment->info.shmaddr = static_cast<char*>(address);
    segment->info.readOnly = False;
    segment->size = bytes;
    {
        // A server on another machine (or in another IPC namespace) cannot attach: BadAccess.
        X11ErrorTrap trap(x.display);
        XShmAttach(x.display, &segment->info);
        // XShmAttach only queues a request, so a refusal is known only after the sync. The
        // destructor reads this flag to decide whether the server has anything to detach.
        segment->attached = !trap.SyncAndFailed();
    }
    // Runs after a refusal as well; then this process's mapping alone keeps the memory, until the
    // destructor unmaps it.
    shmctl(segment->info.shmid, IPC_RMID, nullptr);
    if (!segment->attached) {
        sharedMemoryUsable_ = false;
        return nullptr;
    }
    shared_ = std::move(segment);
    return shared_.get();
}

bool X11ScreenCapture::ReadShared(std::int32_t x, std::int32_t y, std::int32_t width,
                                  std::int32_t height, Bitmap& out, std::int32_t left,
                                  std::int32_t top) {
    Native& native = connection_.GetNative();
    const auto w = static_cast<unsigned int>(width);
    const auto h = static_cast<unsigned int>(height);
    // The image description first, to learn the bytes it takes; then the segment to hold them.
    XShmSegmentInfo sizing{};
    XImage* probe =
        XShmCreateImage(native.display, native.visual, static_cast<unsigned int>(native.depth),
                        ZPixmap, nullptr, &sizing, w, h);
    if (probe == nullptr) {
        return false;
    }
    // The row length comes from the image, not from width times depth, because rows may be padded
    // and a pixel of depth 24 usually takes 4 bytes.
    const std::size_t bytes =
        static_cast<std::size_t>(probe->bytes_per_line) * static_cast<std::size_t>(height);
    XDestroyImage(probe);
    // A null here has already cleared sharedMemoryUsable_. The other failures in this method leave
    // it set, so the next capture tries shared memory again.
    SharedSegment* segment = SegmentOfSize(bytes);
    if (segment == nullptr) {
        return false;
    }
    XImage* image =
        XShmCreateImage(native.display, native.visual, static_cast<unsigned int>(native.depth),
                        ZPixmap, segment->info.shmaddr, &segment->info, w, h);
    if (image == nullptr) {
        return false;
    }
    bool read = false;
    {
        X11ErrorTrap trap(native.display);
        // XShmGetImage waits for the server's reply, so an error has already reached the trap when
        // FirstError is asked. The bitmap is touched only after success, which leaves it ready for
        // ReadPlain otherwise.
        read = XShmGetImage(native.display, native.root, image, x, y, AllPlanes) != 0 &&
               trap.FirstError() == Success;
    }
    if (read) {
        CopyImagePixels(native, *image, out, left, top);
    }
    image->data = nullptr; // the segment's memory, not the image's
    XDestroyImage(image);
    return read;
}

bool X11ScreenCapture::ReadPlain(std::int32_t x, std::int32_t y, std::int32_t width,
                                 std::int32_t height, Bitmap& out, std::int32_t left,
                                 std::int32_t top) {
    Native& native = connection_.GetNative();
    XImage* image = nullptr;
    {
        X11ErrorTrap trap(native.display);
        image = XGetImage(native.display, native.root, x, y, static_cast<unsigned int>(width),
                          static_cast<unsigned int>(height), AllPlanes, ZPixmap);
    }
    if (image == nullptr) {
        return false;
    }
    CopyImagePixels(native, *image, out, left, top);
    // Frees the pixels along with the description, as XGetImage allocated both.
    XDestroyImage(image);
    return true;
}

bool X11ScreenCapture::CaptureScreenRect(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                         std::int32_t y2, Bitmap& out) {
    // Both corners belong to the rectangle: 10 to 19 is 10 pixels wide. The 64-bit sum holds even
    // for corners at opposite ends of the 32-bit range.
    const std::int64_t width = std::int64_t{x2} - x1 + 1;
    const std::int64_t height = std::int64_t{y2} - y1 + 1;
    // The sides are tested before the product, which keeps the multiplication from overflowing.
    // 8000 x 4000 passes with 32,000,000 pixels; 8000 x 5000 exceeds the total of 33,554,432
    // although each side is allowed.
    if (width <= 0 || height <= 0 || width > kMaxCaptureSide || height > kMaxCaptureSide ||
        width * height > kMaxCapturePixels) {
        out = Bitmap{};
        return false;
    }
    Native& x = connection_.GetNative();
    // Only the part that lies on the screen is read; the rest is black.
    const std::int64_t left = std::max<std::int64_t>(x1, 0);
    const std::int64_t top = std::max<std::int64_t>(y1, 0);
    // Right and bottom are exclusive from here on. With x1 = -5 and x2 = 14 on a wide screen, left
    // is 0 and right 15: 15 columns are read and stored from column 5 of a 20-column picture.
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t{x2} + 1, DisplayWidth(x.display, x.screen));
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t{y2} + 1, DisplayHeight(x.display, x.screen));

    // The picture is made in the caller's memory: a window copied every half second would
    // otherwise take a fresh block of megabytes from the system each time, and fault it in.
    out.width = static_cast<std::int32_t>(width);
    out.height = static_cast<std::int32_t>(height);
    out.bitsPerPixel = x.depth;
    const bool colours = HoldsColours(x);
    const auto count = static_cast<std::size_t>(width * height);
    const bool wholeOnScreen =
        left == x1 && top == y1 && right == std::int64_t{x2} + 1 && bottom == std::int64_t{y2} + 1;
    if (wholeOnScreen) {
        // Old pixels may remain after the resize, which is harmless only because the read
        // overwrites them all or the bitmap is reset.
        out.pixels.resize(count); // every pixel is read
    } else {
        out.pixels.assign(count, colours ? MakeColour(0, 0, 0)
                                         : static_cast<std::uint32_t>(BlackPixelValue(x)));
    }
    if (colours) {
        out.palette.clear();
    } else {
        out.palette = ScreenPalette(x);
    }
    // A rectangle wholly off the screen skips the read and still succeeds, with an all-black
    // picture.
    if (left < right && top < bottom) {
        const auto areaX = static_cast<std::int32_t>(left);
        const auto areaY = static_cast<std::int32_t>(top);
        const auto areaWidth = static_cast<std::int32_t>(right - left);
        const auto areaHeight = static_cast<std::int32_t>(bottom - top);
        const auto targetX = static_cast<std::int32_t>(left - x1);
        const auto targetY = static_cast<std::int32_t>(top - y1);
        const bool read = (sharedMemoryUsable_ && ReadShared(areaX, areaY, areaWidth, areaHeight,
                                                             out, targetX, targetY)) ||
                          ReadPlain(areaX, areaY, areaWidth, areaHeight, out, targetX, targetY);
        if (!read) {
            out = Bitmap{};
            return false;
        }
    }
    return true;
}

void X11ScreenCapture::DrawFrame(WindowHandle window, std::int32_t x1, std::int32_t y1,
                                 std::int32_t x2, std::int32_t y2, Colour colour) {
    Native& x = connection_.GetNative();
    Rect area;
    if (!IsXid(window) || !HandleRectOf(x, static_cast<Window>(window), area)) {
        return;
    }
    XGCValues values{};
    values.foreground = PixelValueOf(x, colour);
    values.subwindow_mode = IncludeInferiors; // over the windows above the root, like a screen DC
    values.line_width = 0;
    X11ErrorTrap trap(x.display);
    GC gc = XCreateGC(x.display, x.root, GCForeground | GCSubwindowMode | GCLineWidth, &values);
    if (gc == nullptr) {
        return;
    }
    // The clip keeps the outline inside the window even where the given corners reach beyond it.
    XRectangle clip{ToShort(area.left), ToShort(area.top), ToUnsignedShort(area.Width()),
                    ToUnsignedShort(area.Height())};
    XSetClipRectangles(x.display, gc, 0, 0, &clip, 1, Unsorted);
    const std::int64_t originX = area.left;
    const std::int64_t originY = area.top;
    // The corners are relative to the window: 0,0 to 9,9 in a window at 100,50 runs from 100,50 to
    // 109,59. The fifth point repeats the first to close the outline.
    XPoint corners[5] = {
        {ToShort(originX + x1), ToShort(originY + y1)},
        {ToShort(originX + x2), ToShort(originY + y1)},
        {ToShort(originX + x2), ToShort(originY + y2)},
        {ToShort(originX + x1), ToShort(originY + y2)},
        {ToShort(originX + x1), ToShort(originY + y1)},
    };
    XDrawLines(x.display, x.root, gc, corners, 5, CoordModeOrigin);
    XFreeGC(x.display, gc);
    // Pushes the queued drawing to the server and catches its errors while the trap is still in
    // place; the result is dropped because DrawFrame reports nothing.
    trap.SyncAndFailed();
}

} // namespace platform::x11
