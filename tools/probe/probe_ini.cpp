#include "settings/config.h"
#include "tools/probe/json_fields.h"
#include "tools/probe/probe_commands.h"

namespace {

std::string Answer(const JsonValue& request, const settings::CConfig& config) {
    const std::string& op = RequireString(RequireField(request, "op"), "op");
    const std::string& section = RequireString(RequireField(request, "section"), "section");
    const std::string& key = RequireString(RequireField(request, "key"), "key");
    if (op == "int") {
        const int fallback = RequireInt32(RequireField(request, "default"), "default");
        return "{\"value\":" + std::to_string(config.ReadInt(section, key, fallback)) + "}";
    }
    if (op == "string") {
        const std::string& fallback = RequireString(RequireField(request, "default"), "default");
        return "{\"value\":" + JsonString(config.ReadString(section, key, fallback)) + "}";
    }
    if (op == "write") {
        const std::string& value = RequireString(RequireField(request, "value"), "value");
        // A write that stored nothing says so rather than claiming success.
        return config.WriteString(section, key, value) ? "{\"ok\":true}" : "{\"ok\":false}";
    }
    throw ProbeError("unknown op \"" + op + "\"");
}

} // namespace

void RunIniCommand(const std::string& iniPath, std::istream& in, std::ostream& out) {
    const settings::CConfig config(iniPath);
    if (config.Path().empty()) {
        throw ProbeError("unusable INI path: " + iniPath);
    }
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        out << Answer(ParseRequestLine(line, lineNumber), config) << '\n';
        out.flush();
    }
}
