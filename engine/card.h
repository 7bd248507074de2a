#pragma once

#include "engine/cell_point.h"

#include <cstdint>
#include <vector>

namespace engine {

// Card geometry: 25 cells, index 5 × row + column; column c belongs to reel slot c.
inline constexpr int CardSide = 5;
inline constexpr int CardCellCount = CardSide * CardSide;
inline constexpr int CentreCell = 12;

// Reel symbols other than numbers (n > 0) and empty (0).
inline constexpr std::int32_t JokerSymbol = -6;      // any unmarked cell of its own column
inline constexpr std::int32_t SuperJokerSymbol = -7; // any unmarked cell of the card

// One card cell: the number read in it (0 = none readable, treated as marked) and its click point.
class mainType {
public:
    mainType() = default;
    mainType(std::int32_t cellNumber, std::int32_t clickX, std::int32_t clickY)
        : number(cellNumber), x(clickX), y(clickY) {}
    mainType(const mainType&) = default;
    mainType& operator=(const mainType&) = default;
    virtual ~mainType() = default;

    CellPoint Point() const { return {x, y}; }

    std::int32_t number = 0;
    std::int32_t x = -1;
    std::int32_t y = -1;
};

using CardList = std::vector<mainType>;
using ReelList = std::vector<std::int32_t>;

// Equal for change detection: same count and same number at every index; click points are not
// compared.
bool CardsEqual(const CardList& a, const CardList& b);
// Equal when same count and same symbol at every slot.
bool ReelsEqual(const ReelList& a, const ReelList& b);

// Readers that never go past the end: a missing cell has number 0, a missing slot symbol 0.
std::int32_t NumberAt(const CardList& card, int index);
std::int32_t SymbolAt(const ReelList& reel, int slot);

} // namespace engine
