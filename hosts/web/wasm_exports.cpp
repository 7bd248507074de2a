// The functions the web page calls: the practice game behind a plain C interface of integers
// and addresses in the module's memory. Built only for WebAssembly.

#include "game/layout.h"
#include "game/practice_game.h"
#include "hosts/web/page_title.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#define TOLVIN_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

constexpr std::size_t kFramePixels =
    static_cast<std::size_t>(game::kContentWidth) * static_cast<std::size_t>(game::kContentHeight);

std::optional<game::PracticeGame> currentGame;
// The last frame as the canvas takes it: bytes R, G, B, A per pixel.
std::array<std::uint32_t, kFramePixels> frame{};
std::string title;

} // namespace

// A new game; the seed's two 32-bit halves, as a page cannot pass 64-bit integers portably, and
// the spins per game (the full game for anything outside 1 to 10).
TOLVIN_EXPORT(CreateGame)
void CreateGame(std::uint32_t seedLow, std::uint32_t seedHigh, int spinsPerGame) {
    currentGame.emplace((std::uint64_t{seedHigh} << 32) | seedLow, spinsPerGame);
}

TOLVIN_EXPORT(Click) void Click(int x, int y) {
    if (currentGame) {
        currentGame->Click(x, y);
    }
}

TOLVIN_EXPORT(MovePointer) void MovePointer(int x, int y) {
    if (currentGame) {
        currentGame->MovePointer(x, y);
    }
}

TOLVIN_EXPORT(Advance) void Advance(std::uint32_t ms) {
    if (currentGame) {
        currentGame->Advance(ms);
    }
}

TOLVIN_EXPORT(FrameWidth) int FrameWidth() {
    return game::kContentWidth;
}

TOLVIN_EXPORT(FrameHeight) int FrameHeight() {
    return game::kContentHeight;
}

// Draws the game and returns the address of the frame, FrameWidth x FrameHeight pixels of four
// bytes each; null before CreateGame.
TOLVIN_EXPORT(RenderFrame) const std::uint32_t* RenderFrame() {
    if (!currentGame) {
        return nullptr;
    }
    currentGame->Render(frame.data());
    // The game leaves the top byte 0; the canvas reads it as alpha.
    for (std::uint32_t& pixel : frame) {
        pixel |= 0xFF000000U;
    }
    return frame.data();
}

// The page title for the current state (see page_title.h), a NUL-terminated ASCII text that
// stays valid until the next call; null before CreateGame.
TOLVIN_EXPORT(Title) const char* Title() {
    if (!currentGame) {
        return nullptr;
    }
    title = web::PageTitle(currentGame->View());
    return title.c_str();
}

// The screen shown, 1 to 7; 0 before CreateGame.
TOLVIN_EXPORT(CurrentScreen) int CurrentScreen() {
    return currentGame ? static_cast<int>(currentGame->CurrentScreen()) : 0;
}
