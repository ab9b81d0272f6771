// The registry file's text: whatever loads saves to a text that loads to the same text again.
#include <string>
#include <string_view>

#include "fuzz/Check.h"
#include "platform/registry/RegistryStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CRegistryStore store;
    store.Load(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string saved = store.Save();
    CRegistryStore again;
    again.Load(saved);
    Check(again.Save() == saved, "save, load, save is stable");
    return 0;
}
