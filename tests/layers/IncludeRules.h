// The folders of the house and which may include which: the platform's folders only lower ones
// (base at the bottom), net/wire only platform/base, the model also net/wire, the client's folders
// (app, net, board, table, ui, show) each other and everything below, the tools net/wire and the
// platform (platform/com only the lobby and the show tool). Tests, benchmarks and fuzzers may
// include anything.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct IncludeViolation {
    std::string file;  // relative to the tree's top, with '/'
    int line;
    std::string included;
    std::string reason;
};

// The layer a path of the tree belongs to ("platform/wm", "wire", "model", "client",
// "tools/lobby", "tests"), or "" outside the house.
std::string LayerOf(const std::string& path);
// Why an include from one layer into another is refused; empty when it is allowed.
std::string RefusalOf(const std::string& from, const std::string& to);
// Every #include "..." of the tree's sources and headers that the rules refuse, by file and line.
std::vector<IncludeViolation> CheckIncludes(const std::filesystem::path& top);
