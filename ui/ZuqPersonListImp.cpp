#include "ui/ZuqPersonListImp.h"

#include <vector>

#include "app/HeadPictureStore.h"
#include "app/SkinManager.h"
#include "platform/base/MessageBoxEntry.h"
#include "platform/com/ComError.h"
#include "platform/gdi/Gdi.h"

namespace {

void Check(HRESULT hr) {
    if (FAILED(hr)) {
        _com_issue_error(hr);
    }
}

constexpr int kHeadSide = 16;

// A clear picture, for a head picture the library lacks.
HICON ClearHead() {
    const std::vector<BYTE> keep(kHeadSide * kHeadSide / 8, 0xFF);
    HBITMAP mask = CreateBitmap(kHeadSide, kHeadSide, 1, 1, keep.data());
    HBITMAP image = CreateBitmap(kHeadSide, kHeadSide, 1, 32, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    DeleteObject(mask);
    DeleteObject(image);
    return icon;
}

// Every icon at its own index: the list draws a person's head picture by its number, so a missing
// one takes its place as a clear picture.
void AddIcons(HIMAGELIST list, const std::vector<HICON>& icons) {
    HICON clear = nullptr;
    for (HICON icon : icons) {
        if (icon == nullptr && clear == nullptr) {
            clear = ClearHead();
        }
        ImageList_AddIcon(list, icon != nullptr ? icon : clear);
    }
    if (clear != nullptr) {
        DestroyIcon(clear);
    }
}

}  // namespace

CZuqPersonListImp::~CZuqPersonListImp() {
    if (m_pListControl != nullptr) {
        m_pListControl->SetEventSink(nullptr);
        m_pListControl->Release();
    }
    // The control draws with the image lists while its window lives.
    if (m_wndControl.GetSafeHwnd() != nullptr) {
        m_wndControl.DestroyWindow();
    }
    if (m_hHeadImages != nullptr) {
        ImageList_Destroy(m_hHeadImages);
    }
    if (m_hSecondImages != nullptr) {
        ImageList_Destroy(m_hSecondImages);
    }
}

BOOL CZuqPersonListImp::CreateComponent(CWnd* parent, CWnd* owner) {
    m_pParent = parent;
    m_pOwner = owner;
    if (!CreateControl(parent)) {
        AfxMessageBox("创建人员列表错误");
        return FALSE;
    }
    if (auto* sink = dynamic_cast<IPersonListEvents*>(owner)) {
        m_pListControl->SetEventSink(sink);
    }
    return TRUE;
}

void CZuqPersonListImp::LayoutComponent(int x, int y, int cx, int cy) {
    if (m_wndControl.GetSafeHwnd() != nullptr) {
        m_wndControl.SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER);
    }
}

void CZuqPersonListImp::InitComponent() {
    HeadPictureStore* pScheme = GetColorScheme();
    if (pScheme != nullptr) {
        pScheme->EnsureHeadPictures();
    }
    IPersonListControl& list = Control();
    Check(list.SetBackgroundImage(nullptr));
    Check(list.SetBackColor(RGB(89, 227, 255)));
    Check(list.SetSelfRowBackColor(RGB(255, 100, 0)));
    Check(list.SetPlayerMarkColor(RGB(255, 100, 0)));
    Check(list.SetSelectedTextColor(0));
    Check(list.SetWatcherMarkColor(RGB(0, 100, 255)));
    Check(list.SetSelectedBackColor(RGB(68, 192, 238)));
    Check(list.SetTextColor(0));
    const CSkinManager* pSkin = CSkinManager::GetInstance();
    Check(list.SetBackColor(pSkin->m_clrListBackColor));
    Check(list.SetSelfRowBackColor(pSkin->m_clrListSelfBackColor));
    Check(list.SetSelectedBackColor(pSkin->m_clrListSelectBkColor));
    Check(list.SetTextColor(pSkin->m_clrListTextColor));
    Check(list.SetSelectedTextColor(pSkin->m_clrListSelectColor));

    if (m_hHeadImages == nullptr) {
        m_hHeadImages = ImageList_Create(kHeadSide, kHeadSide, ILC_COLOR | ILC_MASK, 8, 8);
        m_hSecondImages = ImageList_Create(kHeadSide, kHeadSide, ILC_COLOR | ILC_MASK, 4, 0);
        if (pScheme != nullptr) {
            AddIcons(m_hHeadImages, pScheme->m_icons);
            AddIcons(m_hSecondImages, pScheme->m_secondIcons);
        }
    }
    Check(list.SetImageLists(m_hHeadImages, m_hSecondImages));
}

void CZuqPersonListImp::SetSelectedPerson(const PlayerInfo* pPerson) {
    Check(Control().SetSelectedPerson(pPerson));
}

void CZuqPersonListImp::AddPersonItem(const PlayerInfo* pPerson) {
    Check(Control().AddRow(pPerson));
}

void CZuqPersonListImp::RemovePersonItem(const PlayerInfo* pPerson) {
    Check(Control().RemoveRow(pPerson));
}

void CZuqPersonListImp::CompleteSetup() {
    Check(Control().CompleteSetup());
}

void CZuqPersonListImp::AddColumn(const ColumnRecord* pColumn) {
    Check(Control().AddColumn(pColumn));
}

void CZuqPersonListImp::PrepareColumns() {
    Check(Control().PrepareColumns());
}

void CZuqPersonListImp::ClearList() {
    Check(Control().ClearRows());
}

IPersonListControl& CZuqPersonListImp::Control() const {
    if (m_pListControl == nullptr) {
        _com_issue_error(E_POINTER);
    }
    return *m_pListControl;
}
