/*
 * Takes the calls that set up and open a game table, through COM. Invoke checks a call against the
 * type library, unpacks its arguments and passes them to the method with that dispatch id. The
 * setters copy what they are given into the static game parameters, the application object or the
 * player manager, while ShowWindow makes or shows the main frame and connects it to the game
 * server. Two methods write into the chat panel, and Join_Team answers through the event. A null
 * record is ignored and still returns S_OK, so a caller cannot tell from the result that nothing
 * was stored.
 */
#include "app/StartGame.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "app/LorvaneApp.h"
#include "model/SingletonGameParas.h"
#include "net/MainFrame.h"
#include "platform/base/Gbk.h"
#include "platform/com/ComError.h"
#include "platform/com/TypeLib.h"
#include "platform/mfc/DocTemplate.h"
#include "table/MainView.h"
#include "table/PlayerManager.h"
#include "platform/controls/ChatFont.h"
#include "ui/DialogVerify.h"
#include "ui/ZuqChatImp.h"

// Ties the class id and the program id to the function that creates the object, its event
// interface and its resource; the row of nulls marks the end.
const ObjectMapEntry ObjectMap[] = {
    {&CLSID_StartGame, "Tarvik.StartGame.1", &CStartGame::CreateObject, &DIID__IStartGameEvents, IDR_STARTGAME},
    {nullptr, nullptr, nullptr, nullptr, 0},
};

