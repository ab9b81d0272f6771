// The private-profile reader over a file of any bytes, with the section and key from the input's first
// two lines and a buffer size from its next byte: the copy is terminated inside the buffer, nothing
// past the buffer is written, and a cut copy is a prefix of the whole value ending on a whole GBK
// character.
#include "platform/base/PrivateProfile.h"

#include <string>
#include <vector>

#include "fuzz/Check.h"
#include "fuzz/EndsOnCharacter.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/ScratchFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::string section = input.Line();
    const std::string key = input.Line();
    const DWORD small = 1 + input.Byte() % 64;
    ScratchFiles::Put("fuzz.ini", input.Rest());
    const std::string file = ScratchFiles::Windows() + "fuzz.ini";

    std::vector<char> whole(70000, '\x7F');
    const DWORD n = GetPrivateProfileString(section.c_str(), key.c_str(), "dflt", whole.data(),
                                            static_cast<DWORD>(whole.size()), file.c_str());
    Check(n < whole.size() && whole[n] == '\0', "the whole value is terminated");
    const std::string value(whole.data(), n);

    constexpr std::size_t kGuard = 8;
    std::vector<char> cut(small + kGuard, '\x7F');
    const DWORD m =
        GetPrivateProfileString(section.c_str(), key.c_str(), "dflt", cut.data(), small, file.c_str());
    Check(m < small && cut[m] == '\0', "a cut copy is terminated inside the buffer");
    for (std::size_t i = small; i < cut.size(); ++i) {
        Check(cut[i] == '\x7F', "nothing is written past the buffer");
    }
    Check(value.compare(0, m, cut.data(), m) == 0, "a cut copy is a prefix of the value");
    Check(EndsOnCharacter(value, m), "a cut copy ends on a whole character");
    return 0;
}
