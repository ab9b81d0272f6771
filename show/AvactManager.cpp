/*
 * Keeps the avatar information and the boards of the table's players, together with the advert
 * list. LoadAvatarConfig comes first: it sets the folders, default avatars and sizes that later
 * steps read, then makes a board for each player whose watchno is negative. OnAvatarData merges
 * received records into the information by user id, then refreshes or makes the boards. Boards
 * start with an empty rectangle, so both paths end in PlaceBoard, which takes the positions from
 * the listener.
 */
#include "show/AvactManager.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/LobbyInstall.h"
#include "net/wire/AvatarRecord.h"
#include "net/wire/ReceivedBody.h"
#include "platform/base/DebugOutput.h"
#include "platform/base/Gbk.h"
#include "platform/base/MessageBoxEntry.h"
#include "platform/base/PrivateProfile.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComError.h"
#include "platform/com/ComInit.h"
#include "platform/controls/XmlDom.h"
#include "show/AvactBoard.h"
#include "show/BaseTool.h"
#include "table/ActionListion.h"
#include "table/PersonListItem.h"

namespace {

const char kSettingsSection[] = "PUBLIC";
// A default avatar's file name, terminator included.
constexpr DWORD kNameRoom = 255;

// The XML document object by its ProgID; null when it cannot be made.
IXMLDOMDocument* MakeXmlDocument() {
    CLSID clsid;
    if (FAILED(CLSIDFromProgID(u"Msxml2.DOMDocument", &clsid))) {
        return nullptr;
    }
    IUnknown* pUnknown = CClassRegistry::Instance().Create(clsid);
    if (pUnknown == nullptr) {
        return nullptr;
    }
    void* pDocument = nullptr;
    pUnknown->QueryInterface(IID_IXMLDOMDocument, &pDocument);
    pUnknown->Release();
    return static_cast<IXMLDOMDocument*>(pDocument);
}

// The element's text is the file name and its attributes are the settings. An empty url is stored
// as it is, while the other attributes keep the item's defaults when empty. Text that is no number
// becomes 0 through atoi.
AdItem ReadItem(const CXmlNode& element, std::int32_t nIndex, const CString& folder) {
    AdItem item;
    item.nIndex = nIndex;
    item.strFile = folder + element.text();
    CXmlAttributeMap attributes = element.attributes();
    for (long i = 0; i < attributes.length(); ++i) {
        const CXmlNode attribute = attributes.item(i);
        const CString name = attribute.nodeName();
        const CString value = attribute.text();
        if (name == "url") {
            item.strUrl = value;
        } else if (value.IsEmpty()) {
            continue;
        } else if (name == "type") {
            item.nType = std::atoi(value);
        } else if (name == "showlen") {
            item.nShowLen = std::atoi(value);
        } else if (name == "intervel") {
            item.nIntervel = std::atoi(value);
        }
    }
    return item;
}

}  // namespace

CAvactManager::CAvactManager(CWnd* pView, CActionListion* pListener, CBaseTool* pTool)
    : m_pListener(pListener), m_pTool(pTool), m_pView(pView) {}

CAvactManager::~CAvactManager() = default;

void CAvactManager::LoadAvatarConfig() {
    char folder[CBaseTool::kAppPathRoom];
    // Without an application path the folders, default avatars and sizes stay as they were, but
    // the players still get their boards.
    if (m_pTool->GetAppPath(folder, sizeof folder)) {
        m_strAvatarFolder = CString(folder) + kLobbyAvatarFolder;
        m_strAdvertFolder = CString(folder) + kLobbyAdvertFolder;
        m_pTool->MakeDirectory(m_strAvatarFolder);
        m_pTool->MakeDirectory(m_strAdvertFolder);
        ParseAdvertList(CString(folder) + kLobbyAdvertList);

        const CString settings = CString(folder) + kLobbyAvatarConfig;
        char name[kNameRoom] = {};
        GetPrivateProfileString(kSettingsSection, "defaultavatarfemale", "", name, kNameRoom, settings);
        if (name[0] != '\0') {
            m_strDefaultFemale = m_strAvatarFolder + name;
        }
        // The second read overwrites the buffer, with an empty string when the key is absent, so
        // the female name cannot be taken for the male one.
        GetPrivateProfileString(kSettingsSection, "defaultavatarmale", "", name, kNameRoom, settings);
        if (name[0] != '\0') {
            m_strDefaultMale = m_strAvatarFolder + name;
        }
        CBaseTool::ReadIniSize(kSettingsSection, "AvactOrigionSize", m_szAvactOrigion, settings);
        CBaseTool::ReadIniRect(kSettingsSection, "AvactCoreRect", m_rcAvactCore, settings);
    }
    // This must follow the reading of the settings: InfoFor takes the default avatar from them and
    // MakeBoard the original size and the core.
    for (const auto& [nUserId, pPerson] : m_pTool->GetPlayers()) {
        if (pPerson->watchno < 0) {
            MakeBoard(nUserId, InfoFor(*pPerson));
        }
    }
    PlaceBoard();
}

