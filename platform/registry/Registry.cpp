/*
 * Serves the registry calls from a text file and keeps no state between calls but the table of
 * open handles. A call that reads or changes keys takes g_mutex, opens a Session that loads the
 * file, turns handle and subkey into a root and path with Locate, and works on the loaded
 * CRegistryStore. A change reaches the file through Commit, which writes the whole store back;
 * without it the change is lost with the Session. Handles hold paths rather than pointers, because
 * the store is built anew for each Session.
 */
#include "platform/registry/Registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/registry/RegistryStore.h"

namespace {

constexpr std::uintptr_t kFirstRoot = 0x80000000u;

// What an open handle stands for; the key itself is looked up again at every call, because the
// file may have changed under it.
struct KeyRef {
    int root = 0;
    std::vector<std::string> path;
};

// Guards the handle table and the counter. HandleKey and NewHandle expect the caller to hold it
// and must not lock it again, as it is not recursive.
std::mutex g_mutex;
std::map<std::uintptr_t, KeyRef> g_handles;
// Starts at 1, so a null HKEY is not in the table. Numbers are not handed out again, so a closed
// handle stays invalid.
std::uintptr_t g_nextHandle = 1;

// An empty variable counts as unset, and XDG_CONFIG_HOME must also be an absolute path. The user
// database is asked only when HOME gives nothing.
std::string RegistryFile() {
    if (const char* file = std::getenv("TARVIK_REGISTRY"); file != nullptr && *file != '\0') {
        return file;
    }
    std::string config;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        config = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (home == nullptr || *home == '\0') {
            const passwd* user = getpwuid(getuid());
            home = user != nullptr ? user->pw_dir : "";
        }
        config = std::string(home) + "/.config";
    }
    return config + "/tarvik/registry";
}

