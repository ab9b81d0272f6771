// Writes a file the user keeps (records, the resume index, the settings) so that a failed write
// loses nothing: the new content goes to a temporary file beside the target, which replaces the
// target only when Commit succeeds. Until then the old file stays as it was, and a writer that is
// destroyed uncommitted removes its temporary file.
//
//     CSafeFileWriter writer(path);
//     if (writer.Open()) {
//         ... write the whole content to writer.GetTempPath() and close it ...
//         writer.Commit();
//     }
#pragma once

#include "platform/base/String.h"

class CSafeFileWriter {
public:
    // The target in Windows form.
    explicit CSafeFileWriter(const char* windowsPath);
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    // Creates the empty temporary file, with the target's permissions when it exists; false when the
    // folder refuses it.
    bool Open();
    // The temporary file in Windows form: a hidden name in the target's folder that ends with the
    // target's own name, so it keeps the extension. Empty before Open.
    const CString& GetTempPath() const { return m_strTempPath; }
    // Puts the temporary file's content on disk and renames it over the target; false, with the
    // target untouched, when either step fails.
    bool Commit();

private:
    CString m_strPath;
    CString m_strTempPath;
    bool m_bCommitted = false;
};
