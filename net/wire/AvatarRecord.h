// A person's avatar show; the avatar messages carry several back to back.
#pragma once

#include <cstddef>
#include <cstdint>

struct MessageHeader;
class PacketBuffer;

// More records in one message are refused.
constexpr int MAX_AVATAR_RECORDS = 64;

struct AvatarRecord {
    // The person the record belongs to.
    std::int32_t m_nUserId = 0;
    // The unread numbers are converted with the others all the same.
    std::int32_t m_nUnread1[5] = {};
    short m_nUnread2 = 0;
    char m_szUnused1[40] = {};
    char m_szUnused2[32] = {};
    short m_nUnread3 = 0;
    // Relative to the avatar folder; zero-terminated unless it fills the field.
    char m_szFileName[40] = {};
    char m_szUnused3[32] = {};
    // 1 Flash.
    short m_nShowType = 0;
    char m_szFiller[2] = {0, 0};

    // Swaps the numeric fields between network and host order (the same swap both ways).
    void ToHostOrder();
    // In network order afterwards; with a header, the header is finished and goes in front.
    void WritePacket(PacketBuffer& out, MessageHeader* pHeader = nullptr);
    static constexpr int GetSize() { return 176; }
};

static_assert(sizeof(AvatarRecord) == AvatarRecord::GetSize());
static_assert(offsetof(AvatarRecord, m_nUnread1) == 4);
static_assert(offsetof(AvatarRecord, m_nUnread2) == 24);
static_assert(offsetof(AvatarRecord, m_szUnused1) == 26);
static_assert(offsetof(AvatarRecord, m_szUnused2) == 66);
static_assert(offsetof(AvatarRecord, m_nUnread3) == 98);
static_assert(offsetof(AvatarRecord, m_szFileName) == 100);
static_assert(offsetof(AvatarRecord, m_szUnused3) == 140);
static_assert(offsetof(AvatarRecord, m_nShowType) == 172);
