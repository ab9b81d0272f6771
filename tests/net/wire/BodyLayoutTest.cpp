// Every body record against its wire layout, written out here field by field: numbers are swapped
// by their width, text and unread bytes stay as they are, fillers go out as zero.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "net/wire/ActionRecord.h"
#include "net/wire/AvatarRecord.h"
#include "net/wire/ChatBody.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MoveRecord.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/RecoveryBodies.h"
#include "net/wire/ResumeRequest.h"

namespace {

// One field of a layout: a number of 2 or 4 bytes, a filler, or bytes that are not numbers.
struct Field {
    // Number is reversed when the expected bytes are built, Filler is cleared only on the writing
    // side, and Bytes is copied through untouched.
    enum Kind { Number, Filler, Bytes } kind;
    std::size_t width;
};

// "s" int16, "i" int32, "f" two filler bytes, "b<n>" n text or unread bytes; "x<k>" repeats a
// field k times: "s f i b20 sx5".
std::vector<Field> Parse(const std::string& layout) {
    // Words are split at blanks, and the order of the words is the order of the fields on the
    // wire, since Expected walks the result from offset 0.
    std::vector<Field> fields;
    std::istringstream words(layout);
    std::string word;
    while (words >> word) {
        // An 'x' separates the field from its repeat count: "sx5" gives field "s" and count 5.
        // Without one, find returns npos, the count is 1 and substr(0, npos) keeps the whole word.
        const std::size_t times = word.find('x');
        const int count = times == std::string::npos ? 1 : std::atoi(word.c_str() + times + 1);
        const std::string field = word.substr(0, times);
        Field f{Field::Bytes, 0};
        if (field == "s") {
            f = {Field::Number, 2};
        } else if (field == "i") {
            f = {Field::Number, 4};
        } else if (field == "f") {
            f = {Field::Filler, 2};
        } else {
            // Whatever is not "s", "i" or "f" ends up here, and its width is the number after the
            // first letter: "b20" becomes 20 bytes.
            f = {Field::Bytes, static_cast<std::size_t>(std::atoi(field.c_str() + 1))};
        }
        fields.insert(fields.end(), static_cast<std::size_t>(count), f);
    }
    return fields;
}

// For "s f i" this gives 2 + 2 + 4 = 8; fillers count like any other field.
std::size_t SizeOf(const std::vector<Field>& fields) {
    std::size_t size = 0;
    for (const Field& f : fields) {
        size += f.width;
    }
    return size;
}

// Distinct bytes, none of them zero, so that every swap and every cleared filler shows.
std::vector<BYTE> Pattern(std::size_t size) {
    std::vector<BYTE> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
        // Values run from 1 to 251 and then start again, so in the 256 bytes of PlayerInfoBody the
        // last five repeat 1 to 5. Neighbouring bytes still differ, which is what makes a reversed
        // number visible.
        bytes[i] = static_cast<BYTE>(i % 251 + 1);
    }
    return bytes;
}

// What the layout says the pattern becomes: numbers reversed, fillers as given.
std::vector<BYTE> Expected(const std::vector<Field>& fields, std::vector<BYTE> bytes, bool clearFillers) {
    std::size_t at = 0;
    for (const Field& f : fields) {
        if (f.kind == Field::Number) {
            // Reversing is its own inverse, so the same expectation serves both directions: bytes
            // 1 2 3 4 become 4 3 2 1 whether the record is read or written. This assumes a
            // little-endian host.
            std::reverse(bytes.begin() + at, bytes.begin() + at + f.width);
        } else if (f.kind == Field::Filler && clearFillers) {
            std::fill(bytes.begin() + at, bytes.begin() + at + f.width, 0);
        }
        // Moves on for every kind of field, including those left alone; otherwise each later
        // number would be checked at the wrong offset.
        at += f.width;
    }
    return bytes;
}

// Lays the bytes over a record, converts it in place and returns its raw memory. The vector must
// hold at least sizeof(Record) bytes, because memcpy takes that many.
template <typename Record>
std::vector<BYTE> Converted(const std::vector<BYTE>& bytes) {
    Record record;
    std::memcpy(&record, bytes.data(), sizeof(record));
    record.ToHostOrder();
    return std::vector<BYTE>(reinterpret_cast<BYTE*>(&record),
                             reinterpret_cast<BYTE*>(&record) + sizeof(record));
}

// Treats the bytes as a record in host order and returns what WritePacket puts into an empty
// buffer. No header is passed, so the result is the body alone.
template <typename Record>
std::vector<BYTE> Written(const std::vector<BYTE>& bytes) {
    Record record;
    std::memcpy(&record, bytes.data(), sizeof(record));
    PacketBuffer out;
    record.WritePacket(out);
    return std::vector<BYTE>(out.GetData(), out.GetData() + out.GetSize());
}

// One row of the table. The record type is hidden behind plain function pointers, so that records
// of different types can stand in one array and be checked by one loop.
struct LayoutCase {
    const char* name;
    const char* layout;
    std::size_t size;
    std::vector<BYTE> (*convert)(const std::vector<BYTE>&);
    // Null for a part that is not written on its own.
    std::vector<BYTE> (*write)(const std::vector<BYTE>&);
};

