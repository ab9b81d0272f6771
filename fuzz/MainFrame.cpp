// The table frame's two-phase reader over a scripted server stream: headers with good digests (or
// raw bytes), bodies handed over exactly as the frame asks for them, and the frame's own handling of
// the connection messages, sequence synchronisation included. Every request is a header or a length
// in bounds, and every posted message carries the body its length announces.
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/Check.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/StreamScript.h"
#include "model/GameFlags.h"
#include "model/SingletonGameParas.h"
#include "net/CommunicationLayer.h"
#include "net/MainFrame.h"
#include "net/MessageRev.h"
#include "net/wire/MessageHeader.h"
#include "net/wire/SequenceState.h"
#include "platform/base/Clock.h"
#include "platform/com/ClassRegistry.h"
#include "platform/mfc/WinApp.h"
#include "platform/net/GameSocketControl.h"
#include "platform/wm/ScreenMetrics.h"
#include "table/PlayerManager.h"

namespace {

// The harness's own user id. The player inserted below and SetMyId both use it, and the seed
// writer's login result names the same 100.
constexpr std::uint32_t kMe = 100;

// Keeps what the frame asks for; delivers nothing by itself.
class CRecordingSocket : public CRefCounted<IGameSocketControl> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override {
        // Answers for the two interfaces it knows and clears the pointer for others, so a caller
        // never keeps a stale one. The reference is taken for the caller, as COM requires.
        if (iid == IID_IUnknown || iid == IID_IGameSocketControl) {
            AddRef();
            *object = static_cast<IGameSocketControl*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    void SetEventSink(IGameSocketEvents*) override {}
    void CloseSocket() override { bClosed = true; }
    bool ConnectSocket(const char*, long) override { return true; }
    short SendData(const BYTE*, short length, short) override { return length; }
    void SetProxyServer(short, const char*, long) override {}
    void SetProxyServerAuth(short, const char*, long, const char*, const char*) override {}
    // Only queues the length. The entry point's loop answers the queue in order, so bytes never
    // arrive inside the frame's own call.
    bool ReceiveBytes(long n) override {
        requests.push_back(n);
        return true;
    }

    std::vector<long> requests;
    bool bClosed = false;
};

// A frame whose closing is only noted, so that one input never ends the harness's frame early.
class CFuzzFrame : public CMainFrame {
protected:
    void OnClose() override {}
};

std::vector<std::uint8_t> Stream(FuzzInput& input) {
    std::vector<std::uint8_t> stream;
    while (const auto step = StreamScript::Next(input)) {
        // A step with a type gets a header whose length is the size of its body. A step without
        // one adds bare bytes, which land wherever the frame has got to, in place of a header or a
        // body.
        if (step->type) {
            MessageHeader header;
            header.m_nType = *step->type;
            header.m_nLength = static_cast<std::int32_t>(step->body.size());
            header.Finish(0);
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(&header);
            stream.insert(stream.end(), bytes, bytes + sizeof(header));
        }
        stream.insert(stream.end(), step->body.begin(), step->body.end());
    }
    return stream;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CWinApp app{"Tarvik"};
    // Clock, sequence state and game parameters outlive one input, so each is set again here.
    // Otherwise a result would depend on the inputs run before it.
    CClock::UseManual(100000);
    SetScreenSize(1024, 768);
    ResetSequenceState();
    CSingletonGameParas::m_nReviewMode = 0;
    CSingletonGameParas::m_nMyRole = PERSONSTATUS_SEATED;
    CSingletonGameParas::m_nGameState = GAMESTATE_IDLE;
    CSingletonGameParas::m_nSeatNum = 2;

    CRecordingSocket* socket = nullptr;
    CClassRegistry::Instance().Register(CLSID_GameSocketControl, nullptr, [&socket] {
        socket = new CRecordingSocket;
        socket->AddRef();  // the harness's own reference, past the frame's end
        return socket;
    });
    auto pMe = std::make_unique<PlayerInfo>();
    pMe->id = kMe;
    pMe->status = PERSONSTATUS_SEATED;
    pMe->seatno = 0;
    CPlayerManager::GetInstance()->InsertPlayer(std::move(pMe), true);
    CPlayerManager::GetInstance()->SetMyId(kMe);

    auto* frame = new CFuzzFrame;
    Check(frame->Create(nullptr, "table", WS_POPUP) != FALSE, "the frame is created");
    app.m_pMainWnd = frame;
    Check(socket != nullptr, "the frame hosts the control");
    // A window class name can be registered only once in a process, so the atom is kept in a
    // static across inputs.
    static const ATOM listenerClass = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "FuzzListener";
        return RegisterClass(&wc);
    }();
    Check(listenerClass != 0, "the listener's class is registered");
    HWND listener =
        CreateWindowEx(0, "FuzzListener", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    frame->AddMessageListener(listener);
    frame->OnSocketConnect(1);

    FuzzInput input(data, size);
    const std::vector<std::uint8_t> stream = Stream(input);
    std::size_t at = 0;
    std::size_t answered = 0;
    // The size is read again each round because OnSocketReceive may queue further requests. The
    // length is copied out first, since a push_back may move the vector's storage.
    while (answered < socket->requests.size() && !socket->bClosed) {
        const long n = socket->requests[answered++];
        Check(n == static_cast<long>(sizeof(MessageHeader)) || (n > 0 && n <= MAX_RECEIVED_LENGTH),
              "the frame asks for a header or a body in bounds");
        // Only whole requests are delivered: with 30 bytes in the stream, 24 used and 12 asked
        // for, 6 are left and the loop ends. As at moves only by lengths that fitted, the
        // subtraction can't wrap.
        if (stream.size() - at < static_cast<std::size_t>(n)) {
            break;
        }
        frame->OnSocketReceive(stream.data() + at, n);
        at += static_cast<std::size_t>(n);
    }

    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_GAME_MESSAGE) {
            // The message carries a CMessageRev pointer in wParam, and whoever takes it from the
            // queue must release it. Dispatching it to the listener's DefWindowProc would leak it.
            auto* pRev = reinterpret_cast<CMessageRev*>(msg.wParam);
            Check((pRev->m_header.m_nLength == 0) == (pRev->m_pBody == nullptr),
                  "a posted message has a body exactly when it has a length");
            pRev->Release();
            continue;
        }
        DispatchMessage(&msg);
    }
    DestroyWindow(listener);
    frame->DestroyWindow();  // the frame deletes itself
    // Takes out what the teardown itself posted, so the next input starts with an empty queue.
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessage(&msg);
    }
    // The application object is static and would otherwise keep a pointer to the deleted frame.
    app.m_pMainWnd = nullptr;
    socket->Release();
    // The registered factory refers to the local variable socket, so it must be gone before this
    // function returns.
    CClassRegistry::Instance().Unregister(CLSID_GameSocketControl);
    CCommunicationLayer::DestroyInstance();
    CPlayerManager::DestroyInstance();
    return 0;
}
