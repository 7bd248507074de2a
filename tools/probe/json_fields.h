#pragma once

#include "tools/probe/json.h"

#include <cstdint>
#include <string>

// Typed access to the fields of a probe request; each throws ProbeError naming the field when
// it is missing or of the wrong kind.
const JsonValue& RequireField(const JsonValue& object, const std::string& name);
std::int32_t RequireInt32(const JsonValue& value, const std::string& what);
const std::string& RequireString(const JsonValue& value, const std::string& what);
bool RequireBool(const JsonValue& value, const std::string& what);
const JsonValue& RequireArray(const JsonValue& value, const std::string& what);
const JsonValue& RequireObject(const JsonValue& value, const std::string& what);

// The request on one input line.
JsonValue ParseRequestLine(const std::string& line, int lineNumber);
