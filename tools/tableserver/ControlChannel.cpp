/*
 * Turns a stream of bytes into command lines and runs each against the table server. Feed collects
 * bytes in m_pending across calls until a newline arrives, then passes the line to Execute, which
 * splits it into words, checks their number and form, and calls the server. Each finished line
 * yields exactly one answer, so answers can be matched to commands by order.
 */
#include "tools/tableserver/ControlChannel.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <sstream>

#include "tools/tableserver/TableServer.h"

namespace tableserver {

namespace {

template <typename Number>
bool ParseNumber(const std::string& text, Number& value) {
    // from_chars stops at the first character that does not fit, so the end is checked too: "12x"
    // is refused. A value outside the type's range, such as 40000 for a short, fails through ec.
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// The server's commands return an error text, or nothing when they succeeded.
std::string Answer(const std::optional<std::string>& error) {
    return error ? "error " + *error : "ok";
}

}  // namespace

std::vector<std::string> ControlChannel::Feed(const char* data, std::size_t size) {
    std::vector<std::string> answers;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\n') {
            if (m_pending.size() < kMaxLine) {
                m_pending += c;
            } else {
                // Bytes past the limit are dropped, so m_pending never grows beyond kMaxLine; the
                // flag makes the whole line fail at its newline instead of running its first part.
                m_bOverlong = true;
            }
            continue;
        }
        if (!m_pending.empty() && m_pending.back() == '\r') {
            m_pending.pop_back();
        }
        answers.push_back(m_bOverlong ? "error line longer than " + std::to_string(kMaxLine) + " bytes"
                                      : Execute(m_pending));
        m_pending.clear();
        m_bOverlong = false;
    }
    return answers;
}

std::string ControlChannel::Execute(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    if (words.empty()) {
        return "error empty command";
    }
    const std::string& command = words[0];
    // The count includes the command word itself, hence 4 for three arguments.
    if (command == "seal" && words.size() == 4) {
        short desk = 0;
        short seat = 0;
        short leave = 0;
        if (!ParseNumber(words[1], desk) || !ParseNumber(words[2], seat) || !ParseNumber(words[3], leave) ||
            (leave != 0 && leave != 1)) {
            return "error usage: seal <desk> <seat> <0|1>";
        }
        return Answer(m_server.Seal(desk, seat, leave));
    }
    if (command == "resume" && words.size() == 3) {
        short desk = 0;
        short seat = 0;
        if (!ParseNumber(words[1], desk) || !ParseNumber(words[2], seat)) {
            return "error usage: resume <desk> <seat>";
        }
        return Answer(m_server.Resume(desk, seat));
    }
    if (command == "drop" && words.size() == 2) {
        std::uint32_t uid = 0;
        if (!ParseNumber(words[1], uid)) {
            return "error usage: drop <uid>";
        }
        return Answer(m_server.DropUser(uid));
    }
    if (command == "state" && words.size() == 1) {
        return m_server.State();
    }
    // A known command gets here only with the wrong number of words, as the branches above return
    // in every other case.
    if (command == "seal" || command == "resume" || command == "drop" || command == "state") {
        return "error wrong number of arguments to " + command;
    }
    return "error unknown command " + command;
}

}  // namespace tableserver
