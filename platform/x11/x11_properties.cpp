#include "platform/x11/x11_native.h"

namespace platform::x11 {

namespace {

// Properties longer than this are not ours to read: a window list of a million windows, a title
// of 4 MB.
constexpr long kMaxPropertyLongs = 1 << 20;

// XGetWindowProperty for the whole property, or false when the window is gone, the property is
// missing, or it is not of `type` (unless AnyPropertyType) and `format`.
bool ReadProperty(X11Connection::Native& x, Window window, Atom property, Atom type, int format,
                  unsigned char*& data, unsigned long& items) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long bytesAfter = 0;
    data = nullptr;
    items = 0;
    const int status =
        XGetWindowProperty(x.display, window, property, 0, kMaxPropertyLongs, False, type,
                           &actualType, &actualFormat, &items, &bytesAfter, &data);
    if (status != Success) {
        data = nullptr;
        return false;
    }
    const bool matches = actualType != None && actualFormat == format &&
                         (type == AnyPropertyType || actualType == type);
    if (!matches) {
        if (data != nullptr) {
            XFree(data);
            data = nullptr;
        }
        items = 0;
        return false;
    }
    return true;
}

} // namespace

bool ReadLongProperty(X11Connection::Native& x, Window window, Atom property, Atom type,
                      std::vector<unsigned long>& out) {
    out.clear();
    unsigned char* data = nullptr;
    unsigned long items = 0;
    if (!ReadProperty(x, window, property, type, 32, data, items)) {
        return false;
    }
    // Xlib hands 32-bit items over as longs, whatever the size of long.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    out.assign(values, values + items);
    if (data != nullptr) {
        XFree(data);
    }
    return true;
}

bool ReadByteProperty(X11Connection::Native& x, Window window, Atom property, Atom type,
                      std::string& out) {
    out.clear();
    unsigned char* data = nullptr;
    unsigned long items = 0;
    if (!ReadProperty(x, window, property, type, 8, data, items)) {
        return false;
    }
    if (data != nullptr) {
        out.assign(reinterpret_cast<const char*>(data), items);
        XFree(data);
    }
    return true;
}

} // namespace platform::x11
