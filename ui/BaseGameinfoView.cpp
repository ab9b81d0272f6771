/*
 * Keeps the person-list control in step with the people at the table. For people and scores,
 * HandleGameMessage first updates the record in CPlayerManager and then gives the list a pointer
 * to that stored record, so rows and manager show the same data; avatar records go straight to the
 * control. OnCreate sets up the columns that GetColumnInfo describes. A double click takes the
 * opposite path, from the list through the main frame to the chat input.
 */
#include "ui/BaseGameinfoView.h"

#include <string>

#include "model/SingletonGameParas.h"
#include "net/MainFrame.h"
#include "net/MessageRev.h"
#include "net/wire/AvatarRecord.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/GameBodies.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/PlayerInfoBody.h"
#include "net/wire/ReceivedBody.h"
#include "platform/com/ComError.h"
#include "platform/mfc/WinApp.h"
#include "table/PlayerManager.h"
#include "ui/ZuqChatImp.h"

namespace {

// Turns a failed HRESULT into a _com_error, so a run of calls stops at the first failure. Success
// codes other than S_OK pass too.
void Check(HRESULT hr) {
    if (FAILED(hr)) {
        _com_issue_error(hr);
    }
}

// A seat's totals after a game, from the score message's columns.
void TakeScore(PlayerInfo& player, const GameScoreBody& score, int seat) {
    // The message holds totals, so they replace the old numbers and are not added to them. The
    // seat indexes the columns directly; the caller passes 0 and 1.
    player.gamescore = score.m_nScore[seat];
    player.winnum = score.m_nWins[seat];
    player.losenum = score.m_nLosses[seat];
    player.equalnum = score.m_nDraws[seat];
}

}  // namespace

int CBaseGameinfoView::OnCreate(LPCREATESTRUCT cs) {
    if (CWnd::OnCreate(cs) == -1) {
        return -1;
    }
    ListenToFrame();
    m_personList.CreateComponent(this, this);
    // Without a control the set-up stops at its first call and the panel stays empty.
    try {
        Check(m_personList.Control().Setup(5));
        m_personList.PrepareColumns();
        for (int i = 0; i < kColumns; ++i) {
            // Zeroed first, because GetColumnInfo fills in just the title and the number.
            ColumnRecord column{};
            GetColumnInfo(i, column);
            m_personList.AddColumn(&column);
        }
        m_personList.InitComponent();
        m_personList.CompleteSetup();
    } catch (const _com_error&) {
    }
    // A failed set-up still returns 0, so the panel's window exists even when the control does
    // not.
    return 0;
}

void CBaseGameinfoView::OnSize(UINT, int cx, int cy) {
    m_personList.LayoutComponent(0, 0, cx, cy);
}

int CBaseGameinfoView::GetColumnInfo(int nNumber, ColumnRecord& column) {
    static const char* const titles[kColumns] = {"用户名", "昵称",   "性别",   "会员",
                                                 "积分",   "胜局数", "负局数", "平局数"};
    // Must come before the index below: 7 gives the last title, 8 would read past the array. The
    // titles are string literals, so the pointer stored in the record stays valid.
    if (nNumber < 0 || nNumber >= kColumns) {
        return -1;
    }
    column.title = titles[nNumber];
    column.number = nNumber;
    return nNumber;
}

void CBaseGameinfoView::AddPersonRow(const PlayerInfo* pPerson) {
    m_personList.AddPersonItem(pPerson);
}

// The caller changes the record first, as MSG_GAME_SCORE does with TakeScore; the row added here
// then carries the new values.
void CBaseGameinfoView::RefreshPersonRow(const PlayerInfo* pPerson) {
    m_personList.RemovePersonItem(pPerson);
    m_personList.AddPersonItem(pPerson);
}

void CBaseGameinfoView::SelectMe() {
    // Nothing is marked while the manager has no record of the local user.
    if (const PlayerInfo* pMe = CPlayerManager::GetInstance()->GetMe()) {
        m_personList.SetSelectedPerson(pMe);
    }
}

