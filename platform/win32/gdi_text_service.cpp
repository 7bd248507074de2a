#include "platform/win32/gdi_text_service.h"

#include "platform/win32/gdi_objects.h"

#include <cstring>
#include <string>
#include <windows.h>

namespace platform {

namespace {

using win32::GdiObject;
using win32::MemoryDc;
using win32::Selection;

// Null for a font outside the drawable sizes.
HFONT CreateGdiFont(const Font& font) {
    if (!TextService::IsDrawableFont(font)) {
        return nullptr;
    }
    // A face name longer than the font mapper takes is cut to LF_FACESIZE - 1 characters.
    const std::string face = font.face.substr(0, LF_FACESIZE - 1);
    return CreateFontA(-static_cast<int>(CharacterHeightPixels(font.points)), 0, 0, 0,
                       font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, PROOF_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

std::wstring Widen(std::string_view text) {
    if (text.empty() || text.size() > INT32_MAX) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength > 0 ? wideLength : 0), L'\0');
    if (wideLength > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), length, wide.data(), wideLength);
    }
    return wide;
}

UINT DrawTextFormat(TextAlignment alignment) {
    UINT format = DT_SINGLELINE | DT_NOPREFIX;
    format |= alignment.horizontal == HorizontalAlignment::Centre ? DT_CENTER : DT_LEFT;
    format |= alignment.vertical == VerticalAlignment::Centre ? DT_VCENTER : DT_TOP;
    return format;
}

} // namespace

bool GdiTextService::RenderText(const Font& font, std::string_view text, std::int32_t width,
                                std::int32_t height, TextAlignment alignment, TextCoverage& out) {
    out = {};
    if (!IsDrawableSize(width, height)) {
        return false;
    }
    MemoryDc dc(nullptr);
    GdiObject<HFONT> gdiFont(CreateGdiFont(font));
    if (!dc || !gdiFont) {
        return false;
    }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    GdiObject<HBITMAP> dib(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib || bits == nullptr) {
        return false;
    }
    const std::size_t pixelCount =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::memset(bits, 0, pixelCount * 4);
    {
        Selection bitmapSelection(dc.Get(), dib.Get());
        Selection fontSelection(dc.Get(), gdiFont.Get());
        if (!bitmapSelection || !fontSelection) {
            return false;
        }
        SetBkMode(dc.Get(), TRANSPARENT);
        SetTextColor(dc.Get(), RGB(255, 255, 255));
        RECT rect{0, 0, width, height};
        std::wstring wide = Widen(text);
        DrawTextW(dc.Get(), wide.data(), static_cast<int>(wide.size()), &rect,
                  DrawTextFormat(alignment));
        GdiFlush();
    }
    out.width = width;
    out.height = height;
    out.values.resize(pixelCount);
    const auto* pixels = static_cast<const std::uint8_t*>(bits);
    for (std::size_t i = 0; i < pixelCount; ++i) {
        // White on black: a grey pixel's brightness is its ink. Sub-pixel smoothing tints the
        // channels apart, so they are averaged.
        const unsigned sum = pixels[4 * i] + pixels[4 * i + 1] + pixels[4 * i + 2];
        out.values[i] = static_cast<std::uint8_t>((sum + 1) / 3);
    }
    return true;
}

TextExtent GdiTextService::MeasureText(const Font& font, std::string_view text) {
    MemoryDc dc(nullptr);
    GdiObject<HFONT> gdiFont(CreateGdiFont(font));
    if (!dc || !gdiFont) {
        return {};
    }
    Selection fontSelection(dc.Get(), gdiFont.Get());
    TEXTMETRICW metrics{};
    if (!fontSelection || !GetTextMetricsW(dc.Get(), &metrics)) {
        return {};
    }
    const std::wstring wide = Widen(text);
    SIZE size{};
    if (!wide.empty() &&
        !GetTextExtentPoint32W(dc.Get(), wide.data(), static_cast<int>(wide.size()), &size)) {
        return {};
    }
    return {size.cx, metrics.tmHeight};
}

std::unique_ptr<TextService> CreateSystemTextService() {
    return std::make_unique<GdiTextService>();
}

} // namespace platform
