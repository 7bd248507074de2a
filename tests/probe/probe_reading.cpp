#include "tests/probe/probe_reading.h"

#include "engine/card.h"
#include "tests/screen/expected_board.h"
#include "tools/probe/json.h"

#include <cstdio>
#include <sstream>

namespace probetest {

namespace {

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

bool ReadNumbers(const JsonValue* array, bool firstOfTriples, std::vector<int>& out) {
    if (array == nullptr || array->kind != JsonValue::Kind::Array) {
        return false;
    }
    for (const JsonValue& item : array->items) {
        const JsonValue* number = &item;
        if (firstOfTriples) {
            if (item.kind != JsonValue::Kind::Array || item.items.size() != 3) {
                return false;
            }
            number = &item.items[0];
        }
        if (number->kind != JsonValue::Kind::Number) {
            return false;
        }
        out.push_back(static_cast<int>(number->number));
    }
    return true;
}

std::string Listed(const std::vector<int>& numbers) {
    std::ostringstream out;
    out << '[';
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        out << (i > 0 ? "," : "") << numbers[i];
    }
    out << ']';
    return out.str();
}

std::string Optional(const std::optional<int>& value) {
    return value ? std::to_string(*value) : std::string("none");
}

} // namespace

bool RunProbeScreen(const std::string& probe, const std::string& picture, ProbeReading& out,
                    std::string& why) {
    const std::string command = Quoted(probe) + " screen " + Quoted(picture) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        why = "cannot run " + probe;
        return false;
    }
    std::string printed;
    char buffer[4096];
    for (std::size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        printed.append(buffer, got);
    }
    const int status = pclose(pipe);
    if (status != 0) {
        why = "the probe failed: " + printed;
        return false;
    }
    while (!printed.empty() && printed.back() == '\n') {
        printed.pop_back();
    }
    const std::optional<JsonValue> json = ParseJson(printed);
    const JsonValue* screenType = json ? json->Find("screen_type") : nullptr;
    out = ProbeReading{};
    if (screenType == nullptr || screenType->kind != JsonValue::Kind::Number ||
        !ReadNumbers(json->Find("card"), true, out.card) ||
        !ReadNumbers(json->Find("reel"), false, out.reel) || json->Find("mark_points") == nullptr) {
        why = "the probe printed: " + printed;
        return false;
    }
    out.screenType = static_cast<int>(screenType->number);
    out.markCount = json->Find("mark_points")->items.size();
    if (const JsonValue* score = json->Find("score")) {
        out.score = static_cast<int>(score->number);
    }
    if (const JsonValue* tokens = json->Find("tokens")) {
        out.tokens = static_cast<int>(tokens->number);
    }
    return true;
}

ProbeReading ExpectedReading(const game::GameView& view) {
    ProbeReading expected;
    expected.screenType = static_cast<int>(view.screen);
    if (view.screen == game::Screen::Playing) {
        const std::vector<std::int32_t> card = screen::testing::ExpectedCard(view);
        expected.card.assign(card.begin(), card.end());
        const engine::ReelList reel = screen::testing::ExpectedReel(view);
        expected.reel.assign(reel.begin(), reel.end());
        for (const game::StripeKind stripe : view.stripes) {
            expected.markCount += stripe == game::StripeKind::Red ? 1 : 0;
        }
    }
    if (view.screen == game::Screen::GameOver) {
        expected.score = view.score;
        expected.tokens = view.tokensWon;
    }
    return expected;
}

::testing::AssertionResult SameReading(const ProbeReading& read, const ProbeReading& expected) {
    if (read.screenType == expected.screenType && read.card == expected.card &&
        read.reel == expected.reel && read.markCount == expected.markCount &&
        read.score == expected.score && read.tokens == expected.tokens) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "read screen " << read.screenType << " card " << Listed(read.card) << " reel "
           << Listed(read.reel) << " marks " << read.markCount << " score " << Optional(read.score)
           << " tokens " << Optional(read.tokens) << "; the game holds screen "
           << expected.screenType << " card " << Listed(expected.card) << " reel "
           << Listed(expected.reel) << " marks " << expected.markCount << " score "
           << Optional(expected.score) << " tokens " << Optional(expected.tokens);
}

} // namespace probetest
