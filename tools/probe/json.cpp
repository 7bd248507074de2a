#include "tools/probe/json.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace {

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> ParseDocument() {
        JsonValue value;
        if (!ParseValue(value, 0)) {
            return std::nullopt;
        }
        SkipSpace();
        if (pos_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

private:
    static constexpr int kMaxDepth = 64;

    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\n')) {
            ++pos_;
        }
    }

    bool Consume(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) {
            return false;
        }
        pos_ += word.size();
        return true;
    }

    bool ParseValue(JsonValue& value, int depth) {
        if (depth > kMaxDepth) {
            return false;
        }
        SkipSpace();
        if (pos_ >= text_.size()) {
            return false;
        }
        const char c = text_[pos_];
        if (c == '{') {
            return ParseObject(value, depth);
        }
        if (c == '[') {
            return ParseArray(value, depth);
        }
        if (c == '"') {
            value.kind = JsonValue::Kind::String;
            return ParseString(value.text);
        }
        if (Consume("true")) {
            value.kind = JsonValue::Kind::Bool;
            value.boolean = true;
            return true;
        }
        if (Consume("false")) {
            value.kind = JsonValue::Kind::Bool;
            return true;
        }
        if (Consume("null")) {
            value.kind = JsonValue::Kind::Null;
            return true;
        }
        return ParseNumber(value);
    }

    bool ParseNumber(JsonValue& value) {
        const size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') {
            ++pos_;
        }
        const size_t digits = pos_;
        while (pos_ < text_.size() &&
               (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.' ||
                text_[pos_] == 'e' || text_[pos_] == 'E' || text_[pos_] == '+' ||
                text_[pos_] == '-')) {
            ++pos_;
        }
        if (pos_ == digits) {
            return false;
        }
        const std::string number(text_.substr(start, pos_ - start));
        char* end = nullptr;
        value.number = std::strtod(number.c_str(), &end);
        value.kind = JsonValue::Kind::Number;
        return end == number.c_str() + number.size();
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }

    bool ParseString(std::string& out) {
        ++pos_; // opening quote
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') {
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c != '\\') {
                out.push_back(c);
                continue;
            }
            if (pos_ >= text_.size()) {
                return false;
            }
            const char escape = text_[pos_++];
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                out.push_back(escape);
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                if (pos_ + 4 > text_.size()) {
                    return false;
                }
                int code = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = HexDigit(text_[pos_++]);
                    if (digit < 0) {
                        return false;
                    }
                    code = code * 16 + digit;
                }
                if (code > 0xff) {
                    return false; // texts are 8-bit
                }
                out.push_back(static_cast<char>(code));
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    bool ParseArray(JsonValue& value, int depth) {
        ++pos_;
        value.kind = JsonValue::Kind::Array;
        SkipSpace();
        if (Consume("]")) {
            return true;
        }
        for (;;) {
            JsonValue item;
            if (!ParseValue(item, depth + 1)) {
                return false;
            }
            value.items.push_back(std::move(item));
            SkipSpace();
            if (Consume("]")) {
                return true;
            }
            if (!Consume(",")) {
                return false;
            }
        }
    }

    bool ParseObject(JsonValue& value, int depth) {
        ++pos_;
        value.kind = JsonValue::Kind::Object;
        SkipSpace();
        if (Consume("}")) {
            return true;
        }
        for (;;) {
            SkipSpace();
            std::string name;
            if (pos_ >= text_.size() || text_[pos_] != '"' || !ParseString(name)) {
                return false;
            }
            SkipSpace();
            if (!Consume(":")) {
                return false;
            }
            JsonValue member;
            if (!ParseValue(member, depth + 1)) {
                return false;
            }
            value.members[name] = std::move(member);
            SkipSpace();
            if (Consume("}")) {
                return true;
            }
            if (!Consume(",")) {
                return false;
            }
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
};

} // namespace

const JsonValue* JsonValue::Find(const std::string& name) const {
    const auto it = members.find(name);
    return it == members.end() ? nullptr : &it->second;
}

std::optional<JsonValue> ParseJson(std::string_view text) {
    return Parser(text).ParseDocument();
}

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (byte < 0x20 || byte >= 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}
