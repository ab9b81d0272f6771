// Writing a body record: in network order, alone or behind a header that is finished with the
// client's sequence.
#pragma once

#include <cstddef>
#include <cstring>

struct MessageHeader;
class PacketBuffer;

// The body is one part, or two joined (a fixed part and the text or moves behind it); with a header,
// the header is finished first and goes in front.
void FillBodyPacket(PacketBuffer& out, MessageHeader* pHeader, const void* pPart, std::size_t nPart,
                    const void* pRest = nullptr, std::size_t nRest = 0);

// Converts a fixed-size record in place to network order and writes it; the record is not used in host
// order afterwards. Its fillers go out as zero whatever they held.
template <typename Record, typename... Filler>
void WriteRecord(Record& record, PacketBuffer& out, MessageHeader* pHeader, Filler&... fillers) {
    (std::memset(fillers, 0, sizeof(fillers)), ...);
    record.ToHostOrder();
    FillBodyPacket(out, pHeader, &record, Record::GetSize());
}