void CAvactManager::OnAvatarData(const void* pBody, short nLength) {
    // A negative length counts as very large.
    const std::uint32_t nRecords =
        static_cast<std::uint32_t>(static_cast<std::int32_t>(nLength)) / AvatarRecord::GetSize();
    // Too many records reject the whole message before any of it is read, and the boards stay as
    // they are.
    if (nRecords > MAX_AVATAR_RECORDS) {
        AfxMessageBox("形象秀数据发送错误！");
        return;
    }
    // The division dropped an incomplete record at the end, and only whole ones are read. If a
    // record had 100 bytes, a body of 250 would give 2 records and 200 bytes.
    const std::int64_t nWhole = static_cast<std::int64_t>(nRecords) * AvatarRecord::GetSize();
    if (const auto records = ReadRecords<AvatarRecord>(nWhole, pBody, MAX_AVATAR_RECORDS)) {
        for (const AvatarRecord& record : *records) {
            if (m_pTool->FindPlayer(record.m_nUserId) == nullptr) {
                continue;
            }
            // The entry is looked up anew for each record, because adding to the vector may move
            // its elements. When a user appears twice in one message, the later record wins.
            AvatarInfo* pInfo = FindAvatarInfo(record.m_nUserId);
            if (pInfo == nullptr) {
                pInfo = &m_vecAvatarInfo.emplace_back();
                pInfo->nUserId = record.m_nUserId;
            }
            pInfo->record = record;
            pInfo->nAvatarType = record.m_nShowType;
            pInfo->strAvatarPath = AvatarPath(record);
        }
    }
    // Goes over the players rather than the records, so a player without a record gets a board
    // too, with the default avatar.
    for (const auto& [nUserId, pPerson] : m_pTool->GetPlayers()) {
        if (pPerson->watchno >= 0) {
            continue;
        }
        AvatarInfo& info = InfoFor(*pPerson);
        if (CAvactBoard* pBoard = FindBoard(nUserId)) {
            // An existing board keeps its window and its big or small state and only changes what
            // it shows.
            pBoard->LoadAvatar(&info);
        } else {
            MakeBoard(nUserId, info);
        }
    }
    PlaceBoard();
}

// Builds a path directly in the avatar folder. A name that is a dot entry or contains a separator
// or colon gives the folder alone; the board does not accept a folder as an avatar file and shows
// the default avatar.
CString CAvactManager::AvatarPath(const AvatarRecord& record) const {
    if (m_strAvatarFolder.IsEmpty()) {
        return CString();
    }
    const std::string_view field(record.m_szFileName, sizeof record.m_szFileName);
    // The field may be filled to its last byte without a terminator: find then returns npos and
    // substr takes the whole field.
    const std::string_view name = field.substr(0, field.find('\0'));
    if (name == "." || name == "..") {
        return m_strAvatarFolder;
    }
    // Steps by whole GBK characters, because the second byte of a double-byte character can equal
    // a backslash. Going byte by byte would reject valid Chinese names.
    for (std::size_t i = 0; i < name.size(); i += Gbk::CharLength(name, i)) {
        if (name[i] == '\\' || name[i] == '/' || name[i] == ':') {
            return m_strAvatarFolder;
        }
    }
    return m_strAvatarFolder + CString(std::string(name).c_str());
}

// The returned reference points into m_vecAvatarInfo and holds only until the next entry is added,
// so use it at once. Boards are not affected, as they hold copies.
AvatarInfo& CAvactManager::InfoFor(const PlayerInfo& person) {
    const auto nUserId = static_cast<std::int32_t>(person.id);
    if (AvatarInfo* pInfo = FindAvatarInfo(nUserId)) {
        return *pInfo;
    }
    AvatarInfo& info = m_vecAvatarInfo.emplace_back();
    info.nUserId = nUserId;
    info.strAvatarPath = GetDefaultAvatar(person);
    return info;
}

