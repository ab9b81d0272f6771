#include "app/Settings.h"

#include "app/IniFile.h"
#include "app/ProgramFolder.h"
#include "platform/base/Gbk.h"
#include "platform/base/MessageBoxEntry.h"
#include "platform/base/SafeFileWriter.h"

bool g_bSound = true;
bool g_bShowOnTop = false;
short g_nSaveType = 1;
CString g_strManualPath;
CString g_strDllFileName;

namespace {

const char kSettingsName[] = "Tarvik";
const char kSection[] = "tarvik";

// The style library beside the program's folder: "<parent>\style\picture1.dll".
CString DefaultDllFileName(const CString& programFolder) {
    CString folder = programFolder.Left(programFolder.GetLength() - 1);
    CString parent = folder.Left(folder.ReverseFind('\\'));
    // A trail byte 0x5C at the end is part of a character, not a separator.
    std::size_t last = Gbk::ReverseFindBackslash(parent.str());
    if (last == std::string::npos || last + 1 != parent.str().size()) {
        parent += '\\';
    }
    return parent + "style\\picture1.dll";
}

// Writes the six lines into the file the writer will rename over the settings file.
bool WriteSettings(const CString& tempPath) {
    int slash = tempPath.ReverseFind('\\');
    CString name = tempPath.Mid(slash + 1);
    CIniFile ini;
    ini.SetName(name.Left(name.GetLength() - 4));  // without ".ini", which SetName adds again
    ini.SetPath(tempPath.Left(slash + 1));
    return ini.OpenWrite() && ini.WriteSection(kSection) && ini.WriteBool("sound", g_bSound) &&
           ini.WriteBool("showontop", g_bShowOnTop) && ini.WriteInt("savetype", g_nSaveType) &&
           ini.WriteString("manualpath", g_strManualPath) && ini.WriteString("dllfilename", g_strDllFileName);
}

}  // namespace

bool LoadSettings() {
    CString folder;
    if (!GetProgramFolder(folder)) {
        return true;
    }
    CIniFile ini;
    ini.SetName(kSettingsName);
    ini.SetPath(folder);
    if (ini.OpenRead()) {
        ini.ReadBool(kSection, "sound", g_bSound);
        ini.ReadBool(kSection, "showontop", g_bShowOnTop);
        int saveType = g_nSaveType;
        ini.ReadInt(kSection, "savetype", saveType);
        g_nSaveType = static_cast<short>(saveType);
        ini.ReadString(kSection, "manualpath", g_strManualPath);
        ini.ReadString(kSection, "dllfilename", g_strDllFileName);
        ini.Close();
    }
    // Also on a first run without a file, so that records never land in the working folder.
    if (g_strManualPath.IsEmpty()) {
        g_strManualPath = folder;
    }
    if (g_strDllFileName.IsEmpty()) {
        g_strDllFileName = DefaultDllFileName(folder);
    }
    return true;
}

bool SaveSettings() {
    CString folder;
    bool saved = false;
    if (GetProgramFolder(folder)) {
        CSafeFileWriter writer(folder + kSettingsName + ".ini");
        saved = writer.Open() && WriteSettings(writer.GetTempPath()) && writer.Commit();
    }
    if (!saved) {
        CString text;
        text.Format(" 文件(%s)无法保存 ！", folder.GetString());
        AfxMessageBox(text);
    }
    return true;
}