// Record appears in no parameter, so it has to be named at the call. The size comes from the
// record's own GetSize, to be compared with the layout written by hand.
template <typename Record>
LayoutCase Case(const char* name, const char* layout) {
    return {name, layout, static_cast<std::size_t>(Record::GetSize()), &Converted<Record>, &Written<Record>};
}

// A new record needs a row here to be covered by the three tests below. ChatBodyHead is spelled
// out without Case, with its size worked out by hand: 4 + 4 + 20 + 4 + 14 + 2 = 48.
const LayoutCase kCases[] = {
    Case<MoveRecord>("MoveRecord", "s s s f i i s s"),
    Case<NewRoundBody>("NewRoundBody", "s f s"),
    Case<ReadyBody>("ReadyBody", "sx2"),
    Case<StartBody>("StartBody", "sx2"),
    Case<GameStartBody>("GameStartBody", "sx2"),
    Case<GameConfigBody>("GameConfigBody", "sx8"),
    Case<TimeProposalBody>("TimeProposalBody", "sx5"),
    Case<TimeAnswerBody>("TimeAnswerBody", "sx6"),
    Case<SwapRequestBody>("SwapRequestBody", "sx2"),
    Case<SwapAnswerBody>("SwapAnswerBody", "sx3"),
    Case<ResumeAnswerBody>("ResumeAnswerBody", "sx2"),
    Case<TakeBackRequestBody>("TakeBackRequestBody", "sx3"),
    Case<TakeBackAnswerBody>("TakeBackAnswerBody", "sx4"),
    Case<DrawRequestBody>("DrawRequestBody", "sx3"),
    Case<DrawAnswerBody>("DrawAnswerBody", "sx3"),
    Case<SealRequestBody>("SealRequestBody", "sx3"),
    Case<SealAnswerBody>("SealAnswerBody", "sx4"),
    Case<GameResultBody>("GameResultBody", "sx4"),
    Case<LossNoticeBody>("LossNoticeBody", "sx2"),
    Case<TimeOverBody>("TimeOverBody", "sx2"),
    Case<GameScoreBody>("GameScoreBody", "ix10"),
    Case<PlayTimeNoticeBody>("PlayTimeNoticeBody", "sx2"),
    Case<ResumeRequestHead>("ResumeRequestHead", "s f i s f ix2 sx12"),
    Case<RecoverTableBody>("RecoverTableBody", "s f ix8 sx2"),
    Case<RecoverConfigBody>("RecoverConfigBody", "sx10"),
    Case<RecoverGameBody>("RecoverGameBody", "sx15"),
    Case<LoginBody>("LoginBody", "i sx6"),
    Case<UserEnterBody>("UserEnterBody", "i sx2"),
    Case<LoginResultBody>("LoginResultBody", "sx3 f i"),
    Case<PlayerQuitUnsyncedBody>("PlayerQuitUnsyncedBody", "i s f"),
    Case<SequenceSyncBody>("SequenceSyncBody", "ix7"),
    Case<UserDisconnectedBody>("UserDisconnectedBody", "i sx2"),
    Case<PlayerQuitBody>("PlayerQuitBody", "i sx2"),
    Case<UserLeaveBody>("UserLeaveBody", "i sx3 f"),
    Case<QuitRequestBody>("QuitRequestBody", "i sx2"),
    Case<QuitAnswerBody>("QuitAnswerBody", "i s f i sx2"),
    Case<QuitDeniedBody>("QuitDeniedBody", "s f i s f"),
    Case<PlayerInfoBody>("PlayerInfoBody", "i b34 b34 sx6 ix3 b48 i b12 i s f ix5 s f ix4 s f i sx4 ix3 b20"),
    {"ChatBodyHead", "i sx2 b20 i sx7 f", 48, &Converted<ChatBodyHead>, nullptr},
    Case<ActionRecord>("ActionRecord", "s f ix2 s f ix2 sx2 b200"),
    Case<MagicActionFailedBody>("MagicActionFailedBody", "s f ix4"),
    Case<AvatarRecord>("AvatarRecord", "i ix5 s b40 b32 s b40 b32 s f"),
};

TEST(BodyLayout, SizeIsTheSumOfTheWireFields) {
    for (const LayoutCase& c : kCases) {
        // The other two tests make a pattern of c.size bytes but walk it by the layout, so they
        // depend on this equality to stay inside the vector.
        EXPECT_EQ(c.size, SizeOf(Parse(c.layout))) << c.name;
    }
}

TEST(BodyLayout, ToHostOrderSwapsEveryNumberByItsWidthAndNothingElse) {
    for (const LayoutCase& c : kCases) {
        const std::vector<Field> fields = Parse(c.layout);
        const std::vector<BYTE> wire = Pattern(c.size);
        // Fillers are expected unchanged here, hence the false: reading does not clear them, only
        // writing does.
        EXPECT_EQ(c.convert(wire), Expected(fields, wire, false)) << c.name;
    }
}

TEST(BodyLayout, WritingGivesNetworkOrderWithZeroFillers) {
    for (const LayoutCase& c : kCases) {
        if (c.write == nullptr) {
            continue;
        }
        const std::vector<Field> fields = Parse(c.layout);
        const std::vector<BYTE> host = Pattern(c.size);
        EXPECT_EQ(c.write(host), Expected(fields, host, true)) << c.name;
    }
}

}  // namespace
