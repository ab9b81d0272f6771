/*
 * Loads the action catalogue from an ini file and plays action records by starting an external
 * show tool. LoadActionConfig fills the items and their previews once; the action board and the
 * lookups then read them. PlayAction stores a copy of the record, points m_pCurrent at it and
 * calls ShowAction. That has PlaceShow choose the rectangle and the window to answer, and
 * ShowCommandLine turn both into the tool's arguments. The load has to come first, since with an
 * empty catalogue a play ends without a show.
 */
#include "show/ActionManager.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/DecimalValue.h"
#include "app/LobbyInstall.h"
#include "platform/base/FileApi.h"
#include "platform/base/Gbk.h"
#include "platform/base/GlobalMemory.h"
#include "platform/base/KernelObjectTable.h"
#include "platform/base/MessageBoxEntry.h"
#include "platform/base/PathMap.h"
#include "platform/base/PrivateProfile.h"
#include "platform/mfc/Wnd.h"
#include "platform/shell/Shell.h"
#include "platform/wm/CopyDataEndpoint.h"
#include "show/AvactBoard.h"
#include "show/AvactManager.h"
#include "show/BaseTool.h"
#include "show/DialogActionBoard.h"
#include "table/ActionListion.h"

namespace {

const char kPublic[] = "PUBLIC";
// A show size counts from this many characters on: "80,80" does, "9,9" does not.
constexpr std::size_t kShowSizeLeast = 5;


// The room includes the closing zero, so at most room - 1 characters come back: a room of 2 keeps
// one digit, and "12" reads as "1". The resize then drops the unused rest of the buffer.
std::string ReadText(const char* section, const char* key, const char* fallback, DWORD room,
                     const char* file) {
    std::string buffer(room, '\0');
    const DWORD length = GetPrivateProfileString(section, key, fallback, buffer.data(), room, file);
    buffer.resize(length);
    return buffer;
}

int ReadInt(const char* section, const char* key, const char* fallback, DWORD room, const char* file) {
    return DecimalValue(ReadText(section, key, fallback, room, file));
}

// "a,b" split at the first comma; without one, a is 0 and b the whole text.
CSize PairValue(std::string_view text) {
    // "250,120" gives 250 by 120, while "120" alone gives 0 by 120.
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) {
        return CSize(0, DecimalValue(text));
    }
    return CSize(DecimalValue(text.substr(0, comma)), DecimalValue(text.substr(comma + 1)));
}

// The pair of the key when its text is not empty; otherwise the size stays.
void ReadPair(const char* key, DWORD room, const char* file, CSize& size) {
    // The empty fallback makes a missing key look like an empty value, so both keep the caller's
    // default, such as 400 by 300 for the board.
    const std::string text = ReadText(kPublic, key, "", room, file);
    if (!text.empty()) {
        size = PairValue(text);
    }
}

// Builds a numbered section or key name: "item%dswf" with 3 gives "item3swf".
CString Key(const char* format, int i) {
    CString key;
    key.Format(format, i);
    return key;
}

std::u16string Wide(const CString& text) {
    return Gbk::ToUtf16(std::string_view(text.GetString(), static_cast<std::size_t>(text.GetLength())));
}

