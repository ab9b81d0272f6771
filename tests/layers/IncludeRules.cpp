/*
 * Checks the quoted includes of a source tree against an order of layers. CheckIncludes walks the
 * known top folders and passes both the including file and the included path through LayerOf;
 * RefusalOf then judges the pair, an empty reason meaning allowed. Included paths are read as
 * written from the tree's top, not resolved against the including file, so a bare file name has no
 * layer and is let through.
 */
#include "tests/layers/IncludeRules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <regex>

namespace {

// Bottom first: each may include those before it.
constexpr std::array<const char*, 13> kPlatformOrder{"base",    "res", "registry", "shell",   "sound",
                                                     "gdi",     "wm",  "com",      "gdiplus", "net",
                                                     "display", "mfc", "controls"};
// "net" here means what is left of that folder once LayerOf has taken out net/wire.
constexpr std::array<const char*, 6> kClientFolders{"app", "net", "board", "table", "ui", "show"};
constexpr std::array<const char*, 3> kAnythingGoes{"tests", "bench", "fuzz"};
constexpr std::array<const char*, 2> kComTools{"lobby", "show"};
// The folders scanned, in the order their violations are reported; a top folder missing here is
// not checked.
constexpr std::array<const char*, 12> kTops{"platform", "net",  "model", "app",   "board", "table",
                                            "ui",       "show", "tools", "tests", "bench", "fuzz"};

template <std::size_t N>
bool In(const std::array<const char*, N>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The place in kPlatformOrder, or -1 for an unlisted folder: "platform/wm" gives 6, "platform/gdi"
// 5. The layer must start with "platform/", because the prefix is cut off unchecked and substr
// throws on a shorter string such as "wire".
int PlatformRank(const std::string& layer) {
    const std::string folder = layer.substr(std::string("platform/").size());
    auto it = std::find(kPlatformOrder.begin(), kPlatformOrder.end(), folder);
    return it == kPlatformOrder.end() ? -1 : static_cast<int>(it - kPlatformOrder.begin());
}

bool IsPlatform(const std::string& layer) {
    return layer.rfind("platform/", 0) == 0;
}

}  // namespace

std::string LayerOf(const std::string& path) {
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) {
        return "";
    }
    const std::string top = path.substr(0, slash);
    const std::size_t next = path.find('/', slash + 1);
    // Without a second slash the rest is a file name, not a folder: "net/MainFrame.cpp" leaves
    // this empty and ends up as "client", while "platform/display/x11/X11Display.h" gives
    // "display" and deeper folders do not count.
    const std::string second = next == std::string::npos ? "" : path.substr(slash + 1, next - slash - 1);
    if (In(kAnythingGoes, top)) {
        return "tests";
    }
    if (top == "platform" || top == "tools") {
        return second.empty() ? "" : top + "/" + second;
    }
    // Has to come before the client folders, which include "net" and would claim the wire too.
    if (top == "net" && second == "wire") {
        return "wire";
    }
    if (top == "model") {
        return "model";
    }
    return In(kClientFolders, top) ? "client" : "";
}

std::string RefusalOf(const std::string& from, const std::string& to) {
    // Files of one layer may include each other, and this is decided before any rank is looked up.
    // An empty target lies outside the house and is not judged.
    if (from == to || from == "tests" || to.empty()) {
        return "";
    }
    // Standing ahead of the rules for each layer, this makes a new platform folder unusable from
    // other layers, tests excepted, until it has a place in kPlatformOrder.
    if (IsPlatform(to) && PlatformRank(to) < 0) {
        return to + " is no folder of the platform's order";
    }
    if (IsPlatform(from)) {
        if (PlatformRank(from) < 0) {
            return from + " is no folder of the platform's order";
        }
        // Strictly lower: wm (6) may use gdi (5), but not the reverse. IsPlatform is asked first
        // because PlatformRank needs the prefix.
        return IsPlatform(to) && PlatformRank(to) < PlatformRank(from)
                   ? ""
                   : "the platform uses only lower folders";
    }
    if (from == "wire") {
        return to == "platform/base" ? "" : "net/wire uses only platform/base";
    }
    if (from == "model") {
        return to == "platform/base" || to == "wire" ? "" : "the model uses only net/wire and platform/base";
    }
    if (from == "client") {
        return IsPlatform(to) || to == "wire" || to == "model"
                   ? ""
                   : "the client uses only the model, net/wire and the platform";
    }
    if (from.rfind("tools/", 0) == 0) {
        // Must precede the general rule below, which would admit platform/com for every tool.
        if (to == "platform/com") {
            return In(kComTools, from.substr(std::string("tools/").size()))
                       ? ""
                       : "only the lobby and the show tool use platform/com";
        }
        // Another tool is refused here as well; a tool's own files were let through at the top.
        return IsPlatform(to) || to == "wire" ? "" : "a tool uses only net/wire and the platform";
    }
    return "";
}

std::vector<IncludeViolation> CheckIncludes(const std::filesystem::path& top) {
    namespace fs = std::filesystem;
    // Matches quoted includes at the start of a line, blanks allowed around the '#'. Includes in
    // angle brackets and those behind "//" do not match.
    static const std::regex kInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<IncludeViolation> found;
    for (const char* name : kTops) {
        // A tree need not have every top folder, so a small test tree can be checked too.
        if (!fs::is_directory(top / name)) {
            continue;
        }
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top / name)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) {
                files.push_back(entry.path());
            }
        }
        // Directory iteration has no specified order; sorting makes the report repeatable.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const std::string relative = fs::relative(file, top).generic_string();
            const std::string from = LayerOf(relative);
            std::ifstream in(file);
            std::string text;
            for (int line = 1; std::getline(in, text); ++line) {
                std::smatch match;
                if (!std::regex_search(text, match, kInclude)) {
                    continue;
                }
                const std::string included = match[1].str();
                std::string reason = RefusalOf(from, LayerOf(included));
                if (!reason.empty()) {
                    found.push_back(IncludeViolation{relative, line, included, reason});
                }
            }
        }
    }
    return found;
}
