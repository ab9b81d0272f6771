// Turns a fuzz input into a stream of messages as a peer would send them: each step is either raw
// bytes or a message of a type from the protocol's list (or any type), with a body from the input and a
// header whose digest holds, so that the reader gets past the digest check and into the handling.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "fuzz/FuzzInput.h"

struct ScriptStep {
    // Nothing for raw bytes, which then stand in body.
    std::optional<std::int16_t> type;
    std::vector<std::uint8_t> body;
};

class StreamScript {
public:
    // The next step, or nothing at the input's end.
    static std::optional<ScriptStep> Next(FuzzInput& input);
};
