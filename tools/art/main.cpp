// tolvin-art: draws the program's own pictures (skin, button faces, arrow marker, icons).
//
//   tolvin-art --out DIR     write the pictures into DIR (resources/ui)
//   tolvin-art --check DIR   compare them with the files in DIR; exit 1 on any difference
//   tolvin-art --png DIR     write PNG copies, magnified, and a picture of the whole window
#include "tools/art/art_files.h"
#include "tools/art/png_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

bool WriteWholeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "tolvin-art: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

bool MakeFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "tolvin-art: cannot create %s: %s\n", folder.string().c_str(),
                     error.message().c_str());
        return false;
    }
    return true;
}

int WriteAll(const std::filesystem::path& folder) {
    if (!MakeFolder(folder)) {
        return 1;
    }
    for (const art::ArtFile& file : art::DrawAllArt()) {
        if (file.bytes.empty()) {
            std::fprintf(stderr, "tolvin-art: %s could not be encoded\n", file.name.c_str());
            return 1;
        }
        if (!WriteWholeFile(folder / file.name, file.bytes)) {
            return 1;
        }
    }
    return 0;
}

int CheckAll(const std::filesystem::path& folder) {
    int differences = 0;
    for (const art::ArtFile& file : art::DrawAllArt()) {
        const std::optional<std::vector<std::uint8_t>> committed =
            ReadWholeFile(folder / file.name);
        if (!committed) {
            std::fprintf(stderr, "tolvin-art: %s is missing\n", file.name.c_str());
            ++differences;
        } else if (*committed != file.bytes) {
            std::fprintf(stderr, "tolvin-art: %s differs from what is drawn now\n",
                         file.name.c_str());
            ++differences;
        }
    }
    if (differences > 0) {
        std::fprintf(stderr, "tolvin-art: %d picture(s) out of date; run tolvin-art --out %s\n",
                     differences, folder.string().c_str());
        return 1;
    }
    return 0;
}

int WritePreviews(const std::filesystem::path& folder) {
    if (!MakeFolder(folder)) {
        return 1;
    }
    for (const art::ArtFile& file : art::DrawAllArt()) {
        const std::string stem = std::filesystem::path(file.name).stem().string();
        const std::string kind = std::filesystem::path(file.name).extension().string().substr(1);
        const int zoom = file.picture.Width() <= 64 ? 8 : 3;
        if (!WriteWholeFile(folder / (stem + "-" + kind + ".png"),
                            art::EncodePng(file.picture, zoom))) {
            return 1;
        }
    }
    return WriteWholeFile(folder / "window.png", art::EncodePng(art::DrawWindowPreview(), 2)) ? 0
                                                                                              : 1;
}

int Usage() {
    std::fprintf(stderr, "usage: tolvin-art --out DIR | --check DIR | --png DIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        return Usage();
    }
    const std::string_view command = argv[1];
    const std::filesystem::path folder = argv[2];
    if (command == "--out") {
        return WriteAll(folder);
    }
    if (command == "--check") {
        return CheckAll(folder);
    }
    if (command == "--png") {
        return WritePreviews(folder);
    }
    return Usage();
}
