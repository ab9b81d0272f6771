// The frame of the table with its socket control, the windows it posts to, the local user and the
// game's parameters, put back after each test. The control is a recording stand-in by default: it
// keeps what the frame asks for and sends, and a test hands the frame the blocks the control would
// deliver. With the real control the frame talks to the fake server on loopback.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/Settings.h"
#include "model/GameFlags.h"
#include "model/SingletonGameParas.h"
#include "net/CommunicationLayer.h"
#include "net/MainFrame.h"
#include "net/MessageRev.h"
#include "net/wire/FramedReader.h"
#include "net/wire/MessageTypes.h"
#include "net/wire/PacketBuffer.h"
#include "net/wire/ProtocolConstants.h"
#include "net/wire/SequenceState.h"
#include "platform/base/PathMap.h"
#include "platform/com/ClassRegistry.h"
#include "platform/mfc/Archive.h"
#include "platform/mfc/File.h"
#include "platform/mfc/WinApp.h"
#include "platform/net/GameSocketControl.h"
#include "table/PlayerManager.h"
#include "table/ResumeManager.h"
#include "tests/support/FakeChatControl.h"
#include "tests/support/GlobalsGuard.h"
#include "tests/support/ChooserQueue.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/SkinnedDialogQueue.h"
#include "tests/support/WindowTest.h"
#include "ui/ZuqChatImp.h"
#include "ui/GameCloseDialog.h"

// A proxy the frame set: the plain call leaves user and password out.
struct ProxyCall {
    bool bAuth;
    short nType;
    std::string address;
    long nPort;
    std::string user;
    std::string password;

    bool operator==(const ProxyCall&) const = default;
};

// Records the calls of the frame; delivers nothing by itself.
class CRecordingSocket : public CRefCounted<IGameSocketControl> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == IID_IGameSocketControl) {
            AddRef();
            *object = static_cast<IGameSocketControl*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    void SetEventSink(IGameSocketEvents* sink) override { pSink = sink; }
    void CloseSocket() override {
        ++nClosed;
        ++nCalls;
    }
    bool ConnectSocket(const char* address, long port) override {
        connects.emplace_back(address, port);
        ++nCalls;
        return true;
    }
    short SendData(const BYTE* block, short length, short) override {
        sent.emplace_back(block, block + length);
        ++nCalls;
        return length;
    }
    void SetProxyServer(short type, const char* address, long port) override {
        proxies.push_back(ProxyCall{false, type, address, port, "", ""});
        ++nCalls;
    }
    void SetProxyServerAuth(short type, const char* address, long port, const char* user,
                            const char* password) override {
        proxies.push_back(ProxyCall{true, type, address, port, user, password});
        ++nCalls;
    }
    bool ReceiveBytes(long n) override {
        requests.push_back(n);
        ++nCalls;
        return true;
    }

    IGameSocketEvents* pSink = nullptr;
    std::vector<std::vector<BYTE>> sent;
    std::vector<long> requests;
    std::vector<std::pair<std::string, long>> connects;
    std::vector<ProxyCall> proxies;
    int nClosed = 0;
    // Every call of the interface, the sink left out.
    int nCalls = 0;
};

// What one window got with one WM_GAME_MESSAGE.
struct Delivered {
    HWND hWnd;
    std::int16_t nType;
    std::int32_t nLength;
    std::vector<BYTE> body;
    bool bBodyNull;
    int nRefCount;

    bool operator==(const Delivered&) const = default;
};

// The socket control a frame makes from now on: the real one, or a recording one, each new one kept in
// recording with the test's own reference, past the frame's end.
inline void RegisterSocketControl(bool bReal, CRecordingSocket*& recording) {
    if (bReal) {
        RegisterGameSocketControl();
        return;
    }
    CClassRegistry::Instance().Register(CLSID_GameSocketControl, nullptr, [&recording] {
        recording = new CRecordingSocket;
        recording->AddRef();
        return recording;
    });
}

// A message the client sent, as the server reads it.
struct SentMessage {
    std::int16_t nType;
    std::int32_t nHeaderLength;
    std::int32_t nSequence;
    std::vector<BYTE> body;
    bool bHeaderDigestOk;
    // With the header's sequence and the communication sequence in force now.
    bool bTrailerDigestOk;
};

// The frame whose timers and closes the tests watch. By default only that: the frame's own
// handling runs when a test asks for it, and the window then stays when the frame would destroy it.
class CTestFrame : public CMainFrame {
public:
    std::vector<UINT_PTR> timers;
    int nCloses = 0;
    bool bOwnHandling = false;
    int nDestroyed = 0;

    BOOL DestroyWindow() override {
        if (bOwnHandling) {
            ++nDestroyed;
            return TRUE;
        }
        return CMainFrame::DestroyWindow();
    }

protected:
    void OnTimer(UINT_PTR nId) override {
        timers.push_back(nId);
        if (bOwnHandling) {
            CMainFrame::OnTimer(nId);
        }
    }
    void OnClose() override {
        ++nCloses;
        if (bOwnHandling) {
            CMainFrame::OnClose();
        }
    }
};

