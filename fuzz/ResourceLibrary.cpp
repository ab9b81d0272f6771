// A resource library file: parsed; the strings and icons a caller asks for by id, by "#id" and by
// name are read (texts converted, icons decoded).
#include "platform/res/ResourceLibrary.h"

#include <string_view>
#include <vector>

#include "fuzz/Check.h"
#include "fuzz/FuzzInput.h"
#include "platform/base/Gbk.h"
#include "platform/gdi/IcoDecoder.h"
#include "platform/res/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    // One byte, so ids run from 0 to 255.
    const WORD id = input.Byte();
    const std::vector<std::uint8_t> bytes = input.Rest();
    const auto library = CResourceLibrary::Parse(bytes);
    if (!library) {
        return 0;
    }
    const std::string number = "#" + std::to_string(id);
    const std::string name = "IDI_" + std::to_string(id);
    for (LPCSTR type : {RT_STRING, RT_ICON}) {
        // The same id in three spellings: for 5 these are the number packed into the pointer, "#5"
        // and "IDI_5". The first is no readable string, and for 0 it is a null pointer.
        for (LPCSTR wanted : {MAKEINTRESOURCE(id), number.c_str(), name.c_str()}) {
            const CResourceLibrary::Entry* entry = library->Find(wanted, type);
            if (entry == nullptr) {
                continue;
            }
            // Checked before Data is used, because the decoder and the text conversion read
            // entry->size bytes from there.
            Check(entry->offset + entry->size <= bytes.size(), "an entry lies inside the file");
            const unsigned char* p = library->Data(*entry);
            // Comparing pointers is enough here, as type is one of the two constants the loop
            // lists.
            if (type == RT_ICON) {
                CIcoDecoder::Decode(p, entry->size, 32, 32);
            } else {
                Gbk::ToUtf8(std::string_view(reinterpret_cast<const char*>(p), entry->size));
            }
        }
    }
    return 0;
}
