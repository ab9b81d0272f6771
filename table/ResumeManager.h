// Saving the game as a record file. Until record files exist this stand-in only keeps the mode of
// every save it was asked for.
#pragma once

#include <vector>

constexpr short SAVEMODE_RESUME = 0;
// At the end of a game, as the save setting says.
constexpr short SAVEMODE_END = 1;
constexpr short SAVEMODE_SAVEAS = 2;

class CResumeManager {
public:
    void SaveGame(short nMode);

    // The modes of the saves asked for so far, oldest first.
    static std::vector<short>& SaveRequests();
};
