// The application object. What the table's windows need of it: the head pictures and the sounds;
// and what the lobby's calls keep here. Start-up, the automation server and shutdown come with the
// program's start.
#pragma once

#include <vector>

#include "app/HeadPictureStore.h"
#include "platform/base/String.h"
#include "platform/mfc/WinApp.h"

struct IStartGame;

// The program's WAVE resources.
inline constexpr UINT WAVE_MOVE = 501;         // a move received from the server
inline constexpr UINT WAVE_HOVER = 502;        // the mouse enters an enabled image button
inline constexpr UINT WAVE_PRESS = 503;        // an image button without hover animation is pressed
inline constexpr UINT WAVE_BOARD_CLICK = 504;  // a click on the board places or tries a stone

class CLorvaneApp : public CWinApp {
public:
    HeadPictureStore* GetHeadPictureStore() { return &m_headPictures; }
    // Loads the head pictures unless they are loaded; always true.
    bool EnsureHeadPictures();
    // Plays the WAVE resource of that id from memory without waiting, cutting off the sound
    // playing; a missing resource plays nothing. The callers check the sound setting.
    static void PlayWaveResource(UINT id);

    // What the lobby hands over (SetListHead, SetDllFileName, SetCurrentDirectory, AddRoomInfo and
    // AddRoomInfo1, SetDoubleStyle, SetLevel, AddLevelInfo); only the room id is read, by the table.
    char m_szListHead[316] = {};
    CString m_strDllFileName;
    CString m_strCurrentDirectory;
    short m_nRoomId = 0;
    short m_nSendTime = 0;
    int m_nIsDouble = 0;
    int m_nScorePerLevel = 0;
    std::vector<CString> m_levelInfo;
    // The object ShowWindow was last called on; no reference is held: the object clears it as it goes.
    IStartGame* m_pStartGame = nullptr;

private:
    HeadPictureStore m_headPictures;
};
