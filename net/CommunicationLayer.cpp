/*
 * Carries a message from the admission test to the socket control. Bodies from SendWritten and
 * SendRawMessage meet in SendNumbered, which may change the type and advances the client sequence,
 * and Transmit then builds the block. The sequence has to advance before Transmit, because the
 * trailer digest depends on the sequence state at that moment. In replay SendWritten turns off to
 * the main frame's listeners before any of this.
 */
#include "net/CommunicationLayer.h"

#include <algorithm>
#include <climits>

#include "model/SingletonGameParas.h"
#include "net/MainFrame.h"
#include "net/wire/ConnectionBodies.h"
#include "net/wire/MessageTrailer.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/SequenceState.h"
#include "platform/com/ComError.h"
#include "platform/mfc/WinApp.h"
#include "table/PlayerManager.h"

namespace {

// What a watcher may send.
constexpr std::int16_t kWatcherTypes[] = {MSG_LOGIN,       MSG_CHAT_UNSYNCED, MSG_KEEPALIVE,   MSG_CHAT,
                                          MSG_PLAYER_QUIT, MSG_USER_LEAVE,    MSG_MAGIC_ACTION};

constexpr std::size_t kFrameBytes = sizeof(MessageHeader) + sizeof(MessageTrailer);

bool InReplay() {
    return CSingletonGameParas::m_nReviewMode == 1;
}

CMainFrame* MainFrame() {
    CWnd* pMain = AfxGetMainWnd();
    return pMain != nullptr && pMain->IsKindOf(RUNTIME_CLASS(CMainFrame)) ? static_cast<CMainFrame*>(pMain)
                                                                          : nullptr;
}

}  // namespace

CCommunicationLayer* CCommunicationLayer::GetInstance() {
    if (s_pInstance == nullptr) {
        s_pInstance = new CCommunicationLayer;
    }
    return s_pInstance;
}

void CCommunicationLayer::DestroyInstance() {
    delete s_pInstance;
    s_pInstance = nullptr;
}

bool CCommunicationLayer::CanSend() const {
    return CSingletonGameParas::m_nReviewMode == 0 && CSingletonGameParas::m_bConnectionLost == 0;
}

// Replay needs no connection, but the role test applies there as well: anyone not seated is held
// to kWatcherTypes.
bool CCommunicationLayer::Admits(const MessageHeader* pHeader) const {
    if (pHeader == nullptr || (!InReplay() && !m_bConnected)) {
        return false;
    }
    return CSingletonGameParas::m_nMyRole == PERSONSTATUS_SEATED ||
           std::ranges::find(kWatcherTypes, pHeader->m_nType) != std::end(kWatcherTypes);
}

void CCommunicationLayer::SendWritten(MessageHeader& header, const BYTE* pBody, std::size_t nLength) {
    if (!InReplay()) {
        SendNumbered(header, pBody, nLength, true);
        return;
    }
    // The windows read it as a received message: the body's size as length, the body in network order.
    if (CMainFrame* pFrame = MainFrame()) {
        header.m_nLength = static_cast<std::int32_t>(nLength);
        pFrame->PostToListeners(header, pBody);
    }
}

void CCommunicationLayer::SendRawMessage(MessageHeader* pHeader, const BYTE* pBody) {
    if (!Admits(pHeader) || InReplay()) {
        return;
    }
    // Checked while still signed: a negative length would turn into a huge size in the cast below.
    const std::int32_t nLength = pHeader->m_nLength;
    // The block's length travels as a 16-bit value.
    if (nLength < 0 || nLength > SHRT_MAX - static_cast<std::int32_t>(kFrameBytes) ||
        (pBody == nullptr && nLength != 0)) {
        return;
    }
    // With false, a quit passed in raw form keeps its type and body; chat is still retyped while
    // unsynchronised.
    SendNumbered(*pHeader, pBody, static_cast<std::size_t>(nLength), false);
}

void CCommunicationLayer::SendNumbered(MessageHeader& header, const BYTE* pBody, std::size_t nLength,
                                       bool bMayReplaceQuit) {
    if (header.m_nType == MSG_CHAT && !g_bSequenceSynced) {
        header.m_nType = MSG_CHAT_UNSYNCED;
    }
    // The substitute has another body, so it goes through SendGameMessage to be written in network
    // order. It comes back here under its new type, fails this test and is transmitted, so the
    // detour happens once. Without a local player record the original quit goes on.
    if (bMayReplaceQuit && header.m_nType == MSG_PLAYER_QUIT && !g_bSequenceSynced) {
        if (const PlayerInfo* pMe = CPlayerManager::GetInstance()->GetMe()) {
            PlayerQuitUnsyncedBody quit;
            quit.m_nUserId = static_cast<std::int32_t>(pMe->id);
            quit.m_nSeat = pMe->seatno;
            header.m_nType = MSG_PLAYER_QUIT_UNSYNCED;
            header.m_nLength = PlayerQuitUnsyncedBody::GetSize();
            SendGameMessage(&header, &quit);
            return;
        }
    }
    if (g_bSequenceSynced) {
        AdvanceClientSequence();
    }
    Transmit(header, pBody, nLength);
}

void CCommunicationLayer::SendKeepAlive() {
    if (InReplay() || !g_bSequenceSynced) {
        return;
    }
    AdvanceClientSequence();
    MessageHeader header;
    header.m_nType = MSG_KEEPALIVE;
    Transmit(header, nullptr, 0);
}

// A negative length is treated as an empty body.
void CCommunicationLayer::MakeTrailer(int nLength, const BYTE* pBody, Md5Digest& digest) {
    digest = ClientTrailerDigest(pBody, static_cast<std::size_t>(std::max(nLength, 0)));
}

void CCommunicationLayer::Transmit(MessageHeader& header, const BYTE* pBody, std::size_t nLength) {
    MessageTrailer trailer;
    MakeTrailer(static_cast<int>(nLength), pBody, trailer.m_digest);
    // The length sent counts body and trailer but not the header: a body of 10 bytes gives 10 +
    // sizeof(MessageTrailer).
    header.m_nLength = static_cast<std::int32_t>(nLength + sizeof(MessageTrailer));
    PacketBuffer finished;
    header.WritePacket(finished);
    PacketBuffer block;
    block.Fill(finished.GetData(), finished.GetSize(), pBody, nLength, &trailer, sizeof(trailer));

    CMainFrame* pFrame = MainFrame();
    if (pFrame == nullptr || pFrame->m_pSocket == nullptr) {
        // Raises an exception, so nothing below runs. SendBody turns it into false; whoever calls
        // the other send methods directly has to catch it.
        _com_issue_error(E_POINTER);
    }
    pFrame->m_pSocket->SendData(block.GetData(), static_cast<short>(block.GetSize()), 0);
    // Each send restarts the period, so the timer runs out only after a full period without one.
    pFrame->RestartTimer(KEEPALIVE_TIMER, KEEPALIVE_PERIOD);
}