// A folder of the name is no show file and no show tool.
bool IsRegularFile(const CString& path) {
    struct stat info {};
    // The stored path is in Windows form, so it is mapped to a native one before stat sees it.
    return !path.IsEmpty() && ::stat(PathMap::ToNative(path.GetString()).c_str(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

// The preview file in a movable global block; null when it cannot be read whole.
HGLOBAL ReadPreview(const CString& path) {
    // The block returned belongs to the caller; once stored in an item, ~ActionItem frees it.
    HANDLE file = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    const DWORD size = GetFileSize(file, nullptr);
    HGLOBAL block = size != INVALID_FILE_SIZE ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size) : nullptr;
    if (block != nullptr) {
        DWORD read = 0;
        void* bytes = GlobalLock(block);
        // A short read counts as a failure, so part of a picture is never kept.
        const bool whole = bytes != nullptr && ReadFile(file, bytes, size, &read, nullptr) && read == size;
        // The lock ends on either outcome, before the block is freed or handed out.
        GlobalUnlock(block);
        if (!whole) {
            GlobalFree(block);
            block = nullptr;
        }
    }
    CloseHandle(file);
    return block;
}

}  // namespace

// The four pointers are borrowed: the defaulted destructor deletes none of them, so their objects
// must live as long as the manager uses them.
CActionManager::CActionManager(CWnd* pView, CActionListion* pListener, CBaseTool* pTool,
                               CAvactManager* pAvactManager)
    : m_pView(pView), m_pListener(pListener), m_pTool(pTool), m_pAvactManager(pAvactManager) {}

CActionManager::~CActionManager() = default;

void CActionManager::LoadActionConfig() {
    if (m_bLoaded) {
        return;
    }
    // Set before the folder is known, so a failed attempt is not repeated. OpenActionBoard then
    // still opens a board, with an empty catalogue behind it.
    m_bLoaded = true;
    char folder[CBaseTool::kAppPathRoom];
    if (m_pTool == nullptr || !m_pTool->GetAppPath(folder, sizeof folder)) {
        return;
    }
    m_strAppPath = folder;
    const CString file = m_strAppPath + kLobbyActionConfig;
    const CString media = m_strAppPath + kLobbyActionFolder;

    ReadPair("previewpicsize", 10, file, m_szPreview);
    ReadPair("boardsize", 10, file, m_szBoard);
    // Has to be read before the items, because an item without a size of its own takes this one.
    ReadPair("showsize", 10, file, m_szShowSize);
    // Sections and item keys count from 0: a typecount of 2 reads TYPE0 and TYPE1. A missing count
    // reads as 0 and skips the loop.
    const int nTypes = ReadInt(kPublic, "typecount", "0", 8, file);
    for (int t = 0; t < nTypes; ++t) {
        const CString section = Key("TYPE%d", t);
        m_mapTypeNames[t] = ReadText(section, "name", "", 32, file);
        const int nItems = ReadInt(section, "itemcount", "0", 12, file);
        for (int i = 0; i < nItems; ++i) {
            auto item = std::make_unique<ActionItem>();
            item->m_nType = t;
            const std::string swf = ReadText(section, Key("item%dswf", i), "", 255, file);
            // Without this test the path would be the bare media folder; left empty, it tells that
            // the action has no show.
            if (!swf.empty()) {
                item->m_strSwf = media + swf;
            }
            item->m_strPriceTip = ReadText(section, Key("item%dpricetip", i), "", 255, file);
            item->m_wstrPriceTip = Wide(item->m_strPriceTip);
            item->m_nTipMaxLen = ReadInt(section, Key("item%dtipmaxlen", i), "0", 5, file);
            item->m_nWindowless = ReadInt(section, Key("item%dwindowless", i), "1", 5, file);
            // The limit is read before the words because it is also the room for them: with 20, at
            // most 19 bytes are kept.
            if (item->m_nTipMaxLen > 0) {
                item->m_strDefaultTip = ReadText(section, Key("item%ddefaulttip", i), "",
                                                 static_cast<DWORD>(item->m_nTipMaxLen), file);
            }
            item->m_strPreview = media + ReadText(section, Key("item%dpreview", i), "", 255, file).c_str();
            item->m_nShowType = ReadInt(section, Key("item%dshowtype", i), "0", 2, file);
            const std::string size = ReadText(section, Key("item%dshowsize", i), "", 12, file);
            // A missing key gives an empty text and so takes the catalogue's general size as well.
            item->m_szShowSize = size.size() >= kShowSizeLeast ? PairValue(size) : m_szShowSize;
            item->m_nShowPos = ReadInt(section, Key("item%dshowpos", i), "0", 2, file);
            item->m_nID = ReadInt(section, Key("item%dID", i), "0", 10, file);
            item->m_strName = ReadText(section, Key("item%dname", i), "", 255, file);
            item->m_wstrName = Wide(item->m_strName);
            m_vecItems.push_back(std::move(item));
        }
    }
    PreloadPreviews();
}

void CActionManager::PreloadPreviews() {
    for (const auto& item : m_vecItems) {
        // Items that already hold a block are skipped, so calling this again would only retry the
        // failed ones and overwrite no handle.
        if (item->m_hPreview == nullptr) {
            item->m_hPreview = ReadPreview(item->m_strPreview);
        }
    }
}

void CActionManager::OpenActionBoard(const RECT& rect, std::int32_t nTarget) {
    if (!m_bLoaded) {
        AfxMessageBox("没有初始化动作列表！");
        return;
    }
    // The board frees itself once it has closed.
    auto* pBoard = new CDialogActionBoard(m_pView, this, nTarget);
    pBoard->ShowAt(m_pView, rect);
}

void CActionManager::SendAction(ActionRecord* pRecord) {
    if (pRecord != nullptr && m_pListener != nullptr) {
        m_pListener->SendMagicAction(pRecord);
    }
}

void CActionManager::PlayAction(const ActionRecord* pRecord) {
    if (pRecord == nullptr) {
        return;
    }
    // When a record of the same serial, type and item ID is already kept, that first copy is the
    // one shown, with its own words and sender, even if the record passed now differs in them.
    RememberRecord(pRecord);
    // The caller's record may be gone by the time the show is placed: the copy stays.
    m_pCurrent = FindReceivedRecord(pRecord->m_nSerial, pRecord->m_nType, pRecord->m_nItemId);
    const ActionItem* pItem = FindActionItem(pRecord->m_nType, pRecord->m_nItemId);
    // m_pCurrent is already set at this point, so a record whose item is unknown or has no show
    // file still becomes the current one.
    if (pItem != nullptr && IsRegularFile(pItem->m_strSwf)) {
        ShowAction();
    }
}

ActionItem* CActionManager::FindActionItem(std::int32_t nType, std::int32_t nItemId) const {
    for (const auto& item : m_vecItems) {
        // Both types are cut to 16 bits, so a type of 65537 finds an item of type 1. The item ID
        // is compared whole.
        if (static_cast<short>(item->m_nType) == static_cast<short>(nType) && item->m_nID == nItemId) {
            return item.get();
        }
    }
    return nullptr;
}

ActionRecord* CActionManager::FindReceivedRecord(std::int32_t nSerial, std::int32_t nType,
                                                 std::int32_t nItemId) {
    for (ActionRecord& record : m_vecRecords) {
        // Only the serial passed in is narrowed, so 65537 finds a stored 1. The type is compared
        // whole here, unlike in FindActionItem.
        if (record.m_nSerial == static_cast<short>(nSerial) && record.m_nType == nType &&
            record.m_nItemId == nItemId) {
            return &record;
        }
    }
    return nullptr;
}

void CActionManager::RememberRecord(const ActionRecord* pRecord) {
    if (pRecord == nullptr ||
        FindReceivedRecord(pRecord->m_nSerial, pRecord->m_nType, pRecord->m_nItemId) != nullptr) {
        return;
    }
    m_vecRecords.push_back(*pRecord);
}

// Compares addresses, not contents: only a pointer to the kept copy, as FindReceivedRecord returns
// it, has a link, and an equal record held elsewhere gives 0.
std::uint32_t CActionManager::GetRecordLink(const ActionRecord* pRecord) const {
    for (std::size_t i = 0; i < m_vecRecords.size(); ++i) {
        if (&m_vecRecords[i] == pRecord) {
            return static_cast<std::uint32_t>(i + 1);
        }
    }
    return 0;
}

ActionRecord* CActionManager::FindLinkedRecord(std::uint32_t nLink) {
    // A link is the position plus one and stays valid because no record is removed. With three
    // records, 3 gives the one at index 2, while 0 and 4 give null.
    return nLink >= 1 && nLink <= m_vecRecords.size() ? &m_vecRecords[nLink - 1] : nullptr;
}

void CActionManager::ShowAction() {
    if (m_pCurrent == nullptr || m_pView == nullptr) {
        return;
    }
    const ActionItem* pItem = FindActionItem(m_pCurrent->m_nType, m_pCurrent->m_nItemId);
    if (pItem == nullptr) {
        return;
    }
    // Checked before any board is made big, so that a missing tool leaves none big.
    const CString tool = m_strAppPath.IsEmpty() ? CString() : m_strAppPath + kLobbyShowTool;
    // An unknown install folder leaves the path empty, which fails this test too and leads to the
    // same message.
    if (!IsRegularFile(tool)) {
        AfxMessageBox("缺少文件无法显示动作，建议重新安装该游戏！");
        return;
    }
    CRect view;
    m_pView->GetWindowRect(&view);
    const ShowPlace place = PlaceShow(*m_pCurrent, *pItem, view);
    // A user other than 0 means m_pAvactManager is not null, because PlaceShow sets one only after
    // finding a board through it. Any change there has to keep this, as the pointer is not tested
    // here.
    if (place.nBoardUser != 0) {
        m_pAvactManager->SetBoardBig(place.nBoardUser, true);
    }
    // The tool answers the target through the endpoint when the show ends.
    CCopyDataEndpoint::Instance().Open();
    // Started last, once the endpoint is open, so that even a show that ends at once can be
    // answered.
    WinExec(ShowCommandLine(tool, *pItem, place.rect, place.target, *m_pCurrent), SW_SHOWNORMAL);
}

// A show position other than 0 takes the middle of the view. Otherwise the show goes to the
// receiver's avatar board, or to the sender's when the record names no receiver, and falls back to
// the view when that user has no board.
CActionManager::ShowPlace CActionManager::PlaceShow(const ActionRecord& record, const ActionItem& item,
                                                    const CRect& rcView) const {
    ShowPlace place;
    place.target = m_pView != nullptr ? m_pView->GetSafeHwnd() : nullptr;
    if (item.m_nShowPos != 0) {
        // 1 plays in the middle of the view; the catalogue has no other place.
        place.rect = CentreRect(rcView, item.m_szShowSize);
        return place;
    }
    std::int32_t nUser = record.m_nReceiverId;
    if (nUser == 0) {
        // Without a receiver, the view's middle is used if there is no sender, if the tool has the
        // sender as a player, or if the show type is 1. Sender 7, not among the tool's players,
        // with show type 0 gives user 7.
        const bool bMiddle = record.m_nSenderId == 0 ||
                             (m_pTool != nullptr && m_pTool->HasPlayer(record.m_nSenderId)) ||
                             item.m_nShowType == 1;
        nUser = bMiddle ? 0 : record.m_nSenderId;
    }
    CRect base = rcView;
    CAvactBoard* pBoard =
        nUser != 0 && m_pAvactManager != nullptr ? m_pAvactManager->FindBoard(nUser) : nullptr;
    // Target, user and base change together, so without a board or a listener all three stay with
    // the view.
    if (pBoard != nullptr && m_pListener != nullptr) {
        place.target = pBoard->GetSafeHwnd();
        place.nBoardUser = nUser;
        // The listener answers in the view's client coordinates; the tool takes the screen's.
        base = m_pListener->GetActionRect(nUser);
        if (m_pView != nullptr) {
            m_pView->ClientToScreen(&base);
        }
    }
    // A board near an edge would push the show out of the view: centred 50 pixels from the left
    // edge, a show 250 wide would start 75 pixels outside, so it is moved right by 75.
    place.rect = MoveInto(CentreRect(base, item.m_szShowSize), rcView);
    return place;
}

CRect CActionManager::CentreRect(const CRect& base, const CSize& size) {
    // Halving the size truncates too, so an odd one comes out a pixel smaller: 41 wide around 100
    // gives 80 to 120.
    const int cx = (base.left + base.right) / 2;
    const int cy = (base.top + base.bottom) / 2;
    return CRect(cx - size.cx / 2, cy - size.cy / 2, cx + size.cx / 2, cy + size.cy / 2);
}

// The right and bottom corrections come last and win when the rectangle is larger than the view:
// -10 to 110 in a view of 0 to 100 first becomes 0 to 120, then -20 to 100.
CRect CActionManager::MoveInto(const CRect& rect, const CRect& rcView) {
    CRect moved = rect;
    if (moved.left < rcView.left) {
        moved.OffsetRect(rcView.left - moved.left, 0);
    }
    if (moved.right > rcView.right) {
        moved.OffsetRect(rcView.right - moved.right, 0);
    }
    if (moved.top < rcView.top) {
        moved.OffsetRect(0, rcView.top - moved.top);
    }
    if (moved.bottom > rcView.bottom) {
        moved.OffsetRect(0, rcView.bottom - moved.bottom);
    }
    return moved;
}

CString CActionManager::ShowWords(const ActionRecord& record) {
    std::size_t length = 0;
    // The length is tested before the byte is read, because words that fill the whole field have
    // no zero byte to stop at.
    while (length < sizeof record.m_szText && record.m_szText[length] != '\0') {
        ++length;
    }
    // '#' and '"' are never the trail byte of a double-byte character.
    std::string words(record.m_szText, length);
    for (char& c : words) {
        if (c == '#' || c == '"') {
            c = ' ';
        }
    }
    return CString(words);
}

CString CActionManager::ShowCommandLine(const CString& strTool, const ActionItem& item, const CRect& rect,
                                        HWND target, const ActionRecord& record) {
    CString line;
    // The tool's path is quoted because it may hold blanks. A rectangle of 10, 20, 260, 270, the
    // handle 0x1234, the words "hi" and windowless 1 give "/<show file>#10#20#260#270#4660#hi#1"
    // after it. The order of the fields is what the tool reads by, so it must not change.
    line.Format("\"%s\" /%s#%d#%d#%d#%d#%d#%s#%d", strTool.GetString(), item.m_strSwf.GetString(),
                static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right),
                static_cast<int>(rect.bottom), static_cast<int>(reinterpret_cast<std::intptr_t>(target)),
                ShowWords(record).GetString(), item.m_nWindowless);
    return line;
}
