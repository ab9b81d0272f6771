// An owned block of bytes into which headers and bodies are written. Every fill copies its parts, so
// the sources may go away at once; a new fill replaces the old block.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/WinTypes.h"

class PacketBuffer {
public:
    // A header alone, or a body alone.
    void Fill(const void* pPart, std::size_t nPart);
    // A finished header followed by a body.
    void Fill(const void* pFirst, std::size_t nFirst, const void* pSecond, std::size_t nSecond);
    // A finished header, the fixed part of a body and its variable text, joined.
    void Fill(const void* pFirst, std::size_t nFirst, const void* pSecond, std::size_t nSecond,
              const void* pThird, std::size_t nThird);

    // The block; null before the first fill and after an empty one.
    const BYTE* GetData() const { return m_block.empty() ? nullptr : m_block.data(); }
    std::size_t GetSize() const { return m_block.size(); }

private:
    std::vector<BYTE> m_block;
};
