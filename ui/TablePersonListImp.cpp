/*
 * Creates the person-list control, keeps its interface for the base class and supplies the
 * application's head pictures.
 */
#include "ui/TablePersonListImp.h"

#include "app/LorvaneApp.h"

BOOL CTablePersonListImp::CreateControl(CWnd* parent) {
    if (m_pListControl != nullptr || parent == nullptr ||
        !m_wndControl.CreateControl(CLSID_PersonListControl, "Rostra.RostraList", WS_CHILD | WS_VISIBLE,
                                    CRect(0, 0, 0, 0), parent, IDC_PERSONLIST_CONTROL)) {
        return FALSE;
    }
    void* list = nullptr;
    if (m_wndControl.GetControlUnknown()->QueryInterface(IID_IPersonListControl, &list) != S_OK) {
        // Removing the window while m_pListControl is still null lets a later call start afresh.
        m_wndControl.DestroyWindow();
        return FALSE;
    }
    // Keeps the reference that QueryInterface added.
    m_pListControl = static_cast<IPersonListControl*>(list);
    return TRUE;
}

HeadPictureStore* CTablePersonListImp::GetColorScheme() {
    auto* app = dynamic_cast<CLorvaneApp*>(AfxGetApp());
    return app != nullptr ? app->GetHeadPictureStore() : nullptr;
}
