// The per-user folder the local-server sockets live in: "tarvik" in $XDG_RUNTIME_DIR, else
// "tarvik-<uid>" in the temporary folder ($TMPDIR, else /tmp). Only a folder of this user that
// nobody else may enter is used: a link, somebody else's folder or one open to others is refused,
// never repaired.
#pragma once

#include <string>

namespace RuntimeFolder {

std::string Path();
// Makes the folder (mode 0700) when it is missing; false, with the reason, when it is not safe.
bool Ensure(const std::string& path, std::string* problem);
// The folder exists and is safe.
bool IsSafe(const std::string& path, std::string* problem);

}  // namespace RuntimeFolder
