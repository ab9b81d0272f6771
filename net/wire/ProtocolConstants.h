// Values both ends of the game-server protocol must agree on.
#pragma once

#include <cstdint>

// Appended to type, length and sequence before the header digest (four characters, no terminator).
inline constexpr char HEADER_DIGEST_TEXT[4] = {'W', 'Z', 'Q', '5'};

// Mixed into the trailer digest between the client and the communication sequence.
inline constexpr std::uint32_t TRAILER_DIGEST_CONSTANT = 0x5A3C96E1;

// Where the sequence numbers of a new or lost connection start.
inline constexpr std::int32_t SEQ_CLIENT_START = 10000;
inline constexpr std::int32_t SEQ_COMM_START = 0x13572468;
