// The line-based INI reader of the settings and the skin layout over a file of any bytes: a section
// and a key from the input's first two lines (so double-byte names meet double-byte text), every
// reader asked for them, and a reader that finds nothing leaves its output as it was.
#include "app/IniFile.h"

#include <cstring>
#include <string>

#include "fuzz/Check.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/ScratchFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    const std::string section = input.Line();
    const std::string key = input.Line();
    ScratchFiles::Put("fuzz.ini", input.Rest());

    CIniFile ini;
    ini.SetPath(ScratchFiles::Windows().c_str());
    ini.SetName("fuzz");
    Check(ini.OpenRead(), "the file opens");
    ini.FindSection(section.c_str());

    constexpr int kUntouched = 0x5A5A5A5A;
    bool flag = true;
    if (!ini.ReadBool(section.c_str(), key.c_str(), flag)) {
        Check(flag, "a bool not found is untouched");
    }
    int number = kUntouched;
    if (!ini.ReadInt(section.c_str(), key.c_str(), number)) {
        Check(number == kUntouched, "an int not found is untouched");
    }
    CString text = "untouched";
    if (!ini.ReadString(section.c_str(), key.c_str(), text)) {
        Check(text == "untouched", "a string not found is untouched");
    }
    COLORREF colour = kUntouched;
    if (!ini.ReadColor(section.c_str(), key.c_str(), colour)) {
        Check(colour == static_cast<COLORREF>(kUntouched), "a colour not found is untouched");
    }
    RECT rect{kUntouched, kUntouched, kUntouched, kUntouched};
    if (!ini.ReadRect(section.c_str(), key.c_str(), rect)) {
        Check(rect.left == kUntouched && rect.bottom == kUntouched, "a rectangle not found is untouched");
    }
    SIZE extent{kUntouched, kUntouched};
    if (!ini.ReadSize(section.c_str(), key.c_str(), extent)) {
        Check(extent.cx == kUntouched && extent.cy == kUntouched, "a size not found is untouched");
    }
    POINT point{kUntouched, kUntouched};
    if (!ini.ReadPoint(section.c_str(), key.c_str(), point)) {
        Check(point.x == kUntouched && point.y == kUntouched, "a point not found is untouched");
    }
    const CString trimmed = CIniFile::TrimSpaces(text);
    Check(trimmed.GetLength() <= text.GetLength(), "trimming never grows");
    ini.Close();
    return 0;
}
