// The vocabulary of dialogs and controls: class names, styles, messages, notifications and the
// records that travel with them. The values are the ones the system's code was written against.
#pragma once

#include "platform/wm/WindowDefs.h"

// Window classes of the controls.
#define WC_STATIC "Static"
#define WC_BUTTON "Button"
#define WC_EDIT "Edit"
#define WC_TREEVIEW "SysTreeView32"
#define WC_LISTVIEW "SysListView32"
#define TOOLTIPS_CLASS "tooltips_class32"

// Dialog styles.
#define DS_MODALFRAME 0x0080u
#define DS_CENTER 0x0800u

// The dialog's default button.
#define DM_GETDEFID (WM_USER + 0)
// Stands in the high word of the DM_GETDEFID reply, with the button's id in the low word, so that
// a reply of 0 can mean "no default button".
#define DC_HASDEFID 0x534B

// Statics.
#define SS_LEFT 0x0000u
#define SS_CENTER 0x0001u
#define SS_RIGHT 0x0002u
// The low five bits hold one number, not flags, so a type is compared after masking; SS_NOTIFY
// lies outside the mask.
#define SS_TYPEMASK 0x001Fu
#define SS_NOTIFY 0x0100u

// Buttons.
#define BS_PUSHBUTTON 0x0000u
#define BS_DEFPUSHBUTTON 0x0001u
#define BS_CHECKBOX 0x0002u
#define BS_AUTOCHECKBOX 0x0003u
#define BS_RADIOBUTTON 0x0004u
#define BS_GROUPBOX 0x0007u
#define BS_AUTORADIOBUTTON 0x0009u
// Kinds are numbers too: BS_AUTORADIOBUTTON (9) contains the bit of BS_DEFPUSHBUTTON (1), so
// testing single bits would confuse them. Mask first, then compare.
#define BS_TYPEMASK 0x000Fu

#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
// This and BST_FOCUS are flags added to the check state in a BM_GETSTATE reply: checked with the
// focus is 0x0001 | 0x0008 = 0x0009.
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

// Travels in the high word of WM_COMMAND's wParam. Menu commands have 0 there as well; a control's
// window in lParam tells the two apart.
#define BN_CLICKED 0

// Edits.
#define ES_LEFT 0x0000u
#define ES_MULTILINE 0x0004u
#define ES_AUTOVSCROLL 0x0040u
#define ES_AUTOHSCROLL 0x0080u
#define ES_READONLY 0x0800u
#define ES_WANTRETURN 0x1000u

#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_SCROLLCARET 0x00B7
#define EM_GETLINECOUNT 0x00BA
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_SETREADONLY 0x00CF

#define EN_CHANGE 0x0300
#define EN_VSCROLL 0x0602

// Notifications that travel in WM_NOTIFY.
#define NM_CLICK (static_cast<UINT>(-2))
// The codes are negative by convention but NMHDR::code is unsigned, hence the cast: -3 becomes
// 0xFFFFFFFD and compares equal without a sign mismatch.
#define NM_DBLCLK (static_cast<UINT>(-3))
#define NM_RCLICK (static_cast<UINT>(-5))

// Trees.
struct TREEITEM__;
using HTREEITEM = TREEITEM__*;
// These three are markers, not items, and must not be dereferenced. Going through intptr_t extends
// the sign to the full width of a pointer.
#define TVI_ROOT (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x10000)))
#define TVI_FIRST (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFF)))
#define TVI_LAST (reinterpret_cast<HTREEITEM>(static_cast<std::intptr_t>(-0x0FFFE)))

#define TVS_SHOWSELALWAYS 0x0020u

#define TV_FIRST 0x1100
#define TVM_INSERTITEM (TV_FIRST + 0)
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETITEM (TV_FIRST + 12)
#define TVM_SETITEM (TV_FIRST + 13)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)

#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_CARET 0x0009

#define TVIF_TEXT 0x0001u
#define TVIF_PARAM 0x0004u

#define TVN_SELCHANGED (static_cast<UINT>(-402))
#define TVC_UNKNOWN 0x0000u
#define TVC_BYMOUSE 0x0001u
#define TVC_BYKEYBOARD 0x0002u

// mask says which of the fields count. When text is asked for, pszText is the caller's buffer and
// cchTextMax its size.
struct TVITEM {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};

// hInsertAfter takes a sibling or one of the markers TVI_FIRST and TVI_LAST; hParent takes
// TVI_ROOT for a top-level item.
struct TVINSERTSTRUCT {
    HTREEITEM hParent;
    HTREEITEM hInsertAfter;
    TVITEM item;
};

// hdr has to stay first: WM_NOTIFY carries a pointer to an NMHDR, which the receiver casts to the
// full record once it knows the code. action holds a TVC_ value.
struct NMTREEVIEW {
    NMHDR hdr;
    UINT action;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};

// Lists.
#define LVS_LIST 0x0003u
#define LVS_SINGLESEL 0x0004u
#define LVS_SHOWSELALWAYS 0x0008u

#define LVM_FIRST 0x1000
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEM (LVM_FIRST + 5)
#define LVM_SETITEM (LVM_FIRST + 6)
#define LVM_INSERTITEM (LVM_FIRST + 7)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_GETITEMTEXT (LVM_FIRST + 45)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)

#define LVIF_TEXT 0x0001u
#define LVIF_PARAM 0x0004u

struct LVITEM {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};

// hdr comes first for the same cast as in NMITEMACTIVATE's tree counterpart; iItem is -1 when the
// click met no row.
struct NMITEMACTIVATE {
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};

// Tooltips.
#define TTS_ALWAYSTIP 0x01u

// Numbers from WM_USER up belong to the receiving window's class, so these have a meaning for
// tooltips alone, just as DM_GETDEFID has for dialogs.
#define TTM_ADDTOOL (WM_USER + 4)
#define TTM_DELTOOL (WM_USER + 5)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_UPDATETIPTEXT (WM_USER + 12)
#define TTM_POP (WM_USER + 28)

// With this flag uId holds a window handle instead of a number chosen by the caller.
#define TTF_IDISHWND 0x0001u

// hwnd and uId together identify a tool, so later messages about it must repeat the pair it was
// added with.
struct TOOLINFO {
    UINT cbSize;
    UINT uFlags;
    HWND hwnd;
    UINT_PTR uId;
    RECT rect;
    HINSTANCE hinst;
    LPSTR lpszText;
    LPARAM lParam;
};
