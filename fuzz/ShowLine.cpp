// The show tool's command line of any bytes: a line that parses names a window, its record line
// has its eight fields on one line, and the fields written back in the line's form read the same.
#include "tools/show/ShowLine.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "fuzz/Check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::optional<ShowLine> line = ShowLine::Parse(text);
    if (!line) {
        return 0;
    }
    const std::string record = line->RecordLine();
    Check(std::count(record.begin(), record.end(), '\t') == 7, "eight fields");
    Check(std::count(record.begin(), record.end(), '\n') == 1 && record.back() == '\n', "one line");
    Check(line->words.find('#') == std::string::npos, "the words hold no field mark");
    const std::string again = "/" + line->file + "#" + std::to_string(line->left) + "#" + std::to_string(line->top) +
                              "#" + std::to_string(line->right) + "#" + std::to_string(line->bottom) + "#" +
                              std::to_string(line->window) + "#" + line->words + "#" +
                              std::to_string(line->windowless);
    const std::optional<ShowLine> reread = ShowLine::Parse(again);
    Check(reread && reread->file == line->file && reread->window == line->window && reread->words == line->words,
          "written back, the same line");
    return 0;
}
