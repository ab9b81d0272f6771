// The dialog template's text: parsed as the program parses its templates; a refusal names its fault.
#include "platform/mfc/DialogTemplate.h"

#include <string>
#include <string_view>

#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CDialogTemplate dialog;
    std::string error;
    if (!CDialogTemplate::Parse(std::string_view(reinterpret_cast<const char*>(data), size), dialog,
                                &error)) {
        Check(!error.empty(), "a refused template says why");
    }
    return 0;
}