namespace {

// Null both when there is no application object and when it is of another class, so callers test
// the result before using it.
CLorvaneApp* App() {
    return dynamic_cast<CLorvaneApp*>(AfxGetApp());
}

// A record's text: up to its zero, or to the record's end when it has none.
template <std::size_t N>
CString TextOf(const char (&field)[N]) {
    // The search is bounded by the array's size, so a field filled to its last byte without a zero
    // is not read beyond its end.
    const void* zero = std::memchr(field, 0, N);
    const std::size_t length = zero != nullptr ? static_cast<const char*>(zero) - field : N;
    return CString(std::string_view(field, length));
}

// The text cut to at most limit bytes on a whole GBK character.
CString Cut(const CString& text, std::size_t limit) {
    // With a limit of 5, three two-byte characters are cut to 4 bytes, because half a character
    // would pair up with whatever byte follows it.
    const std::string_view bytes(text.GetString(), static_cast<std::size_t>(text.GetLength()));
    return CString(bytes.substr(0, Gbk::CutLength(bytes, limit)));
}

// At most N - 1 bytes are copied into an array cleared first, so a zero always ends the text and
// nothing remains of a longer earlier one.
template <std::size_t N>
void CopyCut(char (&target)[N], const GAMESTR& source) {
    const CString text = Cut(TextOf(source.str), N - 1);
    std::memset(target, 0, N);
    std::memcpy(target, text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

// Ports travel as shorts; those above 32767 are meant unsigned.
int Port(short port) {
    // Port 40000 arrives as -25536, and the cast brings back 40000.
    return static_cast<unsigned short>(port);
}

// The table's chat panel once the table is open.
CZuqChatImp* ChatPanel() {
    // The main window may be missing or of another class, and the cast gives null for both;
    // callers then drop their message.
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    return frame != nullptr ? frame->m_wndView.GetChatView() : nullptr;
}

CDocTemplate* FirstTemplate(CWinApp& app) {
    // GetNextDocTemplate returns the template at the position and moves the position on, so a
    // single call yields the first one. A null position means that no template is registered.
    POSITION position = app.GetFirstDocTemplatePosition();
    return position != nullptr ? app.GetNextDocTemplate(position) : nullptr;
}

}  // namespace

// The object has several COM bases, each with its own IUnknown, so the cast names the one to use.
// The module lock taken here is paired with the unlock in the destructor.
CStartGame::CStartGame() : CProxy_IStartGameEvents(*static_cast<IStartGame*>(this)) {
    CServerModule::Instance().Lock();
}

CStartGame::~CStartGame() {
    // The application keeps no reference: it forgets the object as it goes.
    CLorvaneApp* app = App();
    // ShowWindow of a newer object may have replaced the pointer, and that one must stay, so only
    // a pointer to this very object is cleared.
    if (app != nullptr && app->m_pStartGame == this) {
        app->m_pStartGame = nullptr;
    }
    CServerModule::Instance().Unlock();
}

IUnknown* CStartGame::CreateObject() {
    // The conversion goes through IStartGame, so the pointer is the same one QueryInterface gives
    // for IUnknown.
    return static_cast<IStartGame*>(new CStartGame);
}

HRESULT CStartGame::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    // These three share one pointer; COM compares objects by their IUnknown address, which
    // therefore has to be the same at each query.
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IStartGame) {
        *object = static_cast<IStartGame*>(this);
    } else if (iid == IID_ISupportErrorInfo) {
        *object = static_cast<ISupportErrorInfo*>(this);
    } else if (iid == IID_IConnectionPointContainer) {
        *object = static_cast<IConnectionPointContainer*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // This reference belongs to the pointer just handed out, and the caller has to release it.
    AddRef();
    return S_OK;
}

ULONG CStartGame::AddRef() {
    return ++m_nRefs;
}

ULONG CStartGame::Release() {
    // The count is kept in a local because the member no longer exists after the delete.
    const ULONG left = --m_nRefs;
    if (left == 0) {
        delete this;
    }
    return left;
}

HRESULT CStartGame::InterfaceSupportsErrorInfo(REFIID iid) {
    // S_FALSE is also a success code, so a caller has to compare with S_OK instead of using
    // SUCCEEDED.
    return iid == IID_IStartGame ? S_OK : S_FALSE;
}

HRESULT CStartGame::FindConnectionPoint(REFIID iid, IConnectionPoint** point) {
    if (point == nullptr) {
        return E_POINTER;
    }
    if (iid != m_point.GetIID()) {
        *point = nullptr;
        return CONNECT_E_NOCONNECTION;
    }
    // The point's references are counted by this object, so a client that holds only the point
    // keeps the whole object alive.
    m_point.AddRef();
    *point = &m_point;
    return S_OK;
}

HRESULT CStartGame::Invoke(DISPID dispid, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                           EXCEPINFO*, UINT* argErr) {
    const CTypeLib* library = CTypeLib::FromResource(IDR_TYPELIB);
    const TypeInterface* type = library != nullptr ? library->FindInterface(IID_IStartGame) : nullptr;
    if (type == nullptr) {
        return E_FAIL;
    }
    std::vector<const VARIANT*> a;
    // On success the vector holds the arguments in declared order, first parameter at index 0,
    // although DISPPARAMS carries them last first.
    const HRESULT checked = CTypeLib::CheckCall(*type, dispid, riid, flags, params, a, argErr);
    if (FAILED(checked)) {
        return checked;
    }
    // None of the methods gives a value back, so a caller who asks for a result gets an empty
    // VARIANT.
    if (result != nullptr) {
        VariantInit(result);
    }
    // These helpers read the VARIANT's union without looking at its type, so they may be used only
    // after CheckCall has passed. A record pointer can be null and is handed on as it is, for the
    // methods to test.
    auto i2 = [&](std::size_t n) { return a[n]->iVal; };
    auto i4 = [&](std::size_t n) { return a[n]->lVal; };
    auto text = [&](std::size_t n) { return static_cast<GAMESTR*>(a[n]->pvRecord); };
    auto big = [&](std::size_t n) { return static_cast<BIG_GAMESTR*>(a[n]->pvRecord); };
    // The numbers are the dispatch ids callers use, so a changed or added case has to agree with
    // the type library in id, argument order and types.
    switch (dispid) {
        case 1:
            return ShowWindow();
        case 2:
            return AddPerson(static_cast<PERSON*>(a[0]->pvRecord));
        case 3:
            return SetMe(text(0));
        case 4:
            return SetSeatNum(i2(0));
        case 5:
            return SetGameSockIp(text(0), i2(1));
        case 6:
            return SetChatSockIp(text(0), i2(1));
        case 7:
            return AddRoomInfo(i2(0), i2(1), a[2]->piVal);
        case 8:
            return SetWatchStyle(i2(0));
        case 9:
            return SetFontFactor(text(0), i4(1));
        case 10:
            return SetSubType(i2(0), i2(1), i2(2), i2(3));
        case 11:
            return SetAdvUrl(text(0), text(1));
        case 12:
            return SetProxyStyle(i2(0), i2(1), i2(2));
        case 13:
            return SetProxy(text(0), i2(1), text(2), text(3));
        case 14:
            return SetListHead(big(0), i2(1));
        case 15:
            return SetComInfo(text(0));
        case 16:
            return SetReviewFileName(text(0));
        case 17:
            return SetDoubleStyle(i2(0));
        case 18:
            return SetDllFileName(text(0));
        case 19:
            return SetCurrentDirectory(text(0));
        case 20:
            return Join_Team(text(0), i4(1));
        case 21:
            return SetAdvMessage(big(0), i2(1), text(2), big(3));
        case 22:
            return SetLevel(i4(0));
        case 23:
            return AddLevelInfo(text(0));
        case 24:
            return AddRoomInfo1(i2(0), i2(1), i2(2));
        case 25:
            return SetMyID(i4(0));
        case 26:
            return ShowInstantMessage(i4(0), i4(1), big(2), i2(3));
        case 27:
            return SetPageUrl(text(0), text(1));
        default:
            return DISP_E_MEMBERNOTFOUND;
    }
}

// Shows the main window if there is one, otherwise builds document and frame from the first
// template; either way it then connects to the game server, so a repeated call connects again.
HRESULT CStartGame::ShowWindow() {
    CLorvaneApp* lorvane = App();
    if (lorvane != nullptr) {
        // Stored before any window is made, so the application already knows this object while the
        // frame and its view are being set up.
        lorvane->m_pStartGame = this;
    }
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return E_FAIL;
    }
    if (app->m_pMainWnd != nullptr) {
        app->m_pMainWnd->ShowWindow(SW_SHOW);
        app->m_pMainWnd->UpdateWindow();
    } else {
        if (lorvane != nullptr) {
            lorvane->EnsureHeadPictures();
        }
        CDocTemplate* docTemplate = FirstTemplate(*app);
        if (docTemplate == nullptr) {
            return E_FAIL;
        }
        CDocument* doc = docTemplate->CreateNewDocument();
        CFrameWnd* made = doc != nullptr ? docTemplate->CreateNewFrame(doc, nullptr) : nullptr;
        if (made == nullptr) {
            return E_FAIL;
        }
        // Set before the first update, so that code which looks up the main window during that
        // update already finds the frame.
        app->m_pMainWnd = made;
        docTemplate->InitialUpdateFrame(made, doc);
    }
    // The main window may have existed before this call, so its class is tested before anything
    // specific to the table's frame is used.
    auto* frame = dynamic_cast<CMainFrame*>(app->m_pMainWnd);
    if (frame == nullptr) {
        return E_FAIL;
    }
    // A COM error must not leave the call: it would end the program.
    HRESULT hr = S_OK;
    try {
        frame->ConnectGameServer();
    } catch (const _com_error& error) {
        hr = error.Error();
    }
    // The frame is shown even when the connection failed; the caller learns of the failure from
    // the returned code.
    frame->UpdateWindow();
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->SetForegroundWindow();
    return hr;
}

