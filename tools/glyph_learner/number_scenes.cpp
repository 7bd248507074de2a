#include "tools/glyph_learner/number_scenes.h"

#include "game/layout.h"
#include "screen/game_screen_layout.h"

#include <cstddef>

namespace glyph_learner {

namespace {

constexpr int kHighestNumber = 75;
// Above the highest the game can reach (about 6000 points, about 40 tokens), with every digit
// in every place of the widest numbers.
constexpr int kScoreLimit = 10000;
constexpr int kTokensLimit = 100;

constexpr platform::Point kPlayAnchor{game::kPlayAnchor.x, game::kPlayAnchor.y};
constexpr platform::Point kOverAnchor{game::kOverAnchor.x, game::kOverAnchor.y};

// The number shown in `place` of the `round`-th view, so that over 75 rounds every place shows
// every number once.
int NumberFor(int round, int place) {
    return (round + place) % kHighestNumber + 1;
}

void VisitCards(const auto& visit) {
    for (int round = 0; round < kHighestNumber; ++round) {
        game::GameView view;
        view.screen = game::Screen::Playing;
        std::vector<DrawnNumber> numbers;
        for (int cell = 0; cell < 25; ++cell) {
            const int value = NumberFor(round, cell);
            view.card.numbers[static_cast<std::size_t>(cell)] = value;
            numbers.push_back(DrawnNumber{screen::layout::CellBox(kPlayAnchor, cell),
                                          &recog::kCardNumberProfile, value});
        }
        for (int slot = 0; slot < 5; ++slot) {
            const int value = NumberFor(round, slot);
            view.reel[static_cast<std::size_t>(slot)] =
                game::ReelSymbol{game::SymbolKind::Number, value};
            numbers.push_back(DrawnNumber{screen::layout::SlotBox(kPlayAnchor, slot),
                                          &recog::kReelNumberProfile, value});
        }
        visit(view, numbers);
    }
}

void VisitGameOver(const auto& visit) {
    for (int value = 0; value < kScoreLimit; ++value) {
        game::GameView view;
        view.screen = game::Screen::GameOver;
        view.score = value;
        view.tokensWon = value % kTokensLimit;
        std::vector<DrawnNumber> numbers{
            {screen::layout::Around(kOverAnchor, screen::layout::kScoreBox), &recog::kScoreProfile,
             view.score}};
        if (value < kTokensLimit) {
            numbers.push_back({screen::layout::Around(kOverAnchor, screen::layout::kTokensWonBox),
                               &recog::kTokensWonProfile, view.tokensWon});
        }
        visit(view, numbers);
    }
}

} // namespace

void ForEachNumberScene(
    const std::function<void(const game::GameView&, const std::vector<DrawnNumber>&)>& visit) {
    VisitGameOver(visit);
    VisitCards(visit);
}

} // namespace glyph_learner
