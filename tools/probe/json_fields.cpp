#include "tools/probe/json_fields.h"

#include "tools/probe/probe_commands.h"

#include <cmath>
#include <limits>

const JsonValue& RequireField(const JsonValue& object, const std::string& name) {
    const JsonValue* field = object.Find(name);
    if (field == nullptr) {
        throw ProbeError("missing field \"" + name + "\"");
    }
    return *field;
}

std::int32_t RequireInt32(const JsonValue& value, const std::string& what) {
    if (value.kind != JsonValue::Kind::Number || std::trunc(value.number) != value.number ||
        value.number < std::numeric_limits<std::int32_t>::min() ||
        value.number > std::numeric_limits<std::int32_t>::max()) {
        throw ProbeError(what + " must be a 32-bit integer");
    }
    return static_cast<std::int32_t>(value.number);
}

const std::string& RequireString(const JsonValue& value, const std::string& what) {
    if (value.kind != JsonValue::Kind::String) {
        throw ProbeError(what + " must be a string");
    }
    return value.text;
}

bool RequireBool(const JsonValue& value, const std::string& what) {
    if (value.kind != JsonValue::Kind::Bool) {
        throw ProbeError(what + " must be true or false");
    }
    return value.boolean;
}

const JsonValue& RequireArray(const JsonValue& value, const std::string& what) {
    if (value.kind != JsonValue::Kind::Array) {
        throw ProbeError(what + " must be an array");
    }
    return value;
}

const JsonValue& RequireObject(const JsonValue& value, const std::string& what) {
    if (value.kind != JsonValue::Kind::Object) {
        throw ProbeError(what + " must be an object");
    }
    return value;
}

JsonValue ParseRequestLine(const std::string& line, int lineNumber) {
    auto request = ParseJson(line);
    if (!request) {
        throw ProbeError("line " + std::to_string(lineNumber) + ": malformed JSON");
    }
    return RequireObject(*request, "line " + std::to_string(lineNumber));
}