// Copies the record into a new PlayerInfo and passes its ownership to the player manager, so the
// caller's record is not needed afterwards.
HRESULT CStartGame::AddPerson(PERSON* per) {
    if (per == nullptr) {
        return S_OK;
    }
    auto player = std::make_unique<PlayerInfo>();
    player->FillFromPerson(*per);
    // Only the watching status is kept; any other counts as seated.
    if (player->status != PERSONSTATUS_WATCHING) {
        player->status = PERSONSTATUS_SEATED;
    }
    // Taken before the call, because the pointer may already have been moved from when the other
    // argument is evaluated.
    const bool seated = player->status == PERSONSTATUS_SEATED;
    CPlayerManager::GetInstance()->InsertPlayer(std::move(player), seated);
    return S_OK;
}

HRESULT CStartGame::SetMe(GAMESTR* str) {
    if (str != nullptr) {
        CPlayerManager::GetInstance()->SetMeByName(TextOf(str->str));
    }
    return S_OK;
}

HRESULT CStartGame::SetSeatNum(short num) {
    CSingletonGameParas::m_nSeatNum = num;
    return S_OK;
}

HRESULT CStartGame::SetGameSockIp(GAMESTR* ipstr, short port) {
    if (ipstr != nullptr) {
        CSingletonGameParas::m_strServerIp = TextOf(ipstr->str);
        CSingletonGameParas::m_nServerPort = Port(port);
    }
    return S_OK;
}

