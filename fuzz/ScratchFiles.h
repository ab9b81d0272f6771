// A folder of the process's own under the temporary folder, for harnesses whose parser reads a file:
// the input is written there under a name and read back by the real code. Removed at exit.
#pragma once

#include <string>
#include <vector>

class ScratchFiles {
public:
    // The native path of the folder, made on first use.
    static const std::string& Native();
    // The same in Windows form, ending in a backslash, the way the system spells folders.
    static std::string Windows();
    // Writes the bytes under the name (a relative native path whose folders are made).
    static void Put(const std::string& name, const std::vector<unsigned char>& bytes);
};
