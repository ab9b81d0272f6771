// The action board: a small popup over the table listing the catalogue's actions as a grid of
// preview pictures, one tab per type and page by page, for one target (0 for everybody). A click
// on an action sends it at once, or opens the word dialog when the action has default words. The
// board closes as soon as the mouse leaves it or it loses the focus; it takes no capture, so a
// press elsewhere closes it through the focus it loses. Each opening makes a new board, which
// frees itself once it has closed.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "net/wire/ActionRecord.h"
#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "platform/gdiplus/Image.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/Font.h"
#include "show/ActionItem.h"

class CActionManager;
class CDC;

inline constexpr UINT IDD_ACTION_BOARD = 258;

class CDialogActionBoard : public CDialog {
public:
    // Where the action cells lie in the grid bitmap, which starts below the tabs.
    class CActionBoard {
    public:
        virtual ~CActionBoard() = default;

        // Columns and rows for a client area of cx x cy with the bands above and below the grid,
        // each at least 1, and the grid's right and bottom edges.
        void Layout(int cx, int cy, int nTopBand, int nBottomBand);
        int PerPage() const { return m_nColumns * m_nRows; }
        // The cell of the k-th item of a page (k from 1), in grid coordinates.
        CRect CellRect(int k) const;

        std::int32_t m_nOriginX = 3;
        std::int32_t m_nOriginY = 3;
        std::int16_t m_nRows = 1;
        std::int16_t m_nColumns = 1;
        std::int16_t m_nCellWidth = 40;
        std::int16_t m_nCellHeight = 40;
        std::int16_t m_nSpacingX = 15;
        std::int16_t m_nSpacingY = 14;
        std::int32_t m_nGridRight = 0;
        std::int32_t m_nGridBottom = 0;
    };

    struct Tab {
        std::int32_t nType;
        CRect rect;
        CString strName;
    };

    static constexpr COLORREF kBandColour = RGB(253, 250, 253);
    static constexpr COLORREF kGridColour = RGB(200, 200, 100);
    static constexpr COLORREF kNameColour = RGB(10, 10, 120);
    static constexpr COLORREF kEvenBandColour = RGB(225, 225, 125);
    static constexpr COLORREF kFrameColour = RGB(100, 15, 151);
    static constexpr COLORREF kLineColour = RGB(223, 130, 146);
    static constexpr COLORREF kPointedColour = RGB(0, 75, 151);
    static constexpr COLORREF kHighlightColour = RGB(200, 25, 25);

    CDialogActionBoard(CWnd* pParent, CActionManager* pManager, std::int32_t nTarget);
    ~CDialogActionBoard() override;

    // Makes the window, moves it to the screen rectangle without changing its place in the
    // z-order, shows it and draws it at once. A board whose window cannot be made frees itself.
    void ShowAt(CWnd* pParent, const RECT& rect);
    // Pages of the current type's listed items; 0 without any.
    std::int32_t GetPageCount();

    // The items of the current type the target may get, in catalogue order: every one for
    // everybody, those given to another person (show type 1) for somebody else, the others for
    // the local user himself.
    std::vector<ActionItem*> ListedItems();
    // The record of an action chosen for the receiver: a serial from 0 to 32767, no words.
    static ActionRecord NewRecord(const ActionItem& item, std::int32_t nSender, std::int32_t nReceiver);

    const CActionBoard& GetGrid() const { return *m_pGrid; }
    const std::map<std::int32_t, Tab>& GetTabs() const { return m_mapTabs; }
    std::int32_t GetTarget() const { return m_nTarget; }
    std::int32_t GetCurrentType() const { return m_nCurrentType; }
    std::int32_t GetPage() const { return m_nPage; }
    const CRect& GetPreviousRect() const { return m_rcPrevious; }
    const CRect& GetNextRect() const { return m_rcNext; }
    const CRect& GetPageRect() const { return m_rcPageNumber; }
    int GetTopBand() const { return m_nTopBand; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSize(UINT nType, int cx, int cy) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    void OnMouseLeave() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnKillFocus(CWnd* pNewWnd) override;
    void OnCaptureChanged(CWnd* pWnd) override;
    void OnOK() override;
    // Every way of closing ends here.
    void OnCancel() override;
    void PostNcDestroy() override;

private:
    // The listed item under the point, strictly inside its cell; none elsewhere.
    ActionItem* ItemAt(CPoint point);
    void Repaint();
    // The tab strip cell and the name of a tab.
    void DrawTab(CDC* pDC, const Tab& tab, int nCell, COLORREF textColour);
    void DrawLabel(CDC* pDC, const CRect& rect, const CString& text, COLORREF textColour);
    void DrawGrid(CDC* pDC);
    // The item's preview, decoded from its bytes at its first paint, else the default preview.
    Gdiplus::Image* Preview(const ActionItem& item);

    CActionManager* m_pManager;
    std::unique_ptr<CActionBoard> m_pGrid;
    CRect m_rcPointed;
    std::map<std::int32_t, Tab> m_mapTabs;
    std::int32_t m_nCurrentType = 0;
    std::int32_t m_nPage = 1;
    int m_nTopBand = 0;
    int m_nBottomBand = 0;
    CRect m_rcPrevious;
    CRect m_rcNext;
    CRect m_rcPageNumber;
    HBITMAP m_hbmTabStrip = nullptr;
    CFont m_font;
    bool m_bHighlighted = false;
    std::int32_t m_nTarget;
    HICON m_hIcon = nullptr;
    bool m_bTracking = false;

    std::unique_ptr<Gdiplus::Image> m_pDefaultPreview;
    // Decoding every preview at every paint would slow each hover tenfold; null: none of its own.
    std::map<const ActionItem*, std::unique_ptr<Gdiplus::Image>> m_mapPreviews;
    // From a made window on, the board frees itself when the window goes.
    bool m_bSelfOwned = false;
    // Handlers running on the window's stack; the object is freed only after the last returns.
    int m_nDepth = 0;
    bool m_bClosing = false;
    bool m_bDestroying = false;
    bool m_bFreeWaiting = false;
};
