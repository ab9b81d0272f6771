// The two MD5 digests of a message. They take the sequence values as arguments, so that a peer
// keeping sequences per connection computes them with the same code as the client.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/base/WinTypes.h"

using Md5Digest = std::array<BYTE, 16>;

// Over type, length and sequence in network order, followed by the header text.
Md5Digest HeaderDigest(std::int16_t nType, std::int32_t nLength, std::int32_t nSequence);

// Over the body as sent, then client sequence, trailer constant and communication sequence, each in
// network order. The body may be empty.
Md5Digest TrailerDigest(const BYTE* pBody, std::size_t nLength, std::int32_t nSequenceClient,
                        std::int32_t nSequenceComm);

// The trailer digest of a message this client sends now: its process-wide sequence state.
Md5Digest ClientTrailerDigest(const BYTE* pBody, std::size_t nLength);
