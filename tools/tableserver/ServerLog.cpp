/*
 * Counts what the server drops and passes text lines to the sink; Drop does both, and CountersText
 * turns the counters into one closing line.
 */
#include "tools/tableserver/ServerLog.h"

#include <utility>

namespace tableserver {

namespace {

// Indexed by DropReason, so the order must match the enum. A new reason without a name here still
// compiles and leaves a null pointer at the end.
constexpr std::array<const char*, static_cast<std::size_t>(DropReason::Count)> kNames = {
    "bad trailer digest",
    "unexpected sequence",
    "replayed sequence",
    "wrong body size",
    "unknown type",
    "not logged in",
    "sent by a watcher",
    "wrong phase",
    "not the seat to move",
    "sender does not match the body",
    "value out of range",
    "no request to answer",
    "repeated",
    "not supported"};

}  // namespace

// Compares enum positions: a reason for a malformed message has to be declared no later than
// UnknownType, and other reasons after it.
bool IsMalformed(DropReason reason) {
    return reason <= DropReason::UnknownType;
}

const char* DropReasonName(DropReason reason) {
    return kNames[static_cast<std::size_t>(reason)];
}

ServerLog::ServerLog(Sink sink) : m_sink(std::move(sink)) {}

void ServerLog::Line(const std::string& text) {
    // An empty sink would throw when called; without one the lines are discarded while the
    // counters still run.
    if (m_sink) {
        m_sink(text);
    }
}

void ServerLog::Drop(const std::string& who, short type, DropReason reason) {
    ++m_counters.drops[static_cast<std::size_t>(reason)];
    Line(who + " dropped " + std::to_string(type) + ": " + DropReasonName(reason));
}

std::string ServerLog::CountersText() const {
    const ServerCounters& c = m_counters;
    std::string text = "accepted " + std::to_string(c.accepted) + ", logins " + std::to_string(c.logins) +
                       ", refusals " + std::to_string(c.refusals) + ", bad header digests " +
                       std::to_string(c.badHeaderDigests) + ", sequence gaps " +
                       std::to_string(c.sequenceGaps) + ", games " + std::to_string(c.games) + ", moves " +
                       std::to_string(c.moves);
    for (std::size_t i = 0; i < c.drops.size(); ++i) {
        if (c.drops[i] != 0) {
            text += ", dropped (" + std::string(kNames[i]) + ") " + std::to_string(c.drops[i]);
        }
    }
    return text;
}

}  // namespace tableserver
