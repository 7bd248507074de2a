#include "hosts/win32/host_title.h"

#include <cstdio>

namespace game {

std::string HostTitle(int screen, int zoomPercent, std::uint32_t frameDigest,
                      const GameTotals& totals) {
    char digest[9] = {};
    std::snprintf(digest, sizeof digest, "%08x", static_cast<unsigned>(frameDigest));
    return "Tumbra Quarn - Practice Game - screen " + std::to_string(screen) + " - zoom " +
           std::to_string(zoomPercent) + " - frame " + digest + " - games " +
           std::to_string(totals.games) + " - high score " + std::to_string(totals.highScore) +
           " - tokens " + std::to_string(totals.tokens);
}

std::uint32_t FrameDigest(const std::vector<std::uint32_t>& pixels) {
    std::uint32_t hash = 2166136261u;
    for (const std::uint32_t pixel : pixels) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash = (hash ^ ((pixel >> shift) & 0xFFu)) * 16777619u;
        }
    }
    return hash;
}

} // namespace game
