#pragma once

#include "platform/types.h"

#include <cstdint>
#include <string>

namespace platform {

// What the record's fields hold, as the notification-area call numbers them.
inline constexpr std::uint32_t kTrayIconHasMessage = 0x1;
inline constexpr std::uint32_t kTrayIconHasIcon = 0x2;
inline constexpr std::uint32_t kTrayIconHasTip = 0x4;

// The mouse messages a notification-area icon reports to its owner, with the platform's numbers.
inline constexpr std::uint32_t kMouseMessageLeftDoubleClick = 0x0203;
inline constexpr std::uint32_t kMouseMessageRightButtonDown = 0x0204;
inline constexpr std::uint32_t kMouseMessageContextMenu = 0x007B;

// One icon in the notification area: who owns it, its number among the owner's icons, the
// message its mouse events come back with, the icon resource it shows and its tip text.
struct TrayIconRecord {
    // The size of the platform's full record, which it checks.
    std::uint32_t structSize = 508;
    WindowHandle owner = kNoWindow;
    std::uint32_t id = 0;
    std::uint32_t flags = 0;
    std::uint32_t callbackMessage = 0;
    std::uint32_t iconResource = 0;
    std::string tip;
};

// The notification area (Shell_NotifyIconA). The owner's window receives the icon's mouse
// events as its callback message, with the icon id and the mouse message.
class TrayIcon {
public:
    virtual ~TrayIcon() = default;
    virtual bool Add(const TrayIconRecord& record) = 0;
    // Removes the owner's icon with the record's id; false when there is none.
    virtual bool Delete(const TrayIconRecord& record) = 0;
};

} // namespace platform
