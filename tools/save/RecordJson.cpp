/*
 * Converts the settings record to one line of JSON and back. Parsing runs a small scanner over the
 * text from left to right and writes each value straight into a record through a table of field
 * pointers. The first mismatch ends the parse with a reason, so the scanner never has to back up.
 * A record is returned only after the closing brace, the end of the text and the presence of every
 * field have been checked.
 */
#include "RecordJson.h"

#include <array>
#include <charconv>
#include <cstdint>

std::string RecordJson::Format(const GameDataClass& data) {
    auto flag = [](bool b) { return b ? "true" : "false"; };
    // The first piece is made a std::string because two plain character pointers cannot be joined
    // with +.
    return std::string("{\"SoundMute\":") + flag(data.SoundMute) +
           ",\"ZenmenAdCt\":" + std::to_string(data.ZenmenAdCt) +
           ",\"ReviewCt\":" + std::to_string(data.ReviewCt) +
           ",\"TutorialOFFFlg\":" + flag(data.TutorialOFFFlg) + "}";
}

namespace {

// A cursor over text it does not own, so the text must outlive it. A failed read may leave the
// cursor moved past white space or part of a token.
class Scanner {
  public:
    explicit Scanner(std::string_view text) : text_(text) {}

    void SkipSpace() {
        while (pos_ < text_.size() &&
               (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
            ++pos_;
    }
    bool Take(char c) {
        SkipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool TakeWord(std::string_view word) {
        SkipSpace();
        // substr throws if the start lies beyond the end, which cannot happen because pos_ never
        // passes text_.size(). What follows the word is not checked: "truex" reads as true, and
        // the caller then fails on the x.
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }
    // A string without escapes: the field names need none.
    std::optional<std::string> String() {
        if (!Take('"')) return std::nullopt;
        // Stops at the first quote or backslash; meeting a backslash first, or neither, fails the
        // read.
        auto end = text_.find_first_of("\"\\", pos_);
        if (end == std::string_view::npos || text_[end] != '"') return std::nullopt;
        std::string s(text_.substr(pos_, end - pos_));
        pos_ = end + 1;
        return s;
    }
    std::optional<bool> Bool() {
        if (TakeWord("true")) return true;
        if (TakeWord("false")) return false;
        return std::nullopt;
    }
    // A JSON integer (no fraction or exponent) that fits 32 signed bits.
    std::optional<int32_t> Int() {
        SkipSpace();
        size_t start = pos_;
        if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
        size_t digits = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
        // Catches a lone minus sign as well as a missing number.
        if (pos_ == digits) return std::nullopt;
        // Rejects "007" and "-01" but lets "0" and "-0" through.
        if (text_[digits] == '0' && pos_ - digits > 1) return std::nullopt;  // JSON has no leading zeros
        // Without this, "1.5" would be read as 1 and the fault reported later, at the point.
        if (pos_ < text_.size() && (text_[pos_] == '.' || text_[pos_] == 'e' || text_[pos_] == 'E'))
            return std::nullopt;
        int32_t value = 0;
        auto [end, ec] = std::from_chars(text_.data() + start, text_.data() + pos_, value);
        // 2147483648 has valid digits but overflows, so from_chars reports an error and no value
        // is returned.
        if (ec != std::errc() || end != text_.data() + pos_) return std::nullopt;
        return value;
    }
    bool AtEnd() {
        SkipSpace();
        return pos_ == text_.size();
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<GameDataClass> RecordJson::Parse(std::string_view text, std::string& error) {
    GameDataClass data;
    // Exactly one of the two pointers is set, and that choice decides how the value is read.
    struct Field {
        const char* name;
        bool* flag;      // set for a bool field
        int32_t* count;  // set for an integer field
        bool seen;
    };
    // The pointers lead into data, so storing through them fills the record that is returned.
    std::array<Field, 4> fields = {{{"SoundMute", &data.SoundMute, nullptr, false},
                                    {"ZenmenAdCt", nullptr, &data.ZenmenAdCt, false},
                                    {"ReviewCt", nullptr, &data.ReviewCt, false},
                                    {"TutorialOFFFlg", &data.TutorialOFFFlg, nullptr, false}}};
    auto fail = [&error](std::string why) {
        error = std::move(why);
        return std::nullopt;
    };

    Scanner s(text);
    if (!s.Take('{')) return fail("expected a JSON object");
    // The closing brace is tried before each field, so "{}" leaves at once and fails below as
    // missing SoundMute. After a comma a field name is required, so a trailing comma is refused.
    for (bool first = true; !s.Take('}'); first = false) {
        if (!first && !s.Take(',')) return fail("expected ',' or '}'");
        auto key = s.String();
        if (!key || !s.Take(':')) return fail("expected a field name and ':'");
        Field* field = nullptr;
        for (Field& f : fields)
            if (*key == f.name) field = &f;
        if (!field) return fail("unknown field \"" + *key + "\"");
        if (field->seen) return fail(*key + " given twice");
        field->seen = true;
        if (field->flag) {
            auto v = s.Bool();
            if (!v) return fail("bad value for " + *key + ": true or false");
            *field->flag = *v;
        } else {
            auto v = s.Int();
            if (!v) return fail("bad value for " + *key + ": a 32-bit integer");
            *field->count = *v;
        }
    }
    if (!s.AtEnd()) return fail("text after the object");
    // Reports the first absent field in table order, whatever order the text used.
    for (const Field& f : fields)
        if (!f.seen) return fail(std::string("missing ") + f.name);
    return data;
}
