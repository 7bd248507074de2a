/*
 * Converts between UTF-8 and UTF-16 and reads or writes window texts through those conversions.
 * Each conversion calls the system twice, first to measure and then to fill a string of exactly
 * that size.
 */
#include "ui/win32/native_text.h"

#include <climits>

namespace ui::win32 {

std::wstring WideFromUtf8(std::string_view text) {
    // The system takes lengths as int and treats a length of 0 as an error, so both cases end
    // here.
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int wideLength =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    // Invalid UTF-8 already fails while measuring, because of MB_ERR_INVALID_CHARS.
    if (wideLength <= 0) {
        return {};
    }
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(),
                        wideLength);
    return wide;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty() || text.size() > static_cast<std::size_t>(INT_MAX)) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int narrowLength =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (narrowLength <= 0) {
        return {};
    }
    std::string narrow(static_cast<std::size_t>(narrowLength), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, narrow.data(), narrowLength, nullptr,
                        nullptr);
    return narrow;
}

std::string WindowTextUtf8(HWND window) {
    const int length = GetWindowTextLengthW(window);
    if (length <= 0) {
        return {};
    }
    // One extra place holds the terminator. The reported length may exceed the real one, so the
    // string is cut to the count copied.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(window, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Utf8FromWide(text);
}

bool SetWindowTextUtf8(HWND window, std::string_view text) {
    if (WindowTextUtf8(window) == text) {
        return true;
    }
    return SetWindowTextW(window, WideFromUtf8(text).c_str()) != FALSE;
}

} // namespace ui::win32
