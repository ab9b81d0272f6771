/*
 * Turns the command-line argument into a ShowLine, and a ShowLine into one escaped record line.
 * Parse cuts the text at its last seven '#' and converts the pieces: the window must be a
 * well-formed number or the whole parse fails, while the other numbers are read leniently.
 * RecordLine escapes the two free texts, so the tabs and the closing line break it adds itself are
 * the only ones in the record.
 */
#include "tools/show/ShowLine.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Lenient: "12px" gives 12, and an empty field or "abc" gives 0. Values beyond int are clamped
// before the cast.
int Number(std::string_view text) {
    const std::string field(text);
    const long value = std::strtol(field.c_str(), nullptr, 10);
    return static_cast<int>(std::max<long>(INT_MIN, std::min<long>(INT_MAX, value)));
}

// A whole signed decimal of 32 bits, nothing else.
std::optional<std::int32_t> Handle(std::string_view text) {
    const std::string field(text);
    if (field.empty()) {
        return std::nullopt;
    }
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(field.c_str(), &end, 10);
    // strtoll skips leading white space, so the first character is checked as well: " 12" is
    // refused, "-12" passes. The end check refuses "12x" and a lone "-".
    if (errno != 0 || end != field.c_str() + field.size() || value < INT32_MIN || value > INT32_MAX ||
        (field[0] != '-' && field[0] != '+' && (field[0] < '0' || field[0] > '9'))) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

// Works byte by byte, so a GBK trail byte equal to the backslash is doubled too.
void Escape(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\t':
                out += "\\t";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out += c;
        }
    }
}

}  // namespace

std::optional<ShowLine> ShowLine::Parse(std::string_view argument) {
    if (!argument.empty() && argument.front() == '/') {
        argument.remove_prefix(1);
    }
    // '#' is never the trail byte of a GBK character.
    std::array<std::size_t, 7> marks{};
    std::size_t end = argument.size();
    // Filled from the right, so marks ascend and earlier '#' stay in the file:
    // "/a#b#0#0#90#60#77#hi#1" gives the file "a#b" and window 77.
    for (std::size_t k = marks.size(); k-- > 0;) {
        // At end 0 the search position would wrap round and search the whole text again.
        const std::size_t mark = end == 0 ? std::string_view::npos : argument.rfind('#', end - 1);
        if (mark == std::string_view::npos) {
            return std::nullopt;
        }
        marks[k] = mark;
        end = mark;
    }
    auto field = [&](std::size_t k) {
        const std::size_t from = marks[k] + 1;
        const std::size_t to = k + 1 < marks.size() ? marks[k + 1] : argument.size();
        return argument.substr(from, to - from);
    };
    const std::optional<std::int32_t> window = Handle(field(4));
    if (!window) {
        return std::nullopt;
    }
    ShowLine line;
    line.file = std::string(argument.substr(0, marks[0]));
    line.left = Number(field(0));
    line.top = Number(field(1));
    line.right = Number(field(2));
    line.bottom = Number(field(3));
    line.window = *window;
    line.words = std::string(field(5));
    line.windowless = Number(field(6));
    return line;
}

std::string ShowLine::RecordLine() const {
    std::string out;
    Escape(out, file);
    for (int value : {left, top, right, bottom, static_cast<int>(window)}) {
        out += '\t';
        out += std::to_string(value);
    }
    out += '\t';
    Escape(out, words);
    out += '\t';
    out += std::to_string(windowless);
    out += '\n';
    return out;
}
