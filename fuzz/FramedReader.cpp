// The framed reader over a stream from a client or a server: the stream fed whole and fed in pieces
// gives the same messages and the same verdict, and the messages laid end to end are the stream's
// front.
#include "net/wire/FramedReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz/Check.h"
#include "fuzz/FuzzInput.h"

namespace {

struct Result {
    std::vector<FramedMessage> messages;
    bool broken = false;
};

// Takes messages until Next has none ready. It appends, so that one Result can gather messages
// over many calls to Feed.
void Drain(FramedReader& reader, Result& result) {
    while (auto message = reader.Next()) {
        result.messages.push_back(std::move(*message));
    }
}

// The has_value comparison has to come before the trailers' fields: once it holds, a trailer in a
// means there is one in b to read.
bool Same(const FramedMessage& a, const FramedMessage& b) {
    return std::memcmp(&a.header, &b.header, sizeof(a.header)) == 0 && a.nType == b.nType &&
           a.nSequence == b.nSequence && a.body == b.body && a.trailer.has_value() == b.trailer.has_value() &&
           (!a.trailer ||
            (a.trailer->m_digest == b.trailer->m_digest && a.trailer->m_nEnd == b.trailer->m_nEnd));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    // Bit 0 picks the sender and bit 1 the length limit: 3 is a client with 32767, 0 a server with
    // a limit from the next byte. That byte is taken only when bit 1 is clear.
    const std::uint8_t mode = input.Byte();
    const auto sender = mode & 1 ? FramedReader::Sender::Client : FramedReader::Sender::Server;
    // Small bounds too, so that the check of the announced length is reached often.
    const std::size_t maxLength = mode & 2 ? 32767 : input.Byte();
    // The lowest bit keeps the state from being 0, which the shifts below would leave at 0, making
    // each piece a single byte.
    std::uint32_t cuts = input.Word() | 1u;
    const std::vector<std::uint8_t> stream = input.Rest();

    Result whole;
    FramedReader one(sender, maxLength);
    whole.broken = !one.Feed(stream.data(), stream.size());
    // Drained whatever Feed answered, so that messages completed before a break are compared too.
    Drain(one, whole);

    Result pieces;
    FramedReader many(sender, maxLength);
    std::size_t at = 0;
    while (at < stream.size()) {
        cuts ^= cuts << 7;
        cuts ^= cuts >> 9;
        // Pieces are 1 to 40 bytes long, and the last is cut to what is left.
        const std::size_t n = std::min<std::size_t>(stream.size() - at, 1 + cuts % 40);
        // Feed stands before the || so that it still runs once the stream is broken; the verdict,
        // once true, stays true.
        pieces.broken = !many.Feed(stream.data() + at, n) || pieces.broken;
        Drain(many, pieces);
        at += n;
    }
    Check(whole.broken == pieces.broken, "the same verdict in pieces");
    Check(whole.broken == one.IsBroken(), "Feed's answer is the reader's state");
    // Has to hold before the loop, which indexes both lists with the same i.
    Check(whole.messages.size() == pieces.messages.size(), "as many messages in pieces");
    std::vector<std::uint8_t> laid;
    for (std::size_t i = 0; i < whole.messages.size(); ++i) {
        const FramedMessage& m = whole.messages[i];
        Check(Same(m, pieces.messages[i]), "the same message in pieces");
        const auto* header = reinterpret_cast<const std::uint8_t*>(&m.header);
        laid.insert(laid.end(), header, header + sizeof(m.header));
        laid.insert(laid.end(), m.body.begin(), m.body.end());
        if (m.trailer) {
            const auto* trailer = reinterpret_cast<const std::uint8_t*>(&*m.trailer);
            laid.insert(laid.end(), trailer, trailer + sizeof(*m.trailer));
        }
    }
    // The size is compared first, because std::equal reads as many stream bytes as were laid.
    // Bytes left over, such as an unfinished last message, are allowed.
    Check(laid.size() <= stream.size() && std::equal(laid.begin(), laid.end(), stream.begin()),
          "the messages are the stream's front");
    return 0;
}
