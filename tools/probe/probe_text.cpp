#include "recog/reading_profile.h"
#include "recog/text_recog.h"
#include "tools/probe/probe_commands.h"

#include <string>
#include <utility>

namespace {

const recog::ReadingProfile& ProfileNamed(const std::string& name) {
    static const std::pair<const char*, const recog::ReadingProfile*> kProfiles[] = {
        {"card", &recog::kCardNumberProfile},
        {"reel", &recog::kReelNumberProfile},
        {"tokens", &recog::kTokensWonProfile},
        {"score", &recog::kScoreProfile},
    };
    for (const auto& [profileName, profile] : kProfiles) {
        if (name == profileName) {
            return *profile;
        }
    }
    throw ProbeError("PROFILE must be card, reel, tokens or score, not \"" + name + "\"");
}

} // namespace

void RunTextCommand(const std::vector<std::string>& args, std::ostream& out) {
    const recog::ReadingProfile& profile = ProfileNamed(args.at(1));
    screen::CxImage image = ReadPicture(args.at(0));

    // The picture is the captured rectangle.
    recog::GlyphLearning learning;
    recog::TextRecog recogniser(learning);
    recogniser.Configure(platform::kNoWindow, 0, 0, profile.glyphSet);

    const std::string text = recogniser.ReadText(std::move(image), profile);
    out << text << '\t' << recog::TextRecog::ParseNumber(text) << '\n';
}
