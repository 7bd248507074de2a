#include "recog/glyph_learning.h"

#include "platform/path_separator.h"
#include "recog/glyph_hash.h"
#include "recog/run_length_code.h"
#include "screen/image/bmp_file.h"

#include <algorithm>
#include <fstream>

namespace recog {

namespace {

void SaveFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file) {
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
}

} // namespace

std::string GlyphDumpPrefix(const std::string& executablePath) {
    const std::size_t lastR = executablePath.rfind('R');
    const std::string base = lastR == std::string::npos ? "" : executablePath.substr(0, lastR);
    return base + "unknown" + platform::kPathSeparator + "new_lett_";
}

std::string LearningText(std::span<const std::int32_t> glyphCode) {
    std::string text = ",";
    for (std::size_t i = 0; i < glyphCode.size() && glyphCode[i] >= 0; ++i) {
        text += std::to_string(glyphCode[i]);
        const bool lastValue = i + 1 == glyphCode.size() || glyphCode[i + 1] < 0;
        text += lastValue ? ",-1" : ",";
    }
    return text;
}

void LearnGlyph(GlyphLearning& learning, const screen::CxImage& box, platform::Colour background) {
    if (!box.IsValid()) {
        return; // a glyph that could not be cut has no picture to dump
    }
    ++learning.counter;
    const std::string fileName = learning.dumpPrefix + std::to_string(learning.counter) + ".bmp";

    const std::uint32_t hash = GlyphHash(box);
    std::vector<std::uint32_t>& hashes = learning.dumpedHashes;
    if (std::find(hashes.begin(), hashes.end(), hash) != hashes.end()) {
        --learning.counter;
        return;
    }
    hashes.push_back(hash);

    SaveFile(fileName, screen::EncodeBmp(box));

    if (learning.log != nullptr) {
        const std::string text = LearningText(EncodeGlyph(box, background));
        learning.log->WriteDebugLog("case 0x%x: return 'new lett %d' ; %s", hash, learning.counter,
                                    text.c_str());
    }
}

} // namespace recog
