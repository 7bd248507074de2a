#pragma once

#include <cstdint>

// The main window's timers, by the identifiers they are armed with.
namespace app {

inline constexpr std::uint32_t TrayHideTimer = 103;
inline constexpr std::uint32_t MonitorTimer = 104;
inline constexpr std::uint32_t AutoPlayTimer = 105;
inline constexpr std::uint32_t PlayTimeTimer = 106;
inline constexpr std::uint32_t ClockTimer = 107;
inline constexpr std::uint32_t ClockStartTimer = 108;
inline constexpr std::uint32_t ForegroundTimer = 109;
inline constexpr std::uint32_t HintPollTimer = 110;
inline constexpr std::uint32_t StepPollTimer = 112;

inline constexpr std::uint32_t kTrayHideDelayMs = 100;
inline constexpr std::uint32_t kMonitorPeriodMs = 500;
inline constexpr std::uint32_t kFirstAutoPlayTickMs = 500;
inline constexpr std::uint32_t kAutoPlayPeriodPerSpeedMs = 400;
inline constexpr std::uint32_t kClockPeriodMs = 1000;
inline constexpr std::uint32_t kClockStartDelayMs = 60000;
inline constexpr std::uint32_t kForegroundCheckMs = 500;
inline constexpr std::uint32_t kForegroundGraceMs = 3000;
inline constexpr std::uint32_t kEnginePollMs = 20;
// The hold watch: how far the pointer may move and how long the button must be held.
inline constexpr float kHoldMoveLimit = 15.0F;
inline constexpr std::uint32_t kHoldStopMs = 3000;
// How long a play-hint run may go without a move.
inline constexpr std::uint32_t kPlayHintTimeoutMs = 3000;
// How far the pointer is moved up when auto-play starts.
inline constexpr std::int32_t kPointerLiftPixels = 25;

} // namespace app
