#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace webtest {

// Writes width x height pixels of 0x00BBGGRR, rows top-down, as an 8-bit RGB PNG file, for a
// person to look at. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& pixels);

// Reads a PNG file into width x height pixels of 0x00BBGGRR, rows top-down; any alpha is
// dropped. False, leaving the outputs empty, when the file cannot be read as a PNG picture.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint32_t>& pixels);

} // namespace webtest
