/*
 * Turns status changes and counted games into text lines. The totals part is a function of its own
 * because RunProgram also prints it at the end of a limited run.
 */
#include "app/status_lines.h"

namespace app {

void StatusLines::StatusChanged(std::string_view text) {
    out_ << "status: " << text << std::endl;
}

void StatusLines::GameCounted(const Statistics& statistics, std::int32_t score,
                              std::int32_t tokensWon) {
    // The score and tokens of this one game come first, then the totals of the run.
    out_ << "game over: score " << score << ", tokens won " << tokensWon << "; "
         << StatisticsLine(statistics) << std::endl;
}

std::string StatisticsLine(const Statistics& statistics) {
    return GamesText(statistics.GameCount) + ", " + HighScoreText(statistics.HighScore) + ", " +
           TokensText(statistics.TokenTotal);
}

} // namespace app
