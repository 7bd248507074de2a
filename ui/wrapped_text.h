#pragma once

#include "platform/text_service.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// Breaks `text` into lines that fit `width` pixels in `font`: at its line breaks ("\n", with or
// without a "\r" before it) and between words. A word wider than the width stands alone on its
// line. Spaces at a break are dropped; an empty paragraph gives an empty line.
std::vector<std::string> WrapText(platform::TextService& service, const platform::Font& font,
                                  std::string_view text, std::int32_t width);

} // namespace ui
