// The message types of the game-server protocol, as carried in the header's type field.
#pragma once

#include <cstdint>

// Game flow.
inline constexpr std::int16_t MSG_NEW_ROUND = 601;
inline constexpr std::int16_t MSG_READY = 602;
inline constexpr std::int16_t MSG_GAME_CONFIG = 606;
inline constexpr std::int16_t MSG_TIME_PROPOSAL = 611;
inline constexpr std::int16_t MSG_TIME_ANSWER = 612;
inline constexpr std::int16_t MSG_SWAP_REQUEST = 616;
inline constexpr std::int16_t MSG_SWAP_ANSWER = 617;
// Only received: the client never asks to resume.
inline constexpr std::int16_t MSG_RESUME_REQUEST = 621;
inline constexpr std::int16_t MSG_RESUME_ANSWER = 623;
inline constexpr std::int16_t MSG_START = 626;
inline constexpr std::int16_t MSG_GAME_START = 627;
inline constexpr std::int16_t MSG_MOVE = 631;
inline constexpr std::int16_t MSG_TAKEBACK_REQUEST = 636;
inline constexpr std::int16_t MSG_TAKEBACK_ANSWER = 637;
inline constexpr std::int16_t MSG_DRAW_REQUEST = 641;
inline constexpr std::int16_t MSG_DRAW_ANSWER = 642;
inline constexpr std::int16_t MSG_SEAL_REQUEST = 646;
inline constexpr std::int16_t MSG_SEAL_ANSWER = 647;
inline constexpr std::int16_t MSG_GAME_RESULT = 651;
inline constexpr std::int16_t MSG_LOSS_NOTICE = 652;
inline constexpr std::int16_t MSG_TIME_OVER = 653;
inline constexpr std::int16_t MSG_GAME_SCORE = 656;

// Restoring a running table; the moves follow the game message as a block without a header.
inline constexpr std::int16_t MSG_RECOVER_TABLE = 661;
inline constexpr std::int16_t MSG_RECOVER_CONFIG = 662;
inline constexpr std::int16_t MSG_RECOVER_GAME = 663;
// Carries no body.
inline constexpr std::int16_t MSG_RECOVER_DONE = 666;

// Connection, login and the table's people.
inline constexpr std::int16_t MSG_LOGIN = 3001;
inline constexpr std::int16_t MSG_USER_ENTER = 3002;
inline constexpr std::int16_t MSG_LOGIN_RESULT = 3003;
// Its body, whatever it holds, is not read.
inline constexpr std::int16_t MSG_LOGGED_IN_ELSEWHERE = 3004;
// Sent in place of MSG_PLAYER_QUIT while the sequence is not synchronised.
inline constexpr std::int16_t MSG_PLAYER_QUIT_UNSYNCED = 3005;
// Sent in place of MSG_CHAT while the sequence is not synchronised.
inline constexpr std::int16_t MSG_CHAT_UNSYNCED = 3009;
inline constexpr std::int16_t MSG_SEQUENCE_SYNC = 3010;
// Carries no body.
inline constexpr std::int16_t MSG_KEEPALIVE = 3011;
inline constexpr std::int16_t MSG_USER_DISCONNECTED = 3016;
inline constexpr std::int16_t MSG_CHAT = 3021;
inline constexpr std::int16_t MSG_PLAYER_QUIT = 3026;
inline constexpr std::int16_t MSG_USER_LEAVE = 3027;
inline constexpr std::int16_t MSG_QUIT_REQUEST = 3031;
inline constexpr std::int16_t MSG_QUIT_ANSWER = 3032;
inline constexpr std::int16_t MSG_QUIT_DENIED = 3033;

// Magic actions, notices, the people at the table and their avatars.
inline constexpr std::int16_t MSG_MAGIC_ACTION = 3040;
inline constexpr std::int16_t MSG_MAGIC_ACTION_FAILED = 3041;
inline constexpr std::int16_t MSG_PLAY_TIME_NOTICE = 3045;
inline constexpr std::int16_t MSG_TABLE_PLAYERS = 3106;
inline constexpr std::int16_t MSG_PLAYER_INFO = 3107;
inline constexpr std::int16_t MSG_AVATAR_LIST = 3110;
inline constexpr std::int16_t MSG_AVATAR_SHOW = 3111;

// Never on the wire: the main frame posts the recovered moves under this type.
inline constexpr std::int16_t MSG_RECOVER_MOVES = 10001;
