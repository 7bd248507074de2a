#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The small part of JSON that the probe speaks: one value per line. Texts are 8-bit: the escapes
// \u0000 to \u00ff stand for single bytes and bytes 0x80 to 0xff are written that way, so any
// byte string survives the round trip.
struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue> members;

    const JsonValue* Find(const std::string& name) const;
};

// Parses one complete JSON text; nullopt when it is malformed, has trailing content, nests
// deeper than 64 levels, or holds a \u escape above \u00ff.
std::optional<JsonValue> ParseJson(std::string_view text);

// `text` as a JSON string literal, quotes included.
std::string JsonString(std::string_view text);
