// Every reader of a received body: the fixed records, records back to back, the chat line and the
// resume request. Whatever comes out turns back into the bytes it came from; a chat line written
// again is cut on a whole GBK character.
#include <cstring>
#include <tuple>
#include <vector>

#include "fuzz/Check.h"
#include "fuzz/EndsOnCharacter.h"
#include "fuzz/FuzzInput.h"
#include "net/wire/ActionRecord.h"
#include "net/wire/AvatarRecord.h"
#include "net/wire/ChatBody.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/ReceivedBody.h"
#include "net/wire/RecoveryBodies.h"
#include "net/wire/ResumeRequest.h"

namespace {

using Records =
    std::tuple<ActionRecord, MagicActionFailedBody, AvatarRecord, LoginBody, UserEnterBody, LoginResultBody,
               PlayerQuitUnsyncedBody, SequenceSyncBody, UserDisconnectedBody, PlayerQuitBody, UserLeaveBody,
               QuitRequestBody, QuitAnswerBody, QuitDeniedBody, NewRoundBody, ReadyBody, StartBody,
               GameStartBody, GameConfigBody, TimeProposalBody, TimeAnswerBody, SwapRequestBody,
               SwapAnswerBody, ResumeAnswerBody, TakeBackRequestBody, TakeBackAnswerBody, DrawRequestBody,
               DrawAnswerBody, SealRequestBody, SealAnswerBody, GameResultBody, LossNoticeBody, TimeOverBody,
               GameScoreBody, PlayTimeNoticeBody, MoveRecord, PlayerInfoBody, RecoverTableBody,
               RecoverConfigBody, RecoverGameBody, ResumeRequestHead>;

// The record back in network order is the bytes it was read from.
template <typename Record>
bool ComesFrom(Record record, const std::uint8_t* bytes) {
    // Swapping bytes undoes itself, so a second ToHostOrder brings back network order: 0x0102
    // becomes 0x0201 and then 0x0102 again. The record is taken by value, which leaves the
    // caller's copy in host order.
    record.ToHostOrder();
    return std::memcmp(&record, bytes, sizeof(record)) == 0;
}

// Runs one record type through both readers. ReadBody may accept a body longer than its record,
// while ReadRecords has to account for every byte: with records of 8 bytes, a body of 20 may give
// one record but no list, since 2 * 8 is not 20.
template <typename Record>
void ReadAs(const std::vector<std::uint8_t>& body, int maxCount) {
    const auto length = static_cast<std::int64_t>(body.size());
    if (const auto record = ReadBody<Record>(length, body.data())) {
        Check(length >= Record::GetSize(), "a record only from a body that holds it");
        Check(ComesFrom(*record, body.data()), "a record is its body's bytes");
    }
    // The length given is sufficient, so the null pointer alone has to cause the refusal.
    Check(!ReadBody<Record>(Record::GetSize(), nullptr), "no record from a missing body");
    if (const auto records = ReadRecords<Record>(length, body.data(), maxCount)) {
        Check(static_cast<std::int64_t>(records->size()) * Record::GetSize() == length, "whole records");
        Check(static_cast<int>(records->size()) <= maxCount, "no more records than allowed");
        for (std::size_t i = 0; i < records->size(); ++i) {
            Check(ComesFrom((*records)[i], body.data() + i * Record::GetSize()), "each record is its bytes");
        }
    }
}

// Checks the line as received, then writes it and reads it back, because writing may shorten the
// text to CHAT_TEXT_MAX.
void ReadChat(const std::vector<std::uint8_t>& body) {
    const auto length = static_cast<std::int64_t>(body.size());
    auto chat = ReadBody<ChatBody>(length, body.data());
    if (!chat) {
        return;
    }
    const std::string text = chat->m_strText;
    const auto head = sizeof(ChatBodyHead);
    // Strictly less: at least one byte has to follow the text, so 5 characters need a body of the
    // head plus 6 bytes or more.
    Check(text.size() + head < body.size(), "the text ends before the body's last byte");
    Check(std::memcmp(text.data(), body.data() + head, text.size()) == 0, "the text is the body's");
    Check(text.find('\0') == std::string::npos, "the text stops at its zero");

    PacketBuffer out;
    chat->WritePacket(out);
    const auto copy = ReadBody<ChatBody>(out.GetSize(), out.GetData());
    Check(copy.has_value(), "a written line reads back");
    const std::string& cut = copy->m_strText;
    Check(cut.size() <= CHAT_TEXT_MAX, "a written line is at most the longest");
    Check(text.compare(0, cut.size(), cut) == 0, "a written line is a prefix of the text");
    // The prefix check alone would miss a cut inside a two-byte character. The walk goes over the
    // full text, since it needs the byte after the cut: for one ASCII letter and a pair it visits
    // 0, 1 and 3, so a cut at 2 fails.
    Check(EndsOnCharacter(text, cut.size()), "a written line ends on a whole character");
    Check(copy->m_head.m_nTextLength == static_cast<short>(cut.size()), "the length counts the text");
}

// Unlike the fixed records, a request has to use up its whole body, so neither a spare byte at the
// end nor a move count that differs from the moves read may pass.
void ReadResume(const std::vector<std::uint8_t>& body) {
    const auto request = ReadBody<ResumeRequest>(static_cast<std::int64_t>(body.size()), body.data());
    if (!request) {
        return;
    }
    Check(request->GetSize() == static_cast<int>(body.size()), "a request fills its body");
    Check(request->m_head.m_nMoveCount == static_cast<short>(request->m_moves.size()),
          "as many moves as counted");
    Check(ComesFrom(request->m_head, body.data()), "the head is its bytes");
    for (std::size_t i = 0; i < request->m_moves.size(); ++i) {
        // The moves lie back to back behind the head: move 2 starts after the head and two
        // MoveRecords.
        const std::uint8_t* at = body.data() + ResumeRequestHead::GetSize() + i * MoveRecord::GetSize();
        Check(ComesFrom(request->m_moves[i], at), "each move is its bytes");
    }
}

}  // namespace

// The first byte is the record limit, 0 to 255, and the rest is one body that every reader gets in
// turn, whatever type it was meant for.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const int maxCount = input.Byte();
    const std::vector<std::uint8_t> body = input.Rest();
    // The empty Records tuple only supplies the types; the fold calls ReadAs once for each of
    // them, in the tuple's order.
    std::apply([&](auto... records) { (ReadAs<decltype(records)>(body, maxCount), ...); }, Records{});
    ReadChat(body);
    ReadResume(body);
    return 0;
}
