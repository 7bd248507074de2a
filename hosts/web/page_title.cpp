#include "hosts/web/page_title.h"

namespace web {

namespace {

std::string ReelText(const game::GameView& view) {
    if (view.rolling) {
        return "rolling";
    }
    std::string text;
    for (const game::ReelSymbol& symbol : view.reel) {
        if (!text.empty()) {
            text += ' ';
        }
        switch (symbol.kind) {
        case game::SymbolKind::Number:
            text += std::to_string(symbol.number);
            break;
        case game::SymbolKind::Joker:
            text += 'J';
            break;
        case game::SymbolKind::SuperJoker:
            text += 'S';
            break;
        case game::SymbolKind::Blank:
            text += '-';
            break;
        }
    }
    return text;
}

std::string WheelText(const game::GameView& view) {
    if (view.wheelSpinning) {
        return "turning";
    }
    if (view.wheelDone) {
        return "prize " + std::to_string(view.wheelPrize);
    }
    switch (view.offer) {
    case game::WheelOffer::Free:
        return "free spin";
    case game::WheelOffer::Paid:
        return "pay spin";
    case game::WheelOffer::None:
        break;
    }
    return "no spin";
}

} // namespace

std::string PageTitle(const game::GameView& view) {
    std::string title = "Tumbra Quarn - screen " + std::to_string(static_cast<int>(view.screen)) +
                        " - wallet " + std::to_string(view.wallet);
    switch (view.screen) {
    case game::Screen::CardShop:
        title += view.pickedTile >= 0 ? " - card " + std::to_string(view.pickedTile + 1)
                                      : std::string(" - no card");
        if (view.boosterBought) {
            title += " - booster";
        }
        break;
    case game::Screen::Playing:
        title += " - spins " + std::to_string(view.spinsLeft) + " - score " +
                 std::to_string(view.score) + " - reel " + ReelText(view);
        break;
    case game::Screen::GameOver:
        title += " - score " + std::to_string(view.score) + " - tokens " +
                 std::to_string(view.tokensWon);
        break;
    case game::Screen::BonusWheel:
        title += " - wheel " + WheelText(view);
        break;
    case game::Screen::LevelUp:
        title += " - level " + std::to_string(view.level);
        break;
    case game::Screen::Welcome:
    case game::Screen::Room:
        break;
    }
    return title;
}

} // namespace web
