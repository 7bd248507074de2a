#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace gtktest {

// A picture of part of the screen: width x height pixels of 0x00BBGGRR, rows top-down.
struct ScreenPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
    ScreenPicture Crop(int left, int top, int cropWidth, int cropHeight) const;
};

// The screen of an X display as a person at it sees and uses it: windows found by their titles,
// pictures of screen areas, and the real pointer moved and clicked with XTest. Window ids are
// X window ids; 0 stands for none.
class DesktopProbe {
public:
    // Null-like (Ok() false) when the display cannot be opened.
    explicit DesktopProbe(const std::string& display);
    ~DesktopProbe();
    DesktopProbe(const DesktopProbe&) = delete;
    DesktopProbe& operator=(const DesktopProbe&) = delete;

    bool Ok() const { return display_ != nullptr; }

    // The first window, anywhere in the tree, whose name is exactly `title`; 0 when none is.
    unsigned long FindWindowNamed(const std::string& title);
    // Whether the window is mapped and all its ancestors are.
    bool IsShown(unsigned long window);
    // The window's top-left corner on the screen and its size; false when it is gone.
    bool Geometry(unsigned long window, int& x, int& y, int& width, int& height);
    // Whether a notification area (the system-tray selection's owner) runs.
    bool NotificationAreaRuns();

    // Whether the window manager keeps the window above the others (_NET_WM_STATE_ABOVE).
    bool KeptAbove(unsigned long window);
    // The window that the window manager names as the active one; 0 when none.
    unsigned long ActiveWindow();
    // A menu shown now (an override-redirect window of the pop-up or drop-down menu type); 0
    // when none.
    unsigned long ShownPopupMenu();

    bool Capture(int x, int y, int width, int height, ScreenPicture& out);

    // The pointer's cursor now: its name where it is a named one, as a cursor theme's are (empty
    // otherwise), and its picture; false when the display cannot tell.
    bool PointerCursor(std::string& name, ScreenPicture& picture);

    // Presses and releases the key of each character of `text` as a person types it; false,
    // typing nothing, when one of them is not on a key of its own (only lower-case letters,
    // digits, spaces and the like are).
    bool Type(const std::string& text);

    void MovePointer(int x, int y);
    // Moves the pointer to (x, y) in a few steps, as a hand does: the window under it sees it
    // move over it, not only arrive, as a link does before it shows the hand.
    void GlidePointer(int x, int y);
    void PressPrimary();
    // Whether the primary button is down now.
    bool PrimaryDown();
    void ReleasePrimary();
    void Click(int x, int y);
    // Presses and releases `button` where the pointer is, at a hand's pace: a menu that pops up
    // on the press takes a release in the same instant for the end of a press-drag-release
    // choice, and closes again.
    void ClickAtHandsPace(unsigned int button = 1);
    void DoubleClick(int x, int y);
    void RightClick(int x, int y);

    // Asks the window manager to minimise the window, as its minimise button does.
    void Minimise(unsigned long window);
    // Asks the window manager to show the window in front, as a click on its task button does.
    void Activate(unsigned long window);
    // Asks the window to close, as the window manager's close button does.
    void RequestClose(unsigned long window);

private:
    // A client message of `type` about `window`, with `first` and the time as its data, sent to
    // `to` for the events in `eventMask`.
    void SendMessage(unsigned long window, const char* type, long first, unsigned long to,
                     long eventMask);
    // The atoms the window property `property` lists; empty when it has none.
    std::vector<unsigned long> AtomList(unsigned long window, const char* property);
    unsigned long Search(unsigned long under, const std::string& title, int depth);

    ::_XDisplay* display_ = nullptr;
};

} // namespace gtktest
