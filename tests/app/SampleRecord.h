// The game behind res/samples/sample.wzr, the record `scripts/run` replays: forty moves of an
// unfinished game between the two players of the local record start, and the record writer's bytes
// of it.
#pragma once

#include <string>
#include <vector>

#include "table/GameRecord.h"

GameRecord SampleGame();
// What CResumeManager::SerializeGame stores of the record.
std::vector<char> RecordBytes(GameRecord record);
