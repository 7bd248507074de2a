#pragma once

#include "app/run_requests.h"

#include <ostream>
#include <string>

namespace app {

// Writes one line for each status change and each counted game to a console, flushed at once
// so that a reader of a pipe sees each line as it happens.
class StatusLines : public ProgramEvents {
public:
    explicit StatusLines(std::ostream& out) : out_(out) {}

    void StatusChanged(std::string_view text) override;
    void GameCounted(const Statistics& statistics, std::int32_t score,
                     std::int32_t tokensWon) override;

private:
    std::ostream& out_;
};

// The statistics as one line: "Games: 3, HiScore: 1200, Tokens: 45".
std::string StatisticsLine(const Statistics& statistics);

} // namespace app