// A file that cannot be read whole reads as damaged, that is empty.
std::string ReadAll(const std::string& file) {
    std::string text;
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return text;
    }
    char buffer[4096];
    ssize_t n = 0;
    // An interrupted read is tried again. The loop ends with 0 at the end of the file, or with a
    // negative count for a real error.
    while ((n = read(fd, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    if (n < 0) {
        text.clear();
    }
    close(fd);
    return text;
}

bool MakeFolders(const std::string& file) {
    // Starts after the leading slash and makes each folder from the top down, leaving out the last
    // part, which is the file itself. A folder that is already there is no error.
    for (std::size_t slash = file.find('/', 1); slash != std::string::npos;
         slash = file.find('/', slash + 1)) {
        if (mkdir(file.substr(0, slash).c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
    }
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A temporary file beside the registry, renamed over it: a failed write leaves the old file whole.
bool SaveFile(const std::string& file, const std::string& text) {
    if (!MakeFolders(file)) {
        return false;
    }
    std::string temp = file + ".XXXXXX";
    // mkostemp replaces the X's inside temp, so the string then holds the real name that rename
    // and unlink need.
    const int fd = mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // The data must be on the disk before the rename, or a crash could leave the registry's name
    // on an unfinished file. In the next line close stands before ok, so the descriptor is
    // released even after a failed write.
    bool ok = WriteAll(fd, text) && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    if (ok && rename(temp.c_str(), file.c_str()) == 0) {
        return true;
    }
    unlink(temp.c_str());
    return false;
}

// One call's view of the registry file. A changing call holds a lock file beside it from reading to
// writing, so that another process (the lobby, a second client) cannot slip a change in between.
class Session {
public:
    explicit Session(bool changing) : m_file(RegistryFile()) {
        if (changing && MakeFolders(m_file)) {
            // The lock sits on a file of its own because SaveFile replaces the registry file; a
            // lock on that one would stay with the old file after the rename.
            m_lock = open((m_file + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            if (m_lock >= 0) {
                while (flock(m_lock, LOCK_EX) != 0 && errno == EINTR) {
                }
            }
        }
        // The load must follow the lock, or it could miss another process's change. A reading
        // session takes no lock: the rename shows it either the old file or the new one, whole.
        m_store.Load(ReadAll(m_file));
    }
    ~Session() {
        if (m_lock >= 0) {
            close(m_lock);
        }
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    CRegistryStore& Store() { return m_store; }
    LONG Commit() { return SaveFile(m_file, m_store.Save()) ? ERROR_SUCCESS : ERROR_CANTWRITE; }

private:
    std::string m_file;
    int m_lock = -1;
    CRegistryStore m_store;
};

// A root is known by its number: HKEY_LOCAL_MACHINE, 0x80000002, gives root 2 with an empty path.
// Any other handle must be in the table.
LONG HandleKey(HKEY hKey, KeyRef* ref) {
    const auto value = reinterpret_cast<std::uintptr_t>(hKey);
    if (value >= kFirstRoot && value < kFirstRoot + CRegistryStore::kRootCount) {
        ref->root = static_cast<int>(value - kFirstRoot);
        ref->path.clear();
        return ERROR_SUCCESS;
    }
    const auto it = g_handles.find(value);
    if (it == g_handles.end()) {
        return ERROR_INVALID_HANDLE;
    }
    *ref = it->second;
    return ERROR_SUCCESS;
}

// The handle's key with subKey appended; the handle's own key must still be in the file.
LONG Locate(Session& session, HKEY hKey, LPCSTR subKey, KeyRef* full) {
    KeyRef base;
    if (const LONG error = HandleKey(hKey, &base); error != ERROR_SUCCESS) {
        return error;
    }
    std::vector<std::string> parts;
    if (!CRegistryStore::SplitPath(subKey, &parts)) {
        return ERROR_BAD_PATHNAME;
    }
    if (session.Store().Find(base.root, base.path) == nullptr) {
        return ERROR_KEY_DELETED;
    }
    *full = base;
    full->path.insert(full->path.end(), parts.begin(), parts.end());
    return ERROR_SUCCESS;
}

HKEY NewHandle(const KeyRef& ref) {
    const std::uintptr_t value = g_nextHandle++;
    g_handles[value] = ref;
    return reinterpret_cast<HKEY>(value);
}

}  // namespace

LONG RegCreateKeyEx(HKEY hKey, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                    PHKEY result, LPDWORD disposition) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    Session session(true);
    KeyRef ref;
    if (const LONG error = Locate(session, hKey, subKey, &ref); error != ERROR_SUCCESS) {
        return error;
    }
    bool created = false;
    session.Store().Create(ref.root, ref.path, &created);
    // Nothing is written when the key was already there. The commit comes before the handle is
    // made, so a failed save hands none out.
    if (created) {
        if (const LONG error = session.Commit(); error != ERROR_SUCCESS) {
            return error;
        }
    }
    *result = NewHandle(ref);
    if (disposition != nullptr) {
        *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    }
    return ERROR_SUCCESS;
}

LONG RegOpenKeyEx(HKEY hKey, LPCSTR subKey, DWORD, REGSAM, PHKEY result) {
    if (result == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    Session session(false);
    KeyRef ref;
    if (const LONG error = Locate(session, hKey, subKey, &ref); error != ERROR_SUCCESS) {
        return error;
    }
    if (session.Store().Find(ref.root, ref.path) == nullptr) {
        return ERROR_FILE_NOT_FOUND;
    }
    *result = NewHandle(ref);
    return ERROR_SUCCESS;
}

LONG RegSetValueEx(HKEY hKey, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    RegistryValue value;
    value.name = valueName != nullptr ? valueName : "";
    value.type = type;
    if (type == REG_SZ) {
        if (data == nullptr && size != 0) {
            return ERROR_INVALID_PARAMETER;
        }
        const char* text = reinterpret_cast<const char*>(data);
        value.text.assign(text, size != 0 ? strnlen(text, size) : 0);
    } else if (type == REG_DWORD) {
        if (data == nullptr || size != 4) {
            return ERROR_INVALID_PARAMETER;
        }
        // Lowest byte first, put together by shifts so that the host's byte order does not matter:
        // 10 27 00 00 gives 0x2710, that is 10000.
        value.number = static_cast<DWORD>(data[0]) | (static_cast<DWORD>(data[1]) << 8) |
                       (static_cast<DWORD>(data[2]) << 16) | (static_cast<DWORD>(data[3]) << 24);
    } else {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    Session session(true);
    KeyRef ref;
    if (const LONG error = Locate(session, hKey, nullptr, &ref); error != ERROR_SUCCESS) {
        return error;
    }
    // Locate has just found this key, so Find cannot give null here. The folded name is the map's
    // key, while the value keeps the caller's spelling, which replaces that of an earlier set.
    session.Store().Find(ref.root, ref.path)->values[CRegistryStore::Fold(value.name)] = value;
    return session.Commit();
}

LONG RegQueryValueEx(HKEY hKey, LPCSTR valueName, LPDWORD, LPDWORD type, LPBYTE data, LPDWORD size) {
    if (data != nullptr && size == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    Session session(false);
    KeyRef ref;
    if (const LONG error = Locate(session, hKey, nullptr, &ref); error != ERROR_SUCCESS) {
        return error;
    }
    const RegistryKey* key = session.Store().Find(ref.root, ref.path);
    const auto it = key->values.find(CRegistryStore::Fold(valueName != nullptr ? valueName : ""));
    if (it == key->values.end()) {
        return ERROR_FILE_NOT_FOUND;
    }
    const RegistryValue& value = it->second;
    std::string bytes;
    if (value.type == REG_DWORD) {
        for (int shift = 0; shift < 32; shift += 8) {
            bytes += static_cast<char>((value.number >> shift) & 0xFF);
        }
    } else {
        bytes = value.text + '\0';
    }
    if (type != nullptr) {
        *type = value.type;
    }
    if (size == nullptr) {
        return ERROR_SUCCESS;
    }
    // The capacity must be read first, as the same variable then takes the needed size, which the
    // caller gets with ERROR_MORE_DATA too. The text "abc" needs 4 bytes with its terminator.
    const DWORD capacity = *size;
    *size = static_cast<DWORD>(bytes.size());
    if (data == nullptr) {
        return ERROR_SUCCESS;
    }
    if (capacity < bytes.size()) {
        if (value.type == REG_SZ && capacity > 0) {
            data[0] = 0;
        }
        return ERROR_MORE_DATA;
    }
    std::memcpy(data, bytes.data(), bytes.size());
    return ERROR_SUCCESS;
}

LONG RegDeleteKey(HKEY hKey, LPCSTR subKey) {
    if (subKey == nullptr || *subKey == '\0') {
        return ERROR_INVALID_PARAMETER;  // a key is deleted from its parent
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    Session session(true);
    KeyRef ref;
    if (const LONG error = Locate(session, hKey, subKey, &ref); error != ERROR_SUCCESS) {
        return error;
    }
    // Handles to the deleted keys stay in the table. Looking a key up through them gives
    // ERROR_KEY_DELETED until a key is created at that path again.
    if (!session.Store().Delete(ref.root, ref.path)) {
        return ERROR_FILE_NOT_FOUND;
    }
    return session.Commit();
}

LONG RegCloseKey(HKEY hKey) {
    const auto value = reinterpret_cast<std::uintptr_t>(hKey);
    if (value >= kFirstRoot && value < kFirstRoot + CRegistryStore::kRootCount) {
        // Roots are not in the table, so closing one changes nothing and can be repeated.
        return ERROR_SUCCESS;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_handles.erase(value) == 1 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
