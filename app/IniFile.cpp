/*
 * Reads and writes an INI file line by line through one CStdioFile. Path and name are joined when
 * the file is opened, and m_bOpen gates each later read and write. The value readers go through
 * FindValue, which has FindSection rewind the file and then reads on from the line after the
 * section; the found text is then converted. The writers add lines in call order, so a section has
 * to go out before its keys.
 */
#include "app/IniFile.h"

#include "app/DecimalValue.h"
#include "platform/mfc/Exceptions.h"

CIniFile::~CIniFile() {
    CIniFile::Close();
}

void CIniFile::SetPath(LPCTSTR path) {
    m_strPath = path;
}

void CIniFile::SetName(LPCTSTR name) {
    m_strFileName = CString(name) + ".ini";
}

bool CIniFile::OpenRead() {
    Close();
    m_bOpen = m_file.Open(m_strPath + m_strFileName, CFile::modeRead | CFile::typeText) != FALSE;
    return m_bOpen;
}

bool CIniFile::OpenWrite() {
    Close();
    m_bOpen = m_file.Open(m_strPath + m_strFileName,
                          CFile::modeCreate | CFile::modeWrite | CFile::typeText) != FALSE;
    return m_bOpen;
}

void CIniFile::Close() {
    m_file.Close();
    m_bOpen = false;
}

bool CIniFile::FindSection(LPCTSTR section) {
    if (!m_bOpen || section == nullptr) {
        return false;
    }
    try {
        // Rewound for each lookup, so keys can be asked for in any order. On success the position
        // stays just after the section line, where FindValue reads on.
        m_file.SeekToBegin();
        CString line;
        while (m_file.ReadString(line)) {
            if (line.Find(section) >= 0) {
                return true;
            }
        }
    } catch (const CFileException&) {
    }
    return false;
}

bool CIniFile::FindValue(LPCTSTR section, LPCTSTR key, KeyMatch match, CString& value) {
    if (key == nullptr || !FindSection(section)) {
        return false;
    }
    try {
        CString line;
        while (m_file.ReadString(line)) {
            int equals = line.Find('=');
            CString keyPart = equals >= 0 ? line.Left(equals) : CString();
            if (keyPart.IsEmpty() || line.Find('[') >= 0) {
                continue;
            }
            int found = keyPart.Find(key);
            // For the key "Width" the line "MaxWidth=12" has found 3: a match for Contains, none
            // for BeginsWith.
            if (match == KeyMatch::Contains ? found >= 0 : found == 0) {
                // Cut after the first "=", so "a=b=c" gives "b=c".
                value = TrimSpaces(line.Mid(equals + 1));
                return true;
            }
        }
    } catch (const CFileException&) {
    }
    return false;
}

bool CIniFile::ReadBool(LPCTSTR section, LPCTSTR key, bool& value) {
    CString text;
    if (!FindValue(section, key, KeyMatch::Contains, text)) {
        return false;
    }
    // Found text other than "1", such as "true" or "01", gives false in value while the call still
    // returns true.
    value = text == "1";
    return true;
}

bool CIniFile::ReadInt(LPCTSTR section, LPCTSTR key, int& value) {
    CString text;
    if (!FindValue(section, key, KeyMatch::Contains, text)) {
        return false;
    }
    value = DecimalValue(text.GetString());
    return true;
}

bool CIniFile::ReadString(LPCTSTR section, LPCTSTR key, CString& value) {
    return FindValue(section, key, KeyMatch::BeginsWith, value);
}

// The fields are taken from the left: each but the last is the number before the next comma, the
// text after it going on to the next field; the last is the number of whatever is left. A field
// without its comma reads as 0 and leaves the text whole for the following ones.
bool CIniFile::ReadFields(LPCTSTR section, LPCTSTR key, int* fields, int count) {
    CString rest;
    if (!ReadString(section, key, rest)) {
        return false;
    }
    for (int i = 0; i < count - 1; ++i) {
        int comma = rest.Find(',');
        fields[i] = comma >= 0 ? DecimalValue(rest.Left(comma).GetString()) : 0;
        if (comma >= 0) {
            rest = rest.Mid(comma + 1);
        }
    }
    // With "10,20,30" and count 4 the loop gives 10, 20 and, as "30" has no comma, 0; the last
    // field is then 30. count must be at least 1.
    fields[count - 1] = DecimalValue(rest.GetString());
    return true;
}

bool CIniFile::ReadColor(LPCTSTR section, LPCTSTR key, COLORREF& value) {
    int rgb[3];
    if (!ReadFields(section, key, rgb, 3)) {
        return false;
    }
    // The casts wrap instead of clamping: 300 becomes 44 and -1 becomes 255. All of rgb is set
    // here, since ReadFields either fills each field or returns false.
    value = RGB(static_cast<BYTE>(rgb[0]), static_cast<BYTE>(rgb[1]), static_cast<BYTE>(rgb[2]));
    return true;
}

bool CIniFile::ReadRect(LPCTSTR section, LPCTSTR key, RECT& value) {
    int ltrb[4];
    if (!ReadFields(section, key, ltrb, 4)) {
        return false;
    }
    value = RECT{ltrb[0], ltrb[1], ltrb[2], ltrb[3]};
    return true;
}

bool CIniFile::ReadSize(LPCTSTR section, LPCTSTR key, SIZE& value) {
    int size[2];
    if (!ReadFields(section, key, size, 2)) {
        return false;
    }
    value = SIZE{size[0], size[1]};
    return true;
}

bool CIniFile::ReadPoint(LPCTSTR section, LPCTSTR key, POINT& value) {
    int point[2];
    if (!ReadFields(section, key, point, 2)) {
        return false;
    }
    value = POINT{point[0], point[1]};
    return true;
}

CString CIniFile::TrimSpaces(const CString& text) {
    CString trimmed(text);
    return trimmed.Trim(' ');
}

bool CIniFile::WriteLine(const CString& line) {
    if (!m_bOpen) {
        return false;
    }
    // A file error while writing becomes the return value, so callers need no handler for it.
    try {
        m_file.WriteString(line + "\n");
        return true;
    } catch (const CFileException&) {
        return false;
    }
}

bool CIniFile::WriteSection(LPCTSTR section) {
    return WriteLine(CString("[") + section + "]");
}

bool CIniFile::WriteBool(LPCTSTR key, bool value) {
    // ReadBool takes "1" for true, so the value is written as a digit and not as a word.
    return WriteLine(CString(key) + "=" + (value ? "1" : "0"));
}

bool CIniFile::WriteInt(LPCTSTR key, int value) {
    CString number;
    number.Format("%d", value);
    return WriteLine(CString(key) + "=" + number);
}

// Spaces around the value are lost when it is read back, as FindValue trims them.
bool CIniFile::WriteString(LPCTSTR key, LPCTSTR value) {
    return WriteLine(CString(key) + "=" + value);
}
