/*
 * Builds one contiguous block from up to three parts; the shorter overloads pass null parts of
 * size zero to the longest one, which does the copying.
 */
#include "net/wire/PacketBuffer.h"

#include <cstring>

namespace {

// A part of size zero is skipped because its pointer may be null, which memcpy must not be given
// even for zero bytes.
BYTE* Append(BYTE* pTo, const void* pFrom, std::size_t n) {
    if (n != 0) {
        std::memcpy(pTo, pFrom, n);
    }
    return pTo + n;
}

}  // namespace

void PacketBuffer::Fill(const void* pPart, std::size_t nPart) {
    Fill(pPart, nPart, nullptr, 0, nullptr, 0);
}

void PacketBuffer::Fill(const void* pFirst, std::size_t nFirst, const void* pSecond, std::size_t nSecond) {
    Fill(pFirst, nFirst, pSecond, nSecond, nullptr, 0);
}

void PacketBuffer::Fill(const void* pFirst, std::size_t nFirst, const void* pSecond, std::size_t nSecond,
                        const void* pThird, std::size_t nThird) {
    // A fresh zero-filled block: a part may lie inside the old one.
    std::vector<BYTE> block(nFirst + nSecond + nThird);
    BYTE* p = block.data();
    p = Append(p, pFirst, nFirst);
    p = Append(p, pSecond, nSecond);
    Append(p, pThird, nThird);
    m_block.swap(block);
}
