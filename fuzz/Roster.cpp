// The table server's roster: read, or refused with an error that names the file; the users it
// knows have names that fit their fields and avatars that stay in the avatar folder.
#include "tools/tableserver/Roster.h"

#include <string>

#include "fuzz/Check.h"
#include "fuzz/FuzzInput.h"

using namespace tableserver;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::uint32_t probe = input.Word();
    const std::vector<std::uint8_t> text = input.Rest();
    try {
        Roster roster = Roster::Parse(std::string(text.begin(), text.end()), "roster.ini");
        for (std::uint32_t id : {probe, probe + 1000u, 1001u}) {
            if (const Person* person = roster.Find(id)) {
                Check(person->username.size() <= 33 && person->nickname.size() <= 33, "names fit 33 bytes");
                Check(person->avatar.find("..") == std::string::npos &&
                          person->avatar.find_first_of("\\/:") == std::string::npos,
                      "an avatar stays in its folder");
                person->ToPlayerInfo(4, 0, -1);
            }
        }
    } catch (const IniError& error) {
        Check(std::string(error.what()).find("roster.ini") != std::string::npos, "the error names the file");
    }
    return 0;
}