// A record in network order, as it travels.
template <typename Record>
std::vector<BYTE> Wire(Record record) {
    PacketBuffer out;
    record.WritePacket(out);
    return std::vector<BYTE>(out.GetData(), out.GetData() + out.GetSize());
}

// A server's message whose header announces nAnnounced bytes, whatever the body holds.
inline std::vector<BYTE> ServerBlock(std::int16_t nType, const std::vector<BYTE>& body,
                                     std::optional<std::int32_t> nAnnounced = std::nullopt) {
    MessageHeader header;
    header.m_nType = nType;
    header.m_nLength = nAnnounced.value_or(static_cast<std::int32_t>(body.size()));
    header.Finish(0);
    std::vector<BYTE> block(sizeof(header) + body.size());
    std::memcpy(block.data(), &header, sizeof(header));
    std::copy(body.begin(), body.end(), block.begin() + sizeof(header));
    return block;
}

inline std::vector<SentMessage> ReadSent(const std::vector<std::vector<BYTE>>& blocks) {
    std::vector<SentMessage> out;
    for (const std::vector<BYTE>& block : blocks) {
        FramedReader reader(FramedReader::Sender::Client, 32767);
        EXPECT_TRUE(reader.Feed(block.data(), block.size()));
        std::optional<FramedMessage> message = reader.Next();
        EXPECT_TRUE(message.has_value()) << "a block that is not one whole message";
        if (!message) {
            continue;
        }
        EXPECT_FALSE(reader.Next().has_value()) << "more than one message in a block";
        MessageHeader host = message->header;
        host.ToHostOrder();
        const Md5Digest trailer =
            TrailerDigest(message->body.data(), message->body.size(), message->nSequence, m_nSequence_Comm);
        out.push_back(SentMessage{message->nType, host.m_nLength, message->nSequence, message->body,
                                  message->header.CheckDigest(),
                                  message->trailer.has_value() && message->trailer->m_digest == trailer});
    }
    return out;
}

// A message by its type and its body's 16-bit fields, for bodies made of shorts.
struct ShortsMessage {
    short type;
    std::vector<short> fields;

