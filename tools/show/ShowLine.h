// What the show tool is told on its command line: the one argument after its path,
// "/<show file>#<left>#<top>#<right>#<bottom>#<window>#<words>#<windowless>". The show file may
// hold '#' itself, so the fields are found at the last seven '#'.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct ShowLine {
    // GBK, Windows form.
    std::string file;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    // The window the copy-data message goes to, as a signed decimal.
    std::int32_t window = 0;
    std::string words;
    int windowless = 1;

    // None without seven '#' or without a window handle written as a number.
    static std::optional<ShowLine> Parse(std::string_view argument);
    // The fields on one line, separated by tabs; a tab, a line break or a backslash in the file or
    // the words is written as "\t", "\n", "\r" or "\\".
    std::string RecordLine() const;
};
