#include "tools/tableserver/Recovery.h"

#include "net/wire/MessageTypes.h"
#include "net/wire/RecoveryBodies.h"
#include "platform/base/Clock.h"
#include "tools/tableserver/Connection.h"

namespace tableserver {

void SendRecovery(Connection& conn, const GameRecord& game, std::uint64_t delayMs) {
    const TableSettings& settings = game.GetSettings();
    // The client reads these as 40, 20 and 30 bytes whatever their headers say; the headers say so too.
    conn.SendRecord(MSG_RECOVER_TABLE, RecoverTableBody{});
    conn.SendRecord(MSG_RECOVER_CONFIG, WithSettings<RecoverConfigBody>(settings, game.GetFirstSeat()));
    auto record = WithSettings<RecoverGameBody>(settings, game.GetFirstSeat());
    record.m_nUsedTime[0] = game.GetUsedSeconds(0);
    record.m_nUsedTime[1] = game.GetUsedSeconds(1);
    record.m_nMoveTime = game.GetMoveSeconds(CClock::Now());
    record.m_nMoveCount = static_cast<short>(game.GetMoves().size());
    conn.SendRecord(MSG_RECOVER_GAME, record);
    // The client reads the moves as one block right behind the game record.
    if (!game.GetMoves().empty()) {
        conn.SendBlock(game.MoveBlock());
    }
    // Its board replays the block behind whatever is queued: a live move queued first would come
    // before the replayed ones.
    conn.Hold(CClock::Now(), delayMs);
}

}  // namespace tableserver
