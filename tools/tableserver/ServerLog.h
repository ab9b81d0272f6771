// The server's log lines, one per connection event, and the counters printed at the end. Chat text
// never reaches the log.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>

namespace tableserver {

// Why a received message was not acted on. The first five mean the message itself is malformed.
enum class DropReason {
    BadTrailer,
    Sequence,
    Replay,
    BodySize,
    UnknownType,
    NotLoggedIn,
    Watcher,
    Phase,
    Turn,
    Sender,
    Value,
    Unanswered,
    Repeat,
    Unsupported,
    Count
};

bool IsMalformed(DropReason reason);
const char* DropReasonName(DropReason reason);

struct ServerCounters {
    int accepted = 0;
    int logins = 0;
    int refusals = 0;
    int badHeaderDigests = 0;
    // Sequences above the next expected one, accepted.
    int sequenceGaps = 0;
    int moves = 0;
    int games = 0;
    std::array<int, static_cast<std::size_t>(DropReason::Count)> drops{};
};

class ServerLog {
public:
    using Sink = std::function<void(const std::string&)>;

    explicit ServerLog(Sink sink);

    void Line(const std::string& text);
    void Drop(const std::string& who, short type, DropReason reason);

    ServerCounters& Counters() { return m_counters; }
    const ServerCounters& Counters() const { return m_counters; }
    std::string CountersText() const;

private:
    Sink m_sink;
    ServerCounters m_counters;
};

}  // namespace tableserver
