/*
 * Cuts the fuzz input into steps, each read in a fixed order: a kind byte, a length, a type when
 * the kind asks for one, then the body. No state is kept between calls except the input's own
 * position, so calling Next until it returns nothing walks the whole input.
 */
#include "fuzz/StreamScript.h"

#include <iterator>

#include "net/wire/MessageTypes.h"

namespace {

// The kind byte picks an entry by remainder, so adding or moving entries changes what saved inputs
// mean. With these 48, kind 50 gives entry 2, MSG_GAME_CONFIG.
const std::int16_t kTypes[] = {
    MSG_NEW_ROUND,
    MSG_READY,
    MSG_GAME_CONFIG,
    MSG_TIME_PROPOSAL,
    MSG_TIME_ANSWER,
    MSG_SWAP_REQUEST,
    MSG_SWAP_ANSWER,
    MSG_RESUME_REQUEST,
    MSG_RESUME_ANSWER,
    MSG_START,
    MSG_GAME_START,
    MSG_MOVE,
    MSG_TAKEBACK_REQUEST,
    MSG_TAKEBACK_ANSWER,
    MSG_DRAW_REQUEST,
    MSG_DRAW_ANSWER,
    MSG_SEAL_REQUEST,
    MSG_SEAL_ANSWER,
    MSG_GAME_RESULT,
    MSG_LOSS_NOTICE,
    MSG_TIME_OVER,
    MSG_GAME_SCORE,
    MSG_RECOVER_TABLE,
    MSG_RECOVER_CONFIG,
    MSG_RECOVER_GAME,
    MSG_RECOVER_DONE,
    MSG_LOGIN,
    MSG_USER_ENTER,
    MSG_LOGIN_RESULT,
    MSG_LOGGED_IN_ELSEWHERE,
    MSG_PLAYER_QUIT_UNSYNCED,
    MSG_CHAT_UNSYNCED,
    MSG_SEQUENCE_SYNC,
    MSG_KEEPALIVE,
    MSG_USER_DISCONNECTED,
    MSG_CHAT,
    MSG_PLAYER_QUIT,
    MSG_USER_LEAVE,
    MSG_QUIT_REQUEST,
    MSG_QUIT_ANSWER,
    MSG_QUIT_DENIED,
    MSG_MAGIC_ACTION,
    MSG_MAGIC_ACTION_FAILED,
    MSG_PLAY_TIME_NOTICE,
    MSG_TABLE_PLAYERS,
    MSG_PLAYER_INFO,
    MSG_AVATAR_LIST,
    MSG_AVATAR_SHOW,
};

}  // namespace

std::optional<ScriptStep> StreamScript::Next(FuzzInput& input) {
    if (input.Empty()) {
        return std::nullopt;
    }
    const std::uint8_t kind = input.Byte();
    const std::size_t length = input.Word();
    ScriptStep step;
    // The type stays empty here, which is what marks the step as raw bytes.
    if (kind == 0xFF) {
        step.body = input.Bytes(length);
        return step;
    }
    if (kind == 0xFE) {
        step.type = static_cast<std::int16_t>(input.Word());
    } else {
        step.type = kTypes[kind % std::size(kTypes)];
    }
    step.body = input.Bytes(length);
    return step;
}
