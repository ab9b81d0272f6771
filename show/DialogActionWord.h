// The word dialog of an action that takes words: the receiver, chosen from a menu of the people
// the tool knows, the words the animation will show, a local preview and the send. Drawn from the
// action skin and shaped by its mask; dragged by its surface. Runs modally.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "net/wire/ActionRecord.h"
#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Font.h"
#include "show/ActionItem.h"
#include "show/AnimationImage.h"
#include "show/SolidBkEdit.h"
#include "table/PersonListItem.h"

class CActionManager;

inline constexpr UINT IDD_ACTION_WORD = 259;
inline constexpr int IDC_ACTION_RECEIVER = 270;
inline constexpr int IDC_ACTION_WORDLEN = 274;
inline constexpr int IDC_ACTION_SEND = 275;
inline constexpr int IDC_ACTION_WORDS = 276;
inline constexpr int IDC_ACTION_SECRET = 277;
inline constexpr int IDC_ACTION_PREVIEW = 1019;
// The receiver menu: everybody, then the people from the next id on.
inline constexpr UINT ID_RECEIVER_ALL = 1000;
inline constexpr UINT ID_RECEIVER_LAST = 1300;

class CDialogActionWord : public CDialog {
public:
    static constexpr COLORREF kTextColour = RGB(10, 10, 120);

    // The receiver is named after his record in the tool; 0, or somebody the tool does not know,
    // is everybody ("大家").
    CDialogActionWord(ActionItem* pItem, CActionManager* pManager, std::int32_t nReceiver, CWnd* pParent);
    ~CDialogActionWord() override;

    // Plays the action with the words on this computer only; the dialog stays.
    void OnPreview();
    // Closes the dialog, then sends the action with the words.
    void OnSend();
    // The receiver chosen in the menu: ID_RECEIVER_ALL or one of its people.
    void OnReceiverMenu(UINT nCommand);

    std::int32_t GetReceiver() const { return m_nReceiver; }
    const CString& GetReceiverName() const { return m_strReceiverName; }
    // The default words for the local user: every "%s" his nickname, nothing without his record.
    static CString DefaultWords(const CString& words, const PlayerInfo* pMySelf);
    // The words as read from the box: at most nMaxLength bytes, never half a character.
    static std::string ReadWords(const CString& text, int nMaxLength);
    // Whether the words hold a '|' of their own, not the second byte of a double-byte character.
    static bool HasBar(const std::string& words);
    // The record of the words: at most 199 bytes of them, never half a character, and a zero.
    static void PutWords(ActionRecord& record, const std::string& words);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;

private:
    // The window shaped to the mask's pixels that are not black; no mask, no shape.
    void ShapeWindow();
    void DrawButtons(CDC* pDC, CPoint pointed);
    // The record for the words in the box; false when the words are refused.
    bool MakeRecord(ActionRecord& record);

    CSolidBkEdit m_wordsBox;
    CFont m_font;
    ActionItem* m_pItem;
    HBITMAP m_hbmBackground = nullptr;
    HBITMAP m_hbmMask = nullptr;
    HBITMAP m_hbmPreview = nullptr;
    HBITMAP m_hbmSend = nullptr;
    HBITMAP m_hbmClose = nullptr;
    HBITMAP m_hbmList = nullptr;
    CRect m_rcPreview;
    CRect m_rcPreviewBtn;
    CRect m_rcSendBtn;
    CRect m_rcCloseBtn;
    CRect m_rcListBtn;
    CAnimationImage m_previewImage;
    CActionManager* m_pManager;
    std::int32_t m_nReceiver;
    CString m_strReceiverName;
    std::map<UINT, PlayerInfo*> m_mapReceiverMenu;
    CPoint m_ptLast;
};
