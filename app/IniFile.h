// The line-based INI file of the settings and the table skin's layout. Its readers are not the
// usual private-profile ones: a section is the first line that contains its name, and a key the
// first line after it whose text left of "=" contains the key (int, bool) or begins with it (the
// others), over the rest of the file. Lines holding "[" are skipped, so a later section does not end
// the search. Comparisons are case-sensitive; "contains" never matches inside a double-byte
// character.
#pragma once

#include "platform/base/String.h"
#include "platform/base/WinTypes.h"
#include "platform/mfc/StdioFile.h"

class CIniFile {
public:
    CIniFile() = default;
    // Closes the file (the destructor too).
    virtual void Close();
    virtual ~CIniFile();

    // The folder, ending in a backslash.
    void SetPath(LPCTSTR path);
    // The name without ".ini".
    void SetName(LPCTSTR name);

    bool OpenRead();
    // Creates the file, or empties an existing one.
    bool OpenWrite();

    // Every reader and writer returns false on a closed file; a reader that returns false leaves its
    // output untouched.
    bool FindSection(LPCTSTR section);
    bool ReadBool(LPCTSTR section, LPCTSTR key, bool& value);
    bool ReadInt(LPCTSTR section, LPCTSTR key, int& value);
    bool ReadString(LPCTSTR section, LPCTSTR key, CString& value);
    // "r,g,b" as a colour value, red in the low byte (the low 8 bits of each number).
    bool ReadColor(LPCTSTR section, LPCTSTR key, COLORREF& value);
    bool ReadRect(LPCTSTR section, LPCTSTR key, RECT& value);
    bool ReadSize(LPCTSTR section, LPCTSTR key, SIZE& value);
    bool ReadPoint(LPCTSTR section, LPCTSTR key, POINT& value);

    // Leading and trailing spaces (character 32 only) removed.
    static CString TrimSpaces(const CString& text);

    bool WriteSection(LPCTSTR section);
    bool WriteBool(LPCTSTR key, bool value);
    bool WriteInt(LPCTSTR key, int value);
    bool WriteString(LPCTSTR key, LPCTSTR value);

private:
    enum class KeyMatch { Contains, BeginsWith };

    bool FindValue(LPCTSTR section, LPCTSTR key, KeyMatch match, CString& value);
    bool ReadFields(LPCTSTR section, LPCTSTR key, int* fields, int count);
    bool WriteLine(const CString& line);

    CString m_strPath;
    CString m_strFileName;
    CStdioFile m_file;
    bool m_bOpen = false;
};
