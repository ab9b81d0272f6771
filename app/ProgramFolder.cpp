#include "app/ProgramFolder.h"

#include <vector>

#include "platform/mfc/ModuleFileName.h"

namespace {

// Room for any native path; a path that fills it may have been cut and would name another folder.
constexpr DWORD kPathRoom = 8192;

}  // namespace

bool GetProgramFolder(CString& folder) {
    std::vector<char> path(kPathRoom);
    DWORD length = GetModuleFileName(nullptr, path.data(), kPathRoom);
    if (length == 0 || length >= kPathRoom - 1) {
        return false;
    }
    CString program(path.data(), static_cast<int>(length));
    folder = program.Left(program.ReverseFind('\\') + 1);
    return true;
}
