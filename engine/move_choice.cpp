#include "engine/move_choice.h"

#include <algorithm>

namespace engine {

namespace {

// A cell the super joker may take: allowed, still open, and not already matched by the symbol of
// its own column's slot.
bool NeedsSuperJoker(const CardList& card, const ReelList& reel, const GameRules& rules,
                     int index) {
    const std::int32_t number = NumberAt(card, index);
    return number != 0 && number != SymbolAt(reel, index % CardSide) &&
           !IsExcludedCell(rules, index);
}

// Cells counted and drawn lie in the 5 × 5 grid only, so that a drawn row or column always
// exists on the card for every cell that was counted (a longer card would otherwise make the
// draw below loop forever).
int CellIndex(int row, int column) {
    return CardSide * row + column;
}

// The line with the fewest cells left to mark among those with 1 to 4; the lower line on a tie.
// Returns -1 when no line qualifies.
template <typename CountLine> int FewestOpenLine(CountLine countLine) {
    int bestLine = -1;
    int bestCount = CardSide;
    for (int line = 0; line < CardSide; ++line) {
        const int count = countLine(line);
        if (count > 0 && count < bestCount) {
            bestLine = line;
            bestCount = count;
        }
    }
    return bestLine;
}

int DrawFive(CrtRandom& random) {
    return random.Next() % CardSide;
}

CellPoint ColumnStrategy(const CardList& card, const ReelList& reel, const GameRules& rules,
                         CrtRandom& random) {
    const int column = FewestOpenLine([&](int c) {
        int count = 0;
        for (int row = 0; row < CardSide; ++row) {
            count += NeedsSuperJoker(card, reel, rules, CellIndex(row, c)) ? 1 : 0;
        }
        // The column's own joker will take one of them.
        if (SymbolAt(reel, c) == JokerSymbol && count > 0) {
            --count;
        }
        return count;
    });
    if (column < 0) {
        return EmptyPoint;
    }
    // The column holds at least one such cell, so the draw ends.
    for (;;) {
        const int index = CellIndex(DrawFive(random), column);
        if (NeedsSuperJoker(card, reel, rules, index)) {
            return card[static_cast<std::size_t>(index)].Point();
        }
    }
}

CellPoint RowStrategy(const CardList& card, const ReelList& reel, const GameRules& rules,
                      CrtRandom& random) {
    const int row = FewestOpenLine([&](int r) {
        int count = 0;
        for (int column = 0; column < CardSide; ++column) {
            count += NeedsSuperJoker(card, reel, rules, CellIndex(r, column)) ? 1 : 0;
        }
        return count;
    });
    if (row < 0) {
        return EmptyPoint;
    }
    for (;;) {
        const int index = CellIndex(row, DrawFive(random));
        if (NeedsSuperJoker(card, reel, rules, index)) {
            return card[static_cast<std::size_t>(index)].Point();
        }
    }
}

// The last cell, in index order, that the reel matches by number or by a joker in its column.
CellPoint OrdinaryMatch(const CardList& card, const ReelList& reel, const GameRules& rules) {
    CellPoint result = EmptyPoint;
    for (std::size_t j = 0; j < card.size(); ++j) {
        const int index = static_cast<int>(j);
        const std::int32_t number = card[j].number;
        const std::int32_t symbol = SymbolAt(reel, index % CardSide);
        if (!IsExcludedCell(rules, index) && number != 0 &&
            (symbol == number || symbol == JokerSymbol)) {
            result = card[j].Point();
        }
    }
    return result;
}

} // namespace

CellPoint ChooseMove(const CardList& card, const ReelList& reel, const GameRules& rules,
                     CrtRandom& random) {
    CellPoint result = EmptyPoint;
    if (std::find(reel.begin(), reel.end(), SuperJokerSymbol) != reel.end()) {
        result = AimsAtRows(rules) ? RowStrategy(card, reel, rules, random)
                                   : ColumnStrategy(card, reel, rules, random);
    }
    if (result == EmptyPoint) {
        result = OrdinaryMatch(card, reel, rules);
    }
    return result;
}

} // namespace engine