    bool operator==(const ShortsMessage&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShortsMessage& message) {
    out << message.type << " {";
    for (short field : message.fields) {
        out << " " << field;
    }
    return out << " }";
}

// The body, in network order, as 16-bit fields; an odd last byte is left out.
inline std::vector<short> Shorts(const std::vector<BYTE>& body) {
    std::vector<short> fields;
    for (std::size_t i = 0; i + 1 < body.size(); i += 2) {
        fields.push_back(static_cast<short>(body[i] << 8 | body[i + 1]));
    }
    return fields;
}

class NetTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        CSingletonGameParas::m_nReviewMode = 0;
        CSingletonGameParas::m_nMyRole = PERSONSTATUS_SEATED;
        CSingletonGameParas::m_nGameState = GAMESTATE_IDLE;
        CSingletonGameParas::m_bConnectionLost = 0;
        CSingletonGameParas::m_nSeatNum = 2;
        ResetSequenceState();
        g_nSaveType = 1;
        g_strManualPath = recordFolder.Windows();
        g_bOpponentDisconnected = false;
        // The table view's chat panel hosts the recording chat control.
        CFakeChatControl::Register(ChatControlOffersInterface());
        RegisterSocketControl(UsesRealControl(), socket);
        frame = new CTestFrame;
        ASSERT_TRUE(frame->Create(nullptr, "table", WS_POPUP));
        app.m_pMainWnd = frame;
    }

    void TearDown() override {
        Pump();  // every window releases what was posted to it
        if (frame != nullptr && frame->GetSafeHwnd() != nullptr) {
            frame->bOwnHandling = false;
            frame->DestroyWindow();  // the frame deletes itself
        }
        Pump();
        app.m_pMainWnd = nullptr;
        if (socket != nullptr) {
            socket->Release();
        }
        CClassRegistry::Instance().Unregister(CLSID_GameSocketControl);
        CFakeChatControl::Unregister();
        CCommunicationLayer::DestroyInstance();
        CPlayerManager::DestroyInstance();
        ResetSequenceState();
        WindowTest::TearDown();
    }

    // A new frame in place of the one there, as a new table is made; the process's singletons went
    // with the old frame's view, and so did its socket control. What must be known before the new
    // frame opens (the skin, the people) is done in between.
    void ReopenFrame(const std::function<void()>& between = {}) {
        frame->bOwnHandling = false;
        frame->DestroyWindow();
        Pump();
        if (socket != nullptr) {
            socket->Release();
            socket = nullptr;
        }
        if (between) {
            between();
        }
        frame = new CTestFrame;
        ASSERT_TRUE(frame->Create(nullptr, "table", WS_POPUP));
        app.m_pMainWnd = frame;
    }

    virtual bool UsesRealControl() const { return false; }
    // False: the chat control the table view's panel makes offers only IUnknown.
    virtual bool ChatControlOffersInterface() const { return true; }

    // A window that records every message posted to it and releases it at once.
    HWND Listener() {
        HWND hWnd = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
        Handle(hWnd, WM_GAME_MESSAGE, [this](HWND h, UINT, WPARAM wParam, LPARAM) {
            auto* pRev = reinterpret_cast<CMessageRev*>(wParam);
            const BYTE* pBody = pRev->m_pBody.get();
            const std::size_t n = pBody != nullptr ? static_cast<std::size_t>(pRev->m_header.m_nLength) : 0;
            delivered.push_back(Delivered{h, pRev->m_header.m_nType, pRev->m_header.m_nLength,
                                          std::vector<BYTE>(pBody, pBody + n), pBody == nullptr,
                                          pRev->m_nRefCount});
            pRev->Release();
            return LRESULT{0};
        });
        frame->AddMessageListener(hWnd);
        return hWnd;
    }

    // The local user, seated or watching the seat.
    static void AddMe(std::uint32_t id, short seat, short status = PERSONSTATUS_SEATED) {
        AddPerson(id, seat, status, "me", "MyNick");
        CPlayerManager::GetInstance()->SetMyId(id);
    }
    static void AddPerson(std::uint32_t id, short seat, short status, const char* username,
                          const char* nickname) {
        auto pPlayer = std::make_unique<PlayerInfo>();
        pPlayer->id = id;
        std::strncpy(pPlayer->username, username, sizeof(pPlayer->username) - 1);
        std::strncpy(pPlayer->nickname, nickname, sizeof(pPlayer->nickname) - 1);
        pPlayer->status = status;
        pPlayer->seatno = seat;
        CPlayerManager::GetInstance()->InsertPlayer(std::move(pPlayer), status == PERSONSTATUS_SEATED);
    }

    // The records saved so far, read back from the record folder, wherever the user put them.
    std::vector<GameRecord> SavedRecords() const {
        std::vector<GameRecord> records;
        for (const auto& file : std::filesystem::directory_iterator(recordFolder.Native())) {
            if (file.path().extension() != ".wzr") {
                continue;
            }
            CFile in(PathMap::ToWindows(file.path().string()).c_str(), CFile::modeRead);
            CArchive ar(&in, CArchive::load);
            GameRecord record;
            CResumeManager::SerializeGame(ar, record);
            records.push_back(record);
        }
        return records;
    }

    // The message as the server sends it (the body in network order), posted by the frame to every
    // listener, and left in the queue.
    void QueueBytes(std::int16_t type, const std::vector<BYTE>& body) {
        MessageHeader header;
        header.m_nType = type;
        header.m_nLength = static_cast<std::int32_t>(body.size());
        frame->PostToListeners(header, body.empty() ? nullptr : body.data());
    }
    // The same, handled.
    void PostBytes(std::int16_t type, const std::vector<BYTE>& body) {
        QueueBytes(type, body);
        Pump();
    }
    template <typename Record>
    void Post(std::int16_t type, Record record) {
        PostBytes(type, Wire(record));
    }

    // What went to the server since the last call, keep-alives left out; the recording socket
    // control only.
    std::vector<ShortsMessage> TakeSentShorts() {
        std::vector<ShortsMessage> out;
        for (const SentMessage& message : ReadSent(socket->sent)) {
            if (message.nType != MSG_KEEPALIVE) {
                out.push_back(ShortsMessage{message.nType, Shorts(message.body)});
            }
        }
        socket->sent.clear();
        return out;
    }

    // The texts of the message boxes shown so far.
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const MessageBoxRecord& box : boxes.Shown()) {
            texts.emplace_back(box.text.GetString());
        }
        return texts;
    }

    static CCommunicationLayer& Comm() { return *CCommunicationLayer::GetInstance(); }

    // What the table view's chat panel gave its control so far, oldest first.
    static std::vector<CFakeChatControl::Line> ChatLines() {
        const CFakeChatControl* chat = CFakeChatControl::Last();
        return chat != nullptr ? chat->lines : std::vector<CFakeChatControl::Line>{};
    }

    // Connected as the control reports it; what the login sent and asked for is forgotten.
    void Connect() {
        frame->OnSocketConnect(1);
        socket->sent.clear();
        socket->requests.clear();
    }

    // Hands the frame the stream as the control would: each request answered with exactly the
    // bytes it asks for, as long as the stream has them. The first header is asked for here, as the
    // login does.
    void Deliver(const std::vector<BYTE>& stream) {
        socket->requests.push_back(sizeof(MessageHeader));
        std::size_t at = 0;
        std::size_t answered = socket->requests.size() - 1;
        while (answered < socket->requests.size()) {
            const auto n = static_cast<std::size_t>(socket->requests[answered++]);
            if (stream.size() - at < n) {
                break;
            }
            frame->OnSocketReceive(stream.data() + at, static_cast<long>(n));
            at += n;
        }
        EXPECT_EQ(at, stream.size()) << "the frame did not ask for all of the stream";
    }

    CWinApp app{"Tarvik"};
    CScratchFolder recordFolder;
    CMessageBoxQueue boxes;
    CChooserQueue choosers;
    CSkinnedDialogQueue dialogs;
    CTestFrame* frame = nullptr;
    CRecordingSocket* socket = nullptr;
    std::vector<Delivered> delivered;

private:
    CGlobalsGuard m_globals;
};