// Accepts the call and keeps nothing; dispatch id 6 leads here.
HRESULT CStartGame::SetChatSockIp(GAMESTR*, short) {
    return S_OK;
}

HRESULT CStartGame::AddRoomInfo(short deskno, short levelnum, short* levels) {
    // levelnum is the number of entries in levels, of which only the first is read, as the room
    // id. With no entries nothing changes, the desk number included.
    if (levels == nullptr || levelnum < 1) {
        return S_OK;
    }
    CSingletonGameParas::m_nDeskNo = deskno;
    if (CLorvaneApp* app = App()) {
        app->m_nRoomId = *levels;
    }
    return S_OK;
}

HRESULT CStartGame::SetWatchStyle(short iswatch) {
    // The argument sets two fields at once: 2 gives review mode with the seated role, 1 gives the
    // watching role without review, and any other number a seated player without review.
    CSingletonGameParas::m_nReviewMode = iswatch == 2 ? 1 : 0;
    CSingletonGameParas::m_nMyRole = iswatch == 1 ? PERSONSTATUS_WATCHING : PERSONSTATUS_SEATED;
    return S_OK;
}

HRESULT CStartGame::SetFontFactor(GAMESTR*, LONG) {
    return S_OK;
}

HRESULT CStartGame::SetSubType(short servicetype, short gametype, short subtype, short) {
    CSingletonGameParas::m_nServiceType = servicetype;
    CSingletonGameParas::m_nGameType = gametype;
    CSingletonGameParas::m_nSubType = subtype;
    CSingletonGameParas::m_nSubTypeParam = subtype;
    return S_OK;
}

HRESULT CStartGame::SetAdvUrl(GAMESTR* gameadv, GAMESTR* tableadv) {
    // The two addresses are replaced together or not at all, so one null argument keeps both
    // earlier ones.
    if (gameadv != nullptr && tableadv != nullptr) {
        CopyCut(CSingletonGameParas::m_szGameAdvUrl, *gameadv);
        CopyCut(CSingletonGameParas::m_szTableAdvUrl, *tableadv);
    }
    return S_OK;
}

HRESULT CStartGame::SetProxyStyle(short isuseproxy, short issock4, short ispasswd) {
    CSingletonGameParas::m_bUseProxy = isuseproxy;
    CSingletonGameParas::m_nProxyType = issock4;
    CSingletonGameParas::m_bProxyAuth = ispasswd;
    return S_OK;
}

HRESULT CStartGame::SetProxy(GAMESTR* ipstr, short port, GAMESTR* username, GAMESTR* passwd) {
    // Without an address the whole call is ignored. User name and password are taken only as a
    // pair, so when either is null the earlier pair stays beside the new address and port.
    if (ipstr == nullptr) {
        return S_OK;
    }
    CSingletonGameParas::m_strProxyIp = TextOf(ipstr->str);
    CSingletonGameParas::m_nProxyPort = Port(port);
    if (username != nullptr && passwd != nullptr) {
        CSingletonGameParas::m_strProxyUser = TextOf(username->str);
        CSingletonGameParas::m_strProxyPassword = TextOf(passwd->str);
    }
    return S_OK;
}

HRESULT CStartGame::SetListHead(BIG_GAMESTR* listhead, short size) {
    CLorvaneApp* app = App();
    // A size below 1 is refused before the cast, where -1 would turn into a huge unsigned number.
    // The copy is limited to the target's size, and a shorter one leaves the bytes after it as
    // they were.
    if (listhead != nullptr && size >= 1 && app != nullptr) {
        std::memcpy(app->m_szListHead, listhead->str,
                    std::min<std::size_t>(static_cast<std::size_t>(size), sizeof app->m_szListHead));
    }
    return S_OK;
}

HRESULT CStartGame::SetComInfo(GAMESTR*) {
    return S_OK;
}

HRESULT CStartGame::SetReviewFileName(GAMESTR*) {
    return S_OK;
}

HRESULT CStartGame::SetDoubleStyle(short isdouble) {
    if (CLorvaneApp* app = App()) {
        app->m_nIsDouble = isdouble;
    }
    return S_OK;
}

HRESULT CStartGame::SetDllFileName(GAMESTR* filename) {
    CLorvaneApp* app = App();
    if (filename != nullptr && app != nullptr) {
        app->m_strDllFileName = TextOf(filename->str);
    }
    return S_OK;
}

