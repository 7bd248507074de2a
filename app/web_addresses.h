#pragma once

// The web pages the program opens for the user.
namespace app {

// The game's own page on the game site ("Topics").
inline constexpr const char* kGamePageAddress = "https://games.tumbra-quarn.example/rooms/topics";
// The maker's pages and support address, shown and opened by the About box and the support
// library.
inline constexpr const char* kMakerHomeAddress = "https://www.tolvin.example/";
inline constexpr const char* kMakerWebsiteText = "www.tolvin.example";
inline constexpr const char* kSupportEmailText = "support@tolvin.example";
inline constexpr const char* kContactSupportAddress = "https://www.tolvin.example/support/contact";
inline constexpr const char* kFeatureRequestAddress =
    "https://www.tolvin.example/support/feature-request";
inline constexpr const char* kForumAddress = "https://forum.tolvin.example/";
inline constexpr const char* kInstructionsAddress = "https://www.tolvin.example/instructions";

} // namespace app