void CBaseGameinfoView::HandleGameMessage(const CMessageRev& rev) {
    const std::int32_t nLength = rev.m_header.m_nLength;
    const BYTE* pBody = rev.m_pBody.get();
    CPlayerManager* players = CPlayerManager::GetInstance();
    switch (rev.m_header.m_nType) {
        case MSG_TABLE_PLAYERS: {
            const auto records = ReadRecords<PlayerInfoBody>(nLength, pBody, MAX_TABLE_PLAYERS);
            // A list that cannot be decoded leaves both the manager and the rows as they were.
            if (!records) {
                break;
            }
            for (const PlayerInfoBody& record : *records) {
                // Stored first and looked up afterwards, so that the row gets the manager's
                // record. The decoded one is local to this case and would leave a dangling
                // pointer.
                players->AddOrUpdatePlayer(record);
                if (const PlayerInfo* pPerson =
                        players->GetPlayerById(static_cast<std::uint32_t>(record.id))) {
                    AddPersonRow(pPerson);
                }
            }
            // Once, after the whole batch, since the local user may be any of the records.
            SelectMe();
            break;
        }
        case MSG_PLAYER_INFO: {
            const auto record = ReadBody<PlayerInfoBody>(nLength, pBody);
            if (!record) {
                break;
            }
            // The same order as for the full list: store, look up, then add the row and mark the
            // local user again.
            players->AddOrUpdatePlayer(*record);
            if (const PlayerInfo* pPerson = players->GetPlayerById(static_cast<std::uint32_t>(record->id))) {
                AddPersonRow(pPerson);
                SelectMe();
            }
            break;
        }
        case MSG_USER_LEAVE: {
            const auto leave = ReadBody<UserLeaveBody>(nLength, pBody);
            if (!leave) {
                break;
            }
            const auto id = static_cast<std::uint32_t>(leave->m_nUserId);
            const PlayerInfo* pMe = players->GetMe();
            // The local user's own leaving ends the game state and empties the list in one go. The
            // break skips the removal below, so the manager's records are not touched here.
            if (pMe != nullptr && pMe->id == id) {
                CSingletonGameParas::m_nGameState = GAMESTATE_OVER;
                m_personList.ClearList();
                break;
            }
            if (const PlayerInfo* pPerson = players->GetPlayerById(id)) {
                // The row goes before the record: RemovePersonItem needs the pointer, which
                // RemoveWatcher may make invalid.
                m_personList.RemovePersonItem(pPerson);
            }
            players->RemoveWatcher(id);
            break;
        }
        case MSG_AVATAR_LIST: {
            // A remainder is dropped; too many records are refused whole.
            const std::int64_t nCount = nLength / AvatarRecord::GetSize();
            // The length passed on is cut to whole records: were a record 100 bytes, a body of 250
            // would give a count of 2 and a length of 200.
            const auto records =
                ReadRecords<AvatarRecord>(nCount * AvatarRecord::GetSize(), pBody, MAX_AVATAR_RECORDS);
            if (!records) {
                break;
            }
            for (const AvatarRecord& record : *records) {
                Check(m_personList.Control().SetAvatarRecord(&record, AvatarRecord::GetSize()));
            }
            break;
        }
        case MSG_GAME_SCORE: {
            const auto score = ReadBody<GameScoreBody>(nLength, pBody);
            if (!score) {
                break;
            }
            // Seats 0 and 1 are the ones scored; a seat without a player is skipped.
            for (int seat = 0; seat < 2; ++seat) {
                if (PlayerInfo* pPlayer = players->GetPlayerBySeat(static_cast<short>(seat))) {
                    // Writes into the manager's own record, so other users of that record see the
                    // new totals as well.
                    TakeScore(*pPlayer, *score, seat);
                    RefreshPersonRow(pPlayer);
                }
            }
            break;
        }
        default:
            break;
    }
}

void CBaseGameinfoView::OnPersonDblClick(const PlayerInfo* pPerson) {
    // The cast gives null when there is no main window or it is of another class. The chat pointer
    // then stays null and the test below ends the call.
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    CZuqChatImp* chat = frame != nullptr ? frame->m_wndView.GetChatView() : nullptr;
    if (pPerson == nullptr || chat == nullptr) {
        return;
    }
    CString text;
    text.Format("%s[%s],", pPerson->nickname, pPerson->username);
    try {
        chat->InsertInputText(text);
    } catch (const _com_error&) {
        // Without a chat control the name is not put in.
    }
}
