/*
 * Moves values between memory and a CFile in a fixed byte layout. Numbers pass through
 * StoreLittleEndian or LoadLittleEndian, and these, like the text of strings, end in Store or
 * Load, which check the archive's direction. No type marks are written, so values must be loaded
 * with the same types and in the same order as they were stored.
 */
#include "platform/mfc/Archive.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>

#include "platform/mfc/Exceptions.h"
#include "platform/mfc/File.h"

// The file is only borrowed: it must stay valid for as long as values are moved.
CArchive::CArchive(CFile* file, UINT mode) : m_pFile(file), m_nMode(mode) {}

void CArchive::Store(const void* bytes, UINT count) {
    if (!IsStoring()) {
        throw CArchiveException(CArchiveException::readOnly);
    }
    m_pFile->Write(bytes, count);
}

void CArchive::Load(void* bytes, UINT count) {
    if (!IsLoading()) {
        throw CArchiveException(CArchiveException::writeOnly);
    }
    // A short read counts as failure, so callers never go on with a partly filled buffer.
    if (m_pFile->Read(bytes, count) != count) {
        throw CArchiveException(CArchiveException::endOfFile);
    }
}

// At most 8 bytes fit the buffer. Shifting makes the layout independent of the machine's byte
// order: 0x1234 in two bytes is 34 12.
void CArchive::StoreLittleEndian(std::uint64_t value, int bytes) {
    BYTE buffer[8];
    for (int i = 0; i < bytes; ++i) {
        buffer[i] = static_cast<BYTE>(value >> (8 * i));
    }
    Store(buffer, static_cast<UINT>(bytes));
}

std::uint64_t CArchive::LoadLittleEndian(int bytes) {
    BYTE buffer[8];
    Load(buffer, static_cast<UINT>(bytes));
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        // Widened before the shift, since a BYTE would be promoted to int, too narrow for the
        // upper four bytes.
        value |= static_cast<std::uint64_t>(buffer[i]) << (8 * i);
    }
    return value;
}

CArchive& CArchive::operator<<(BYTE value) {
    StoreLittleEndian(value, 1);
    return *this;
}

CArchive& CArchive::operator<<(WORD value) {
    StoreLittleEndian(value, 2);
    return *this;
}

CArchive& CArchive::operator<<(DWORD value) {
    StoreLittleEndian(value, 4);
    return *this;
}

CArchive& CArchive::operator<<(double value) {
    std::uint64_t bits = 0;
    // Copies the bit pattern without converting the number: 1.0 becomes 0x3FF0000000000000.
    std::memcpy(&bits, &value, sizeof bits);
    StoreLittleEndian(bits, 8);
    return *this;
}

CArchive& CArchive::operator<<(const CString& value) {
    auto length = static_cast<DWORD>(value.GetLength());
    // Length 300 is written FF 2C 01, and 70000 is written FF FF FF 70 11 01 00. Length 0xFFFE
    // takes the DWORD form, because the reader rejects that value as a WORD.
    if (length < 0xFF) {
        *this << static_cast<BYTE>(length);
    } else if (length < 0xFFFE) {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(length);
    } else {
        *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << length;
    }
    Store(value.GetString(), length);
    return *this;
}

CArchive& CArchive::operator>>(BYTE& value) {
    value = static_cast<BYTE>(LoadLittleEndian(1));
    return *this;
}

CArchive& CArchive::operator>>(WORD& value) {
    value = static_cast<WORD>(LoadLittleEndian(2));
    return *this;
}

CArchive& CArchive::operator>>(DWORD& value) {
    value = static_cast<DWORD>(LoadLittleEndian(4));
    return *this;
}

CArchive& CArchive::operator>>(double& value) {
    std::uint64_t bits = LoadLittleEndian(8);
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

// The target is assigned only after all bytes have arrived, so a throw on the way leaves it
// unchanged.
CArchive& CArchive::operator>>(CString& value) {
    BYTE shortLength = 0;
    *this >> shortLength;
    DWORD length = shortLength;
    if (shortLength == 0xFF) {
        WORD wordLength = 0;
        *this >> wordLength;
        length = wordLength;
        if (wordLength == 0xFFFF) {
            *this >> length;
        } else if (wordLength == 0xFFFE) {
            // Not a length this format writes.
            throw CArchiveException(CArchiveException::genericException);
        }
    }
    // Checked before any text is read or allocated for.
    if (length > static_cast<DWORD>(std::numeric_limits<int>::max())) {
        throw CArchiveException(CArchiveException::genericException);
    }
    // Read in pieces, so a length that the file does not back never becomes one large allocation.
    constexpr DWORD piece = 64 * 1024;
    std::string text;
    while (text.size() < length) {
        std::size_t done = text.size();
        // A length of 150000 is read as 65536, 65536 and 18928 bytes.
        DWORD count = std::min<DWORD>(piece, length - static_cast<DWORD>(done));
        text.resize(done + count);
        Load(text.data() + done, count);
    }
    value = CString(text);
    return *this;
}