// Create already shows the avatar and may ask this manager for the default one. The original size
// and core can follow, because they matter only once the board has an area to paint. Storing the
// board under the same user id destroys an earlier one.
void CAvactManager::MakeBoard(std::int32_t nUserId, const AvatarInfo& info) {
    auto pBoard = std::make_unique<CAvactBoard>(this, &info);
    pBoard->Create(m_pView);
    pBoard->SetOriginSize(m_szAvactOrigion.cx, m_szAvactOrigion.cy);
    pBoard->SetCoreRect(m_rcAvactCore);
    m_mapBoards[nUserId] = std::move(pBoard);
}

void CAvactManager::PlaceBoard() {
    for (const auto& [nUserId, pBoard] : m_mapBoards) {
        // A board whose window could not be created is still in the map and is passed over here.
        if (!::IsWindow(pBoard->GetSafeHwnd())) {
            continue;
        }
        pBoard->SetRects(m_pListener->GetActionRect(nUserId), m_pListener->GetPanelRect(nUserId));
        const CRect rect = pBoard->GetCurrentRect();
        // Both rectangles were stored just before, so the board keeps its current mode. The change
        // of size reaches the board's OnSize, which lays out its buttons.
        pBoard->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER);
        char line[96];
        std::snprintf(line, sizeof line, "CAvactBoard SetWindowPos(%d,%d,%d,%d)", rect.left, rect.top,
                      rect.Width(), rect.Height());
        OutputDebugString(line);
    }
}

void CAvactManager::SetBoardBig(std::int32_t nUserId, bool bBig) {
    if (CAvactBoard* pBoard = FindBoard(nUserId)) {
        pBoard->SetBig(bBig);
    }
}

CAvactBoard* CAvactManager::FindBoard(std::int32_t nUserId) const {
    const auto found = m_mapBoards.find(nUserId);
    return found != m_mapBoards.end() ? found->second.get() : nullptr;
}

// The pointer leads into the vector and is invalid after the next addition; null means that the
// user has no entry yet.
AvatarInfo* CAvactManager::FindAvatarInfo(std::int32_t nUserId) {
    for (AvatarInfo& info : m_vecAvatarInfo) {
        if (info.nUserId == nUserId) {
            return &info;
        }
    }
    return nullptr;
}

// Sex 0 selects the female avatar, any other value the male one. The path is empty as long as its
// setting has not been read.
CString CAvactManager::GetDefaultAvatar(const PersonListItem& person) const {
    return person.sex == 0 ? m_strDefaultFemale : m_strDefaultMale;
}

void CAvactManager::ParseAdvertList(const char* path) {
    // A successful CoInitialize, also one reporting that COM was already initialized, needs its
    // CoUninitialize; a failed one must not have it, hence the early return.
    if (FAILED(CoInitialize(nullptr))) {
        return;
    }
    if (IXMLDOMDocument* pDocument = MakeXmlDocument()) {
        if (pDocument->load(path)) {
            try {
                CXmlNodeList lists = pDocument->documentElement().childNodes();
                for (CXmlNode list = lists.nextNode(); !list.IsEmpty(); list = lists.nextNode()) {
                    if (list.nodeName() != "AVATARADV") {
                        continue;
                    }
                    CXmlNodeList children = list.childNodes();
                    // The index counts all children of the list, not only the ITEMINFO ones, and
                    // starts again for each list. In a list of ITEMINFO, another element and
                    // ITEMINFO, the items get 1 and 3.
                    std::int32_t nIndex = 0;
                    for (CXmlNode child = children.nextNode(); !child.IsEmpty();
                         child = children.nextNode()) {
                        ++nIndex;
                        if (child.nodeName() == "ITEMINFO") {
                            AddAdItem(ReadItem(child, nIndex, m_strAdvertFolder));
                        }
                    }
                }
            } catch (const _com_error& e) {
                // The XML wrappers report failures as _com_error. Reading stops there, but items
                // added before the error stay in the list.
                std::printf("Error:\n");
                std::printf("errCode = %08lx\n", static_cast<unsigned long>(e.Error()));
                std::printf("errMessage = %s\n", e.ErrorMessage());
                std::printf("Source = %s\n", e.Source().GetString());
                std::printf("Error Description = %s\n", e.Description().GetString());
            }
        }
        // The document is released before COM is closed; the node wrappers are already gone, as
        // they live inside the try block.
        pDocument->Release();
    }
    CoUninitialize();
}

// The first item with an index stays. As the index restarts for each list, an item of a second
// list is dropped when the first list had one at the same position, and parsing the same list
// again adds nothing.
void CAvactManager::AddAdItem(const AdItem& item) {
    for (const AdItem& known : m_vecAdItems) {
        if (known.nIndex == item.nIndex) {
            return;
        }
    }
    m_vecAdItems.push_back(item);
}
