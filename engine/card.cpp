/*
 * Compares cards and reels, and reads single entries with bounds checks.
 */
#include "engine/card.h"

#include <algorithm>

namespace engine {

bool CardsEqual(const CardList& a, const CardList& b) {
    // The four-iterator form also compares lengths, so a shorter card is unequal and not read past
    // its end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const mainType& p, const mainType& q) { return p.number == q.number; });
}

bool ReelsEqual(const ReelList& a, const ReelList& b) {
    return a == b;
}

std::int32_t NumberAt(const CardList& card, int index) {
    // The sign is tested before the cast, which would turn -1 into a huge value.
    if (index < 0 || static_cast<std::size_t>(index) >= card.size()) {
        return 0;
    }
    return card[static_cast<std::size_t>(index)].number;
}

std::int32_t SymbolAt(const ReelList& reel, int slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= reel.size()) {
        return 0;
    }
    return reel[static_cast<std::size_t>(slot)];
}

} // namespace engine
