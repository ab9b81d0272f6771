// What the platform's lobby leaves for the table: its install folder, its web site and the titles
// its main window may have, all under HKEY_LOCAL_MACHINE "SoftWare\Veltrano": "AppPath" (the
// folder, without a trailing backslash), "WebSite" and "LobbyTitle1", "LobbyTitle2", ... (tried in
// that order, up to the first one missing). The relative paths below start with a backslash and go after the
// folder. Without a folder there is no path: nothing is looked for, created or started then.
#pragma once

#include "platform/base/WinTypes.h"

// The head-picture library.
inline constexpr char kLobbyHeadPictures[] = "\\room\\headpica.dll";
// The magic actions: their catalogue, their pictures and show files, and the show tool.
inline constexpr char kLobbyActionConfig[] = "\\config\\actionconfig.ini";
inline constexpr char kLobbyActionFolder[] = "\\ZuqMagicAction\\";
inline constexpr char kLobbyShowTool[] = "\\ZuqFlashShow.exe";
// The avatars: their settings, the advertisement list, and the folders made when missing.
inline constexpr char kLobbyAvatarConfig[] = "\\config\\avatarconfig.ini";
inline constexpr char kLobbyAdvertList[] = "\\config\\advrss.xml";
inline constexpr char kLobbyAvatarFolder[] = "\\ZuqShow\\";
inline constexpr char kLobbyAdvertFolder[] = "\\ZuqADV\\";

// Clears the size bytes of buffer and reads the folder into it. False, the buffer empty, when
// there is no folder: the key or the value is missing or empty, or the value does not fit.
bool ReadLobbyFolder(char* buffer, DWORD size);

// The platform's web site, "WebSite" beside "AppPath" (its address without a closing slash, such
// as "http://host"), into the cleared buffer. False, the buffer empty, when there is none.
bool ReadLobbySite(char* buffer, DWORD size);

// Shows the lobby's main window maximised and brings it to the front: the first top-level window,
// of any class, whose title is one of the lobby's titles, tried in order. False when none is found.
bool RaiseLobbyWindow();
