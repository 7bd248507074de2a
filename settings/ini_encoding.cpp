#include "settings/ini_encoding.h"

#include <cstdint>

namespace settings {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

void AppendUtf8(std::string& out, std::uint32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

void AppendUnit(std::string& out, std::uint32_t unit, bool bigEndian) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

void AppendUtf16(std::string& out, std::uint32_t codePoint, bool bigEndian) {
    if (codePoint < 0x10000) {
        AppendUnit(out, codePoint, bigEndian);
    } else {
        codePoint -= 0x10000;
        AppendUnit(out, 0xD800 | (codePoint >> 10), bigEndian);
        AppendUnit(out, 0xDC00 | (codePoint & 0x3FF), bigEndian);
    }
}

bool IsContinuation(std::string_view text, std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// Reads one character of UTF-8 (surrogates allowed) at `at`; a byte that starts no such
// character stands for itself as U+0080..U+00FF.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead >= 0xC2 && lead <= 0xDF && IsContinuation(text, at + 1)) {
        const std::uint32_t cp = ((lead & 0x1Fu) << 6) | (byte(at + 1) & 0x3Fu);
        at += 2;
        return cp;
    }
    if (lead >= 0xE0 && lead <= 0xEF && IsContinuation(text, at + 1) &&
        IsContinuation(text, at + 2) && (lead != 0xE0 || byte(at + 1) >= 0xA0)) {
        const std::uint32_t cp =
            ((lead & 0x0Fu) << 12) | ((byte(at + 1) & 0x3Fu) << 6) | (byte(at + 2) & 0x3Fu);
        at += 3;
        return cp;
    }
    if (lead >= 0xF0 && lead <= 0xF4 && IsContinuation(text, at + 1) &&
        IsContinuation(text, at + 2) && IsContinuation(text, at + 3) &&
        (lead != 0xF0 || byte(at + 1) >= 0x90) && (lead != 0xF4 || byte(at + 1) <= 0x8F)) {
        const std::uint32_t cp = ((lead & 0x07u) << 18) | ((byte(at + 1) & 0x3Fu) << 12) |
                                 ((byte(at + 2) & 0x3Fu) << 6) | (byte(at + 3) & 0x3Fu);
        at += 4;
        return cp;
    }
    ++at;
    return lead;
}

std::string Utf16ToText(std::string_view units, bool bigEndian) {
    std::string text;
    text.reserve(units.size() / 2);
    const auto unitAt = [&](std::size_t i) -> std::uint32_t {
        const auto first = static_cast<unsigned char>(units[i]);
        const auto second = static_cast<unsigned char>(units[i + 1]);
        return bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
        const std::uint32_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < units.size()) {
            const std::uint32_t next = unitAt(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(text, unit);
    }
    return text;
}

} // namespace

IniFileText DecodeIniFile(std::string_view bytes) {
    IniFileText file;
    if (bytes.starts_with(kUtf8Mark)) {
        file.encoding = IniEncoding::Utf8Bom;
        file.text = bytes.substr(kUtf8Mark.size());
    } else if (bytes.starts_with(kUtf16LeMark) || bytes.starts_with(kUtf16BeMark)) {
        const bool bigEndian = bytes.starts_with(kUtf16BeMark);
        file.encoding = bigEndian ? IniEncoding::Utf16Be : IniEncoding::Utf16Le;
        std::string_view units = bytes.substr(2);
        if (units.size() % 2 != 0) {
            file.trailingByte.assign(1, units.back());
            units.remove_suffix(1);
        }
        file.text = Utf16ToText(units, bigEndian);
    } else {
        file.text = bytes;
    }
    return file;
}

std::string EncodeIniFile(const IniFileText& file) {
    switch (file.encoding) {
    case IniEncoding::Bytes:
        return file.text;
    case IniEncoding::Utf8Bom:
        return std::string(kUtf8Mark) + file.text;
    case IniEncoding::Utf16Le:
    case IniEncoding::Utf16Be:
        break;
    }
    const bool bigEndian = file.encoding == IniEncoding::Utf16Be;
    std::string bytes(bigEndian ? kUtf16BeMark : kUtf16LeMark);
    bytes.reserve(2 + file.text.size() * 2 + file.trailingByte.size());
    for (std::size_t at = 0; at < file.text.size();) {
        AppendUtf16(bytes, NextCodePoint(file.text, at), bigEndian);
    }
    return bytes + file.trailingByte;
}

} // namespace settings
