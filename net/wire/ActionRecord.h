// A magic action sent from one person to another or to the whole table, and the server's refusal.
#pragma once

#include <cstddef>
#include <cstdint>

struct MessageHeader;
class PacketBuffer;

// The same layout sent and received.
struct ActionRecord {
    // A random number per action.
    short m_nSerial = 0;
    char m_szFiller1[2] = {0, 0};
    // Type and item id of the action in the catalogue.
    std::int32_t m_nType = 0;
    std::int32_t m_nItemId = 0;
    short m_nReserved1 = 0;
    char m_szFiller2[2] = {0, 0};
    std::int32_t m_nSenderId = 0;
    // 0 is everyone at the table.
    std::int32_t m_nReceiverId = 0;
    short m_nReserved2 = 0;
    short m_nTextLength = 0;
    // The action's words, GBK, zero-terminated unless they fill the field.
    char m_szText[200] = {};

    // Swaps the numeric fields between network and host order (the same swap both ways).
    void ToHostOrder();
    // In network order afterwards; with a header, the header is finished and goes in front.
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 228; }
};

struct MagicActionFailedBody {
    short m_nReserved1 = 0;
    char m_szFiller[2] = {0, 0};
    std::int32_t m_nReserved[3] = {0, 0, 0};
    std::int32_t m_nFailureCode = 0;

    // Swaps the numeric fields between network and host order (the same swap both ways).
    void ToHostOrder();
    // In network order afterwards; with a header, the header is finished and goes in front.
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 20; }
};

static_assert(sizeof(ActionRecord) == ActionRecord::GetSize());
static_assert(offsetof(ActionRecord, m_nType) == 4);
static_assert(offsetof(ActionRecord, m_nItemId) == 8);
static_assert(offsetof(ActionRecord, m_nReserved1) == 12);
static_assert(offsetof(ActionRecord, m_nSenderId) == 16);
static_assert(offsetof(ActionRecord, m_nReceiverId) == 20);
static_assert(offsetof(ActionRecord, m_nReserved2) == 24);
static_assert(offsetof(ActionRecord, m_nTextLength) == 26);
static_assert(offsetof(ActionRecord, m_szText) == 28);
static_assert(sizeof(MagicActionFailedBody) == MagicActionFailedBody::GetSize());
static_assert(offsetof(MagicActionFailedBody, m_nReserved) == 4);
static_assert(offsetof(MagicActionFailedBody, m_nFailureCode) == 16);
