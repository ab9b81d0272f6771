// The table client's top-level window: skinned (no caption or border, the skin's size, rounded
// corners) and always maximised. It hosts the socket control through which all traffic with the
// game server runs, connects (directly or through a proxy) and logs in, keeps the connection alive
// and reconnects on its timers, decides what closing means for a running game, reads the server's stream in
// two phases (a 32-byte header, then the body it announces), handles the connection-level messages itself and
// posts the messages to the table's windows as WM_GAME_MESSAGE, in the order the windows registered.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/mfc/FrameWnd.h"
#include "platform/net/GameSocket.h"
#include "table/MainView.h"

struct MessageHeader;

// The frame's timers.
inline constexpr UINT_PTR KEEPALIVE_TIMER = 3;
inline constexpr UINT_PTR LOGIN_TIMER = 6;
inline constexpr UINT_PTR WATCHDOG_TIMER = 7;
inline constexpr UINT KEEPALIVE_PERIOD = 30000;
inline constexpr UINT LOGIN_PERIOD = 150000;
inline constexpr UINT WATCHDOG_PERIOD = 45000;
// After a failed connect.
inline constexpr UINT WATCHDOG_RETRY_PERIOD = 5000;

inline constexpr UINT IDC_MAINVIEW = 332;
inline constexpr UINT IDC_SOCKET_CONTROL = 20481;

// The longest body or move block the frame reads; a header that announces more (or less than
// nothing) means the stream cannot be trusted any more.
inline constexpr std::int32_t MAX_RECEIVED_LENGTH = 64 * 1024;

class CMainFrame : public CFrameWnd, public IGameSocketEvents {
    DECLARE_DYNCREATE(CMainFrame)

public:
    CMainFrame() = default;
    ~CMainFrame() override;

    // Closes any connection and connects again, through the proxy if one is set; nothing in local
    // replay. Without a socket control the COM error for a null pointer.
    void ConnectGameServer();
    // Always maximised, whatever is asked for.
    void ActivateFrame(int nCmdShow = -1) override;
    // Marks the frame as closing and posts the close to the application's main window, so the
    // table closes after the current event.
    void CloseGame();

    // The window receives every message posted from now on; windows are never removed.
    void AddMessageListener(HWND hWnd);
    // One CMessageRev with a copy of the header's type and length (host order) and of that many body
    // bytes, posted to every listener; deleted at once when nobody listens.
    void PostToListeners(const MessageHeader& header, const void* pBody);

    // The socket control's events.
    void OnSocketConnect(short nResult);
    // Exactly the bytes last asked for with ReceiveBytes.
    void OnSocketReceive(const BYTE* pData, long nCount);

    // Kills the frame's timer and sets it again; nothing while the frame has no window.
    void RestartTimer(UINT_PTR nId, UINT nElapse);

    // Null until the control is hosted; released with the frame.
    IGameSocketControl* m_pSocket = nullptr;
    CWnd m_wndSocket;
    // The table view.
    CMainView m_wndView;
    bool m_bClosing = false;
    std::vector<HWND> m_listeners;
    // Expiries of the login and watchdog timers since the last good connection.
    short m_nRetryCount = 0;

    // The receive state: whether the next block is a header, and the type (as an unsigned 16-bit
    // value) and length of the message whose body is awaited.
    bool m_bExpectHeader = true;
    int m_nCurType = -1;
    std::int32_t m_nCurLength = 0;

protected:
    // No document title, no border or client edge; top-most when the settings ask for it.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The socket control in place of a document view.
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnNcPaint() override {}
    BOOL OnEraseBkgnd(CDC*) override { return FALSE; }
    void OnTimer(UINT_PTR nId) override;
    void OnClose() override;
    void OnGetMinMaxInfo(MINMAXINFO* pInfo) override;
    void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* pParams) override;

private:
    void OnConnected(short result) override { OnSocketConnect(result); }
    void OnDataArrived(const BYTE* data, long count) override { OnSocketReceive(data, count); }

    void ReceiveHeader(const BYTE* pData);
    void ReceiveBody(const BYTE* pData, long nCount);
    // The connection-level messages; false when the message is not to be posted. A body these
    // messages are read from must have its record's size, else the message is dropped.
    bool HandleFrameMessage(const BYTE* pBody, long nLength);
    void Post(int nType, std::int32_t nLength, const void* pBody);
    // The control, or the COM error for a null pointer.
    IGameSocketControl& Socket();
    void SendLogin();
    // The sequence starts again and the connection counts as lost.
    void LoseConnection();
    void OnWatchdogTimer();
    void OnLoginTimer();
    // A red line in the table view's chat panel, when it has one.
    void ShowNotice(const CString& text);
    // Asks the socket control for the next block; the COM error for a missing control.
    void RequestBytes(long n);
    void RequestHeader();
    // The stream is out of step: the connection ends and the watchdog reconnects.
    void BreakConnection();
};
