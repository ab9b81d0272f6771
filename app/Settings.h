// The user's settings, kept in "Tarvik.ini" in the program folder (section "tarvik") and held in
// process-wide globals that the rest of the table reads directly (user-interface thread only).
#pragma once

#include "platform/base/String.h"

// Sound effects are played.
extern bool g_bSound;
// The main frame is a top-most window.
extern bool g_bShowOnTop;
// How a game ended by resignation or a player leaving is saved: 1 at once, 2 after asking, 3 not.
extern short g_nSaveType;
// The folder of saved records and of the resume index.
extern CString g_strManualPath;
// A style library's file name; only copied into the application object.
extern CString g_strDllFileName;

// Reads the settings file over the globals (a missing key keeps its global); an empty record
// folder or library name then gets its default, whether the file opened or not. Always true.
bool LoadSettings();
// Replaces the settings file with the six lines of the globals, through a temporary file, so a
// failed save keeps the old file; a failure is reported in a message box. Always true.
bool SaveSettings();