HRESULT CStartGame::SetCurrentDirectory(GAMESTR* filename) {
    CLorvaneApp* app = App();
    if (filename != nullptr && app != nullptr) {
        app->m_strCurrentDirectory = TextOf(filename->str);
    }
    return S_OK;
}

// Asks in a modal dialog, so the call returns only after the user has answered.
HRESULT CStartGame::Join_Team(GAMESTR* username, LONG joined_id) {
    if (username == nullptr) {
        return S_OK;
    }
    CString question;
    question.Format("%s 邀请你加入他的团队，你同意吗？", TextOf(username->str).GetString());
    CDialogVerify dialog(nullptr);
    dialog.SetMessageText(question);
    // The object stays while the question waits, whatever the lobby does meanwhile.
    AddRef();
    // The event is raised only for agreement, and only when the user's own player is known; a
    // refusal or a closed dialog raises nothing.
    if (dialog.DoModal() == IDOK) {
        if (const PlayerInfo* me = CPlayerManager::GetInstance()->GetMe()) {
            Fire_AgreeOrNot(static_cast<short>(me->id & 0xFFFF), 1, joined_id);
        }
    }
    // This may be the last reference and delete the object, so no member may be touched after it.
    Release();
    return S_OK;
}

HRESULT CStartGame::SetAdvMessage(BIG_GAMESTR* chatinfo, short, GAMESTR* linkstr, BIG_GAMESTR* chatstr) {
    CZuqChatImp* chat = ChatPanel();
    if (chat == nullptr || chatinfo == nullptr || linkstr == nullptr || chatstr == nullptr) {
        return S_OK;
    }
    ChatFont font;
    // This record carries the bytes of a ChatFont, not text. They are copied into a local because
    // a char array need not be aligned for the structure.
    std::memcpy(&font, chatinfo->str, sizeof font);
    try {
        chat->SetChatFont(&font, TextOf(linkstr->str), TextOf(chatstr->str));
    } catch (const _com_error&) {
        // Without a chat control the message is lost.
    }
    return S_OK;
}

HRESULT CStartGame::SetLevel(LONG score_per_level) {
    if (CLorvaneApp* app = App()) {
        app->m_nScorePerLevel = score_per_level;
    }
    return S_OK;
}

HRESULT CStartGame::AddLevelInfo(GAMESTR* info) {
    CLorvaneApp* app = App();
    if (info != nullptr && app != nullptr) {
        // Entries are appended in call order and nothing is replaced, so a repeated text is stored
        // twice.
        app->m_levelInfo.push_back(TextOf(info->str));
    }
    return S_OK;
}

HRESULT CStartGame::AddRoomInfo1(short deskno, short sendtime, short roomid) {
    // AddRoomInfo writes the same desk number and room id, so the later of the two calls decides.
    CSingletonGameParas::m_nDeskNo = deskno;
    if (CLorvaneApp* app = App()) {
        app->m_nRoomId = roomid;
        app->m_nSendTime = sendtime;
    }
    return S_OK;
}

HRESULT CStartGame::SetMyID(LONG id) {
    // An id above 2147483647 arrives as a negative LONG, and the cast restores it: -1 becomes
    // 4294967295.
    CPlayerManager::GetInstance()->SetMyId(static_cast<std::uint32_t>(id));
    return S_OK;
}

HRESULT CStartGame::ShowInstantMessage(LONG, LONG, BIG_GAMESTR* message, short) {
    CZuqChatImp* chat = ChatPanel();
    if (chat == nullptr || message == nullptr) {
        return S_OK;
    }
    const ChatFont red = ChatFont::RedNotice();
    try {
        // The limit is in bytes: a message of 100 two-byte characters is cut to 99 of them, 198
        // bytes.
        chat->ShowPlainLine(&red, Cut(TextOf(message->str), 199));
    } catch (const _com_error&) {
        // Without a chat control the message is lost.
    }
    return S_OK;
}

HRESULT CStartGame::SetPageUrl(GAMESTR* pageurl, GAMESTR* helpurl) {
    // As with the advertisement addresses, both must be given, or the two stored ones stay.
    if (pageurl != nullptr && helpurl != nullptr) {
        CopyCut(CSingletonGameParas::m_szPageUrl, *pageurl);
        CopyCut(CSingletonGameParas::m_szHelpUrl, *helpurl);
    }
    return S_OK;
}
