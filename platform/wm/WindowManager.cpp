/*
 * Keeps the tree of windows and carries each one from creation through showing, moving and
 * painting to its last message, working on the WindowRecord fields that all methods share.
 * Top-level windows stand in m_topLevels and children in their parent's list, both top first and
 * both as plain pointers, so a window has to be unlinked before its record goes. Geometry flows
 * from SetPos, Maximize or Restore through ApplyRect to CalcClient, and what has to be redrawn
 * gathers in the update region until BeginPaint takes it. A message sent through Call can run code
 * that destroys the window, which is why the steps after one ask IsAlive again before going on.
 */
#include "platform/wm/WindowManager.h"

#include <algorithm>

#include "platform/wm/InputManager.h"
#include "platform/wm/TimerList.h"
#include "platform/wm/WindowDc.h"

namespace {

// Where a top-level window created with CW_USEDEFAULT goes: the layer's choice.
constexpr int kDefaultX = 32;
constexpr int kDefaultY = 32;

// A window still counts as alive while Destroy works on it, so it can receive WM_DESTROY and
// messages sent from that handler. Code that must not start anything new on such a window, like
// Invalidate and Destroy itself, tests for Live instead.
bool IsAlive(const WindowRecord& w) {
    return w.life == WindowLife::Live || w.life == WindowLife::Destroying;
}

// Only these windows are asked for WM_GETMINMAXINFO limits when they are created or sized;
// children and windows without a thick frame take the size they are given.
bool IsSizable(const WindowRecord& w) {
    return !w.IsChild() && (w.style & WS_THICKFRAME) != 0;
}

// In the window's own coordinates, with the origin at its top left corner, as w.client is kept
// too.
CRect WholeWindow(const WindowRecord& w) {
    return CRect(0, 0, w.rect.Width(), w.rect.Height());
}

}  // namespace

CWindowManager& CWindowManager::Instance() {
    // Never destroyed: windows may still go while the program exits.
    static auto* manager = new CWindowManager;
    return *manager;
}

// Hands back the hook that was set before, so a caller can put it back or call on to it; null
// switches the hook off.
WindowCreateHook CWindowManager::SetCreateHook(WindowCreateHook hook) {
    WindowCreateHook previous = m_createHook;
    m_createHook = hook;
    return previous;
}

// Climbs parent links only, so the owner of a top-level window is not followed. Null in gives null
// out.
WindowRecord* CWindowManager::Root(WindowRecord* window) {
    while (window != nullptr && window->IsChild()) {
        window = window->parent;
    }
    return window;
}

// A window counts as its own descendant. The walk ends at the top-level window, so an owned window
// is no descendant of its owner.
bool CWindowManager::IsDescendant(const WindowRecord* window, const WindowRecord* ancestor) {
    for (; window != nullptr; window = window->IsChild() ? window->parent : nullptr) {
        if (window == ancestor) {
            return true;
        }
    }
    return false;
}

// One hidden or minimised ancestor is enough to hide the window, although its own WS_VISIBLE stays
// set. That is why callers that change visibility ask this before they touch the style.
bool CWindowManager::IsShown(const WindowRecord& window) {
    for (const WindowRecord* w = &window; w != nullptr; w = w->IsChild() ? w->parent : nullptr) {
        if ((w->style & WS_VISIBLE) == 0 || w->state == ShowState::Minimized) {
            return false;
        }
    }
    return true;
}

// A child's rect is relative to its parent's client area, a top-level window's to the screen, so
// the two origin methods call each other up the tree. With a top-level window at (100,50), its
// client area at (4,24) inside it and a child at (10,10), the child's origin is (114,84).
CPoint CWindowManager::WindowOrigin(const WindowRecord& window) {
    CPoint origin = window.rect.TopLeft();
    if (window.IsChild()) {
        origin += ClientOrigin(*window.parent) - CPoint(0, 0);
    }
    return origin;
}

// The client rectangle is stored relative to the window's corner, so the window's origin only has
// to be shifted by its top left.
CPoint CWindowManager::ClientOrigin(const WindowRecord& window) {
    return WindowOrigin(window) + (window.client.TopLeft() - CPoint(0, 0));
}

// ---- creation and destruction ----

HWND CWindowManager::Create(const CREATESTRUCT& cs) {
    auto cls = CWindowClassTable::Instance().Find(cs.lpszClass);
    if (cls == nullptr) {
        return nullptr;
    }
    auto style = static_cast<DWORD>(cs.style);
    WindowPtr parent;
    HWND owner = nullptr;
    // A child cannot exist without its parent, so an unknown parent handle fails the call before
    // anything has been made.
    if ((style & WS_CHILD) != 0) {
        parent = Find(cs.hwndParent);
        if (parent == nullptr) {
            return nullptr;
        }
    } else if (cs.hwndParent != nullptr) {
        WindowPtr given = Find(cs.hwndParent);
        if (given == nullptr) {
            return nullptr;
        }
        // For a window that is no child, hwndParent names the owner. It is raised to its top-level
        // window, since Destroy, SetBand and BringToTop look for owned windows by comparing with a
        // top-level handle.
        owner = Root(given.get())->hwnd;
    }

    auto w = std::make_shared<WindowRecord>();
    w->cls = cls;
    w->proc = cls->info.lpfnWndProc;
    // Visibility and the window states are applied once the window exists.
    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    LayoutChanged();
    // The topmost bit says which band of m_topLevels the window stands in, so it is left to
    // LinkTopLevel to set together with the position.
    w->exStyle = cs.dwExStyle & ~WS_EX_TOPMOST;
    w->instance = cs.hInstance;
    w->text = cs.lpszName;
    if (parent != nullptr) {
        w->parent = parent.get();
        // For a child the hMenu field carries its numeric id; for a top-level window it is a real
        // menu.
        w->id = static_cast<UINT>(reinterpret_cast<std::uintptr_t>(cs.hMenu));
    } else {
        w->owner = owner;
        w->menu = cs.hMenu;
    }
    // The handle comes before the links: if the table gives none, no list holds a pointer to the
    // record yet and there is nothing to undo.
    HWND hwnd = m_handles.Add(w);
    if (hwnd == nullptr) {
        return nullptr;
    }
    w->hwnd = hwnd;
    if (parent != nullptr) {
        // The list runs top first, so a new child starts below its existing siblings.
        parent->children.push_back(w.get());
        LayoutChanged();
    } else {
        // A window owned by a topmost window joins the topmost band even without asking for it.
        WindowPtr ownerRecord = Find(owner);
        bool ownerTopmost = ownerRecord != nullptr && (ownerRecord->exStyle & WS_EX_TOPMOST) != 0;
        LinkTopLevel(*w, (cs.dwExStyle & WS_EX_TOPMOST) != 0 || ownerTopmost);
    }

    int x = cs.x;
    int y = cs.y;
    int cx = std::max(cs.cx, 0);
    int cy = std::max(cs.cy, 0);
    // A default x decides both coordinates and cs.y is then ignored; the same goes for cx and cy
    // below.
    if (cs.x == CW_USEDEFAULT) {
        x = parent != nullptr ? 0 : kDefaultX;
        y = parent != nullptr ? 0 : kDefaultY;
    }
    if (cs.cx == CW_USEDEFAULT) {
        // Three quarters of the screen: 1920 by 1080 gives 1440 by 810.
        cx = parent != nullptr ? 0 : GetSystemMetrics(SM_CXSCREEN) * 3 / 4;
        cy = parent != nullptr ? 0 : GetSystemMetrics(SM_CYSCREEN) * 3 / 4;
    }
    w->rect = CRect(x, y, x + cx, y + cy);
    // Until the window has answered WM_NCCALCSIZE, the whole window serves as its client area, so
    // messages sent before that find a usable rectangle.
    w->client = WholeWindow(*w);
    LayoutChanged();
    w->normalRect = w->rect;

    // The hook runs when the handle, links and rectangle are in place but before Create has sent
    // the window any message.
    if (m_createHook != nullptr) {
        m_createHook(hwnd);
    }
    if (IsSizable(*w)) {
        MINMAXINFO mmi = AskMinMaxInfo(w);
        w->rect.right = w->rect.left + std::clamp<int>(cx, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
        w->rect.bottom = w->rect.top + std::clamp<int>(cy, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
        w->normalRect = w->rect;
    }
    // The handlers get a copy that holds the final rectangle and the style as the caller asked for
    // it, including WS_VISIBLE, which the record does not carry yet.
    CREATESTRUCT create = cs;
    create.style = static_cast<LONG>(style);
    create.x = w->rect.left;
    create.y = w->rect.top;
    create.cx = w->rect.Width();
    create.cy = w->rect.Height();
    // A zero answer to WM_NCCREATE refuses the window, as -1 does for WM_CREATE below. If the
    // handler has already destroyed it, Destroy finds it no longer Live and does nothing.
    if (!IsAlive(*w) || Call(w, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create)) == 0) {
        Destroy(w);
        return nullptr;
    }
    CalcClient(w, false, w->rect, w->client);
    if (!IsAlive(*w) || Call(w, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        Destroy(w);
        return nullptr;
    }
    if (!IsAlive(*w)) {
        return nullptr;
    }
    Call(w, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->client.Width(), w->client.Height()));
    if ((style & WS_VISIBLE) != 0 && IsAlive(*w)) {
        Show(w, SW_SHOW);
    }
    // Showing sends messages too, so the window may be gone by now; the caller then gets null, not
    // a dead handle.
    return IsAlive(*w) ? hwnd : nullptr;
}

// Returns false when destruction has already begun, which lets handlers call it again on the same
// window without harm. The order is owned windows, WM_DESTROY to the window, its children, and
// then unlinking.
bool CWindowManager::Destroy(const WindowPtr& w) {
    if (w->life != WindowLife::Live) {
        return false;
    }
    // Set before any message goes out, so that a nested Destroy stops at the test above and
    // Invalidate adds no more painting.
    w->life = WindowLife::Destroying;
    LayoutChanged();
    if (!w->IsChild()) {
        // Destroying a window takes it out of m_topLevels, so the owned ones are collected first,
        // with references that keep their records while handlers run.
        std::vector<WindowPtr> owned;
        for (WindowRecord* t : m_topLevels) {
            if (t->owner == w->hwnd) {
                owned.push_back(t->shared_from_this());
            }
        }
        for (const WindowPtr& t : owned) {
            Destroy(t);
        }
    }
    if ((w->style & WS_VISIBLE) != 0) {
        // Has to be asked while WS_VISIBLE is still set; afterwards the answer would be false and
        // the parent would not repaint the uncovered place.
        bool shown = IsShown(*w);
        w->style &= ~WS_VISIBLE;
        LayoutChanged();
        if (shown && w->IsChild()) {
            Invalidate(*w->parent, &w->rect, true);
        }
    }
    CInputManager::Instance().WindowGone(*w);
    Call(w, WM_DESTROY, 0, 0);

    // Collected after WM_DESTROY, so children that its handler removed or added are taken into
    // account. Each Destroy below erases from w->children, which must not be the list being
    // walked.
    std::vector<WindowPtr> children;
    for (WindowRecord* c : w->children) {
        children.push_back(c->shared_from_this());
    }
    for (const WindowPtr& c : children) {
        Destroy(c);
    }
    CTimerList::Instance().KillAll(w->hwnd);
    Unlink(*w);
    m_handles.Retire(w->hwnd);
    w->life = WindowLife::Dying;
    LayoutChanged();
    // With a call to the procedure still on the stack, Finish is left to Call. Destroyed from
    // inside its WM_CLOSE, the window has depth 1; WM_DESTROY takes it to 2 and back to 1, so
    // WM_NCDESTROY waits until the WM_CLOSE call returns and the depth is 0.
    if (w->handlerDepth == 0) {
        Finish(*w);
    }
    return true;
}

// Runs once per window, either from Destroy or from the outermost Call, as both need the Dying
// state and this leaves it at once. The local reference keeps the record valid until the handle is
// removed.
void CWindowManager::Finish(WindowRecord& w) {
    WindowPtr keep = w.shared_from_this();
    w.life = WindowLife::Gone;
    LayoutChanged();
    // Goes straight to the procedure, because Call would drop a message to a window that is no
    // longer alive.
    w.proc(w.hwnd, WM_NCDESTROY, 0, 0);
    m_handles.Remove(w.hwnd);
}

// Answers 0 without calling the procedure once the window is Dying or Gone. The depth counts
// nested calls on this window only.
LRESULT CWindowManager::Call(const WindowPtr& window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!IsAlive(*window)) {
        return 0;
    }
    ++window->handlerDepth;
    LRESULT result = window->proc(window->hwnd, message, wParam, lParam);
    // Only Dying leads to Finish. While Destroy is still at work the state is Destroying, so the
    // return of WM_DESTROY at depth 0 does not end the window before its children are gone.
    if (--window->handlerDepth == 0 && window->life == WindowLife::Dying) {
        Finish(*window);
    }
    return result;
}

LRESULT CWindowManager::Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowPtr w = Find(hwnd);
    return w != nullptr ? Call(w, message, wParam, lParam) : 0;
}

void CWindowManager::Unlink(WindowRecord& w) {
    if (w.IsChild()) {
        std::erase(w.parent->children, &w);
        LayoutChanged();
    } else {
        UnlinkTopLevel(w);
    }
}

// ---- z-order ----

void CWindowManager::LinkTopLevel(WindowRecord& w, bool topmost) {
    // The list keeps all topmost windows in front of the normal ones. With T1, T2, N1 in it, a
    // normal window goes in before N1 and a topmost one before T1. The window must not be in the
    // list already, or it would stand there twice.
    auto firstNormal = std::find_if(m_topLevels.begin(), m_topLevels.end(),
                                    [](const WindowRecord* t) { return (t->exStyle & WS_EX_TOPMOST) == 0; });
    m_topLevels.insert(topmost ? m_topLevels.begin() : firstNormal, &w);
    if (topmost) {
        w.exStyle |= WS_EX_TOPMOST;
    } else {
        w.exStyle &= ~WS_EX_TOPMOST;
    }
}

void CWindowManager::UnlinkTopLevel(WindowRecord& w) {
    std::erase(m_topLevels, &w);
}

void CWindowManager::SetBand(WindowRecord& w, bool topmost) {
    UnlinkTopLevel(w);
    LinkTopLevel(w, topmost);
    // Owned windows stay with their owner's band.
    std::vector<WindowRecord*> owned;
    // The recursive calls below reorder m_topLevels, so the owned windows are gathered before the
    // first one moves.
    for (WindowRecord* t : m_topLevels) {
        if (t->owner == w.hwnd) {
            owned.push_back(t);
        }
    }
    for (WindowRecord* t : owned) {
        SetBand(*t, topmost);
    }
}

void CWindowManager::BringToTop(WindowRecord& w) {
    if (w.IsChild()) {
        std::erase(w.parent->children, &w);
        w.parent->children.insert(w.parent->children.begin(), &w);
        LayoutChanged();
        return;
    }
    UnlinkTopLevel(w);
    LinkTopLevel(w, (w.exStyle & WS_EX_TOPMOST) != 0);
    // Owned windows come above their owner, keeping their order among themselves.
    std::vector<WindowRecord*> owned;
    // Walked from the bottom because each window moved later lands above the one before. With O on
    // top and its owned A and B below it, B moves first and A second, which gives A, B, O.
    for (auto it = m_topLevels.rbegin(); it != m_topLevels.rend(); ++it) {
        if ((*it)->owner == w.hwnd) {
            owned.push_back(*it);
        }
    }
    for (WindowRecord* t : owned) {
        BringToTop(*t);
    }
}

void CWindowManager::PlaceAfter(WindowRecord& w, HWND insertAfter) {
    // Children have no bands, so for them these three values all mean the top of the siblings.
    if (insertAfter == HWND_TOP || insertAfter == HWND_TOPMOST || insertAfter == HWND_NOTOPMOST) {
        if (!w.IsChild()) {
            bool topmost = (w.exStyle & WS_EX_TOPMOST) != 0;
            if (insertAfter == HWND_TOPMOST && !topmost) {
                SetBand(w, true);
            } else if (insertAfter == HWND_NOTOPMOST && topmost) {
                SetBand(w, false);
            } else if (insertAfter == HWND_NOTOPMOST) {
                return;  // already in the normal band: nothing moves
            }
        }
        BringToTop(w);
        return;
    }
    std::vector<WindowRecord*>& list = w.IsChild() ? w.parent->children : m_topLevels;
    if (insertAfter == HWND_BOTTOM) {
        if (!w.IsChild()) {
            // The bottom of the list lies in the normal band, so a topmost window loses its bit
            // first; otherwise it would stand below normal windows while still marked topmost.
            SetBand(w, false);
        }
        std::erase(list, &w);
        list.push_back(&w);
        LayoutChanged();
        return;
    }
    WindowPtr after = Find(insertAfter);
    if (after == nullptr || after.get() == &w) {
        return;
    }
    auto it = std::find(list.begin(), list.end(), after.get());
    // Only a window in the same list will do: a sibling for a child, another top-level window
    // otherwise. Anything else leaves the order as it was.
    if (it == list.end()) {
        return;
    }
    if (!w.IsChild()) {
        // The window takes over the band of the one it follows, which keeps the topmost windows
        // together at the front.
        bool topmost = (after->exStyle & WS_EX_TOPMOST) != 0;
        w.exStyle = topmost ? (w.exStyle | WS_EX_TOPMOST) : (w.exStyle & ~WS_EX_TOPMOST);
    }
    std::erase(list, &w);
    // The erase may have shifted the elements, so the position found before no longer holds.
    it = std::find(list.begin(), list.end(), after.get());
    list.insert(it + 1, &w);
    LayoutChanged();
}

// ---- geometry ----

MINMAXINFO CWindowManager::AskMinMaxInfo(const WindowPtr& w) {
    // The defaults let a maximised window overhang the screen by its frame on each side. With a
    // frame of 4 and a screen 1920 wide, it sits at -4 and is 1928 wide. The handler may change
    // any of these values, and may destroy the window, so callers must test for that.
    CSize frame = OuterFrameSize(w->style, w->exStyle);
    MINMAXINFO mmi{};
    mmi.ptMaxSize =
        POINT{GetSystemMetrics(SM_CXSCREEN) + 2 * frame.cx, GetSystemMetrics(SM_CYSCREEN) + 2 * frame.cy};
    mmi.ptMaxPosition = POINT{-frame.cx, -frame.cy};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)};
    Call(w, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

void CWindowManager::CalcClient(const WindowPtr& w, bool calcValidRects, const CRect& oldRect,
                                const CRect& oldClient) {
    CRect client;
    if (calcValidRects) {
        WINDOWPOS pos{w->hwnd, nullptr, w->rect.left, w->rect.top, w->rect.Width(), w->rect.Height(), 0};
        NCCALCSIZE_PARAMS params{};
        params.rgrc[0] = w->rect;
        params.rgrc[1] = oldRect;
        CRect oldClientInParent = oldClient;
        // The message wants the old client area in the same coordinates as the two window
        // rectangles, while the record keeps it relative to the window.
        oldClientInParent.OffsetRect(oldRect.TopLeft());
        params.rgrc[2] = oldClientInParent;
        params.lppos = &pos;
        Call(w, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
        client = params.rgrc[0];
    } else {
        RECT r = w->rect;
        Call(w, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&r));
        client = r;
    }
    // Turns the answer back to window coordinates: a window at (100,50) that answers with a client
    // area starting at (104,74) stores (4,24).
    client.OffsetRect(-w->rect.left, -w->rect.top);
    // An answer turned inside out, as from a window smaller than its frame, becomes an empty
    // client area and not one of negative size.
    client.right = std::max(client.right, client.left);
    client.bottom = std::max(client.bottom, client.top);
    w->client = client;
    LayoutChanged();
}

void CWindowManager::ApplyRect(const WindowPtr& w, const CRect& rect, bool redraw, bool frameChanged,
                               int sizeKind) {
    CRect oldRect = w->rect;
    CRect oldClient = w->client;
    bool moved = rect.TopLeft() != oldRect.TopLeft();
    bool resized = rect.Size() != oldRect.Size();
    // CalcClient reads the new rectangle from the record, so it is stored first; the old values
    // were copied above for the comparisons that follow.
    w->rect = rect;
    LayoutChanged();
    if (resized || frameChanged) {
        CalcClient(w, true, oldRect, oldClient);
        if (!IsAlive(*w)) {
            return;
        }
    }
    bool clientResized = w->client.Size() != oldClient.Size();
    if (redraw && IsShown(*w)) {
        // The parent repaints the place the child has left.
        if (w->IsChild() && (moved || resized)) {
            Invalidate(*w->parent, &oldRect, true);
        }
        UINT classStyle = w->cls->info.style;
        // A child draws on the surface of its top-level window, so its pixels do not travel with
        // it and a move means painting it anew. A top-level window takes its surface along and
        // needs nothing for a move alone.
        bool redrawAll = (w->IsChild() && moved) ||
                         ((classStyle & CS_HREDRAW) != 0 && w->client.Width() != oldClient.Width()) ||
                         ((classStyle & CS_VREDRAW) != 0 && w->client.Height() != oldClient.Height());
        if (redrawAll) {
            Invalidate(*w, nullptr, true);
        } else if (clientResized) {
            // Only what the larger client area uncovers.
            CRect right(oldClient.Width(), 0, w->client.Width(), w->client.Height());
            // Growing from 200x100 to 260x120 gives the strips (200,0)-(260,120) and
            // (0,100)-(260,120). A side that did not grow gives an empty strip, which Invalidate
            // drops.
            CRect bottom(0, oldClient.Height(), w->client.Width(), w->client.Height());
            Invalidate(*w, &right, true);
            Invalidate(*w, &bottom, true);
        }
        if ((resized || frameChanged) && w->HasFrame()) {
            w->framePending = true;
        }
    }
    if (resized || clientResized || sizeKind >= 0) {
        int kind =
            sizeKind >= 0 ? sizeKind : (w->state == ShowState::Maximized ? SIZE_MAXIMIZED : SIZE_RESTORED);
        Call(w, WM_SIZE, static_cast<WPARAM>(kind), MAKELPARAM(w->client.Width(), w->client.Height()));
    }
}

bool CWindowManager::SetPos(const WindowPtr& w, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    if ((flags & SWP_NOZORDER) == 0) {
        PlaceAfter(*w, insertAfter);
    }
    // A minimised window is not moved on the screen; the change goes into normalRect and takes
    // effect when Restore applies it.
    CRect target = w->state == ShowState::Minimized ? w->normalRect : w->rect;
    if ((flags & SWP_NOMOVE) == 0) {
        target.MoveToXY(x, y);
    }
    if ((flags & SWP_NOSIZE) == 0) {
        cx = std::max(cx, 0);
        cy = std::max(cy, 0);
        if (IsSizable(*w)) {
            MINMAXINFO mmi = AskMinMaxInfo(w);
            if (!IsAlive(*w)) {
                return false;
            }
            // std::clamp needs a lower bound no greater than the upper one, and a handler may
            // answer otherwise. The minimum then wins: limits of 300 and 200 give 300.
            cx = std::clamp<int>(cx, mmi.ptMinTrackSize.x,
                                 std::max(mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x));
            cy = std::clamp<int>(cy, mmi.ptMinTrackSize.y,
                                 std::max(mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y));
        }
        target.right = target.left + cx;
        target.bottom = target.top + cy;
    }
    if (w->state == ShowState::Minimized) {
        w->normalRect = target;
    } else if (target != w->rect || (flags & SWP_FRAMECHANGED) != 0) {
        ApplyRect(w, target, (flags & SWP_NOREDRAW) == 0, (flags & SWP_FRAMECHANGED) != 0, -1);
        // Only the normal state updates the rectangle to restore to, so placing a maximised window
        // leaves it alone.
        if (w->state == ShowState::Normal) {
            w->normalRect = w->rect;
        }
    }
    if (!IsAlive(*w)) {
        return false;
    }
    // Noted before SetVisible changes the style, as activation below depends on whether this call
    // is what showed the window.
    bool showing = (flags & SWP_SHOWWINDOW) != 0 && (w->style & WS_VISIBLE) == 0;
    if ((flags & SWP_SHOWWINDOW) != 0) {
        SetVisible(w, true);
    } else if ((flags & SWP_HIDEWINDOW) != 0) {
        SetVisible(w, false);
    }
    // A top-level window that is shown or placed in the z-order becomes active unless told
    // otherwise; where it was placed, it stays.
    if (IsAlive(*w) && !w->IsChild() && (flags & SWP_NOACTIVATE) == 0 && IsShown(*w) &&
        ((flags & SWP_NOZORDER) == 0 || showing)) {
        CInputManager::Instance().Activate(*w, (flags & SWP_NOZORDER) != 0);
    }
    return IsAlive(*w);
}

void CWindowManager::SetVisible(const WindowPtr& w, bool visible) {
    bool isVisible = (w->style & WS_VISIBLE) != 0;
    if (visible == isVisible) {
        return;
    }
    if (visible) {
        w->style |= WS_VISIBLE;
        LayoutChanged();
        Call(w, WM_SHOWWINDOW, TRUE, 0);
        // The WM_SHOWWINDOW handler may have hidden or destroyed the window, and a hidden parent
        // may still cover it; in those cases there is nothing to paint.
        if (IsAlive(*w) && IsShown(*w)) {
            if (w->HasFrame()) {
                w->framePending = true;
            }
            Invalidate(*w, nullptr, true);
            // Children without a clipping parent are invalidated with it; the others too, as
            // nothing of them was on the screen.
            std::vector<WindowRecord*> pending(w->children.begin(), w->children.end());
            // No message is sent during this walk, so the plain pointers hold. A hidden child is
            // passed over with everything below it.
            while (!pending.empty()) {
                WindowRecord* c = pending.back();
                pending.pop_back();
                if ((c->style & WS_VISIBLE) != 0) {
                    c->framePending = c->HasFrame();
                    Invalidate(*c, nullptr, true);
                    pending.insert(pending.end(), c->children.begin(), c->children.end());
                }
            }
        }
        return;
    }
    bool wasShown = IsShown(*w);
    w->style &= ~WS_VISIBLE;
    LayoutChanged();
    Call(w, WM_SHOWWINDOW, FALSE, 0);
    if (!IsAlive(*w)) {
        return;
    }
    if (wasShown && w->IsChild()) {
        Invalidate(*w->parent, &w->rect, true);
    }
    CInputManager::Instance().WindowHidden(*w);
}

void CWindowManager::Maximize(const WindowPtr& w) {
    // From the minimised state normalRect already holds the right rectangle and must not be
    // overwritten.
    if (w->state == ShowState::Normal) {
        w->normalRect = w->rect;
    }
    MINMAXINFO mmi = AskMinMaxInfo(w);
    if (!IsAlive(*w)) {
        return;
    }
    // State and style change only after WM_GETMINMAXINFO has been answered, so a window destroyed
    // by that handler is not half maximised.
    w->state = ShowState::Maximized;
    w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
    LayoutChanged();
    CRect rect(mmi.ptMaxPosition,
               CSize(std::max<int>(mmi.ptMaxSize.x, 0), std::max<int>(mmi.ptMaxSize.y, 0)));
    // The maximised state is a frame of its own: the client is computed again even at the same size.
    ApplyRect(w, rect, true, true, SIZE_MAXIMIZED);
}

void CWindowManager::Minimize(const WindowPtr& w) {
    if (w->state == ShowState::Minimized) {
        return;
    }
    // Remembered because the state is about to be overwritten; Restore reads it to go back to
    // maximised instead of normal.
    w->restoreToMaximized = w->state == ShowState::Maximized;
    if (w->state == ShowState::Normal) {
        w->normalRect = w->rect;
    }
    w->state = ShowState::Minimized;
    w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
    // The client area becomes empty while w->rect stays, so coming back counts as growth from
    // nothing and ApplyRect's right strip covers the whole client area.
    w->client = CRect(0, 0, 0, 0);
    LayoutChanged();
    Call(w, WM_SIZE, SIZE_MINIMIZED, 0);
    if (IsAlive(*w)) {
        CInputManager::Instance().WindowHidden(*w);
    }
}

void CWindowManager::Restore(const WindowPtr& w) {
    if (w->state == ShowState::Minimized && w->restoreToMaximized) {
        Maximize(w);
        return;
    }
    if (w->state == ShowState::Normal) {
        return;
    }
    // The state has to leave Minimized before ApplyRect, whose IsShown test would otherwise skip
    // the repainting.
    w->state = ShowState::Normal;
    w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
    LayoutChanged();
    ApplyRect(w, w->normalRect, true, true, SIZE_RESTORED);
}

// Returns whether the window survived, not whether it was visible before. The state changes first
// and visibility second, so a hidden window appears at its final size; SW_SHOW takes the default
// path and only does the second part.
bool CWindowManager::Show(const WindowPtr& w, int command) {
    bool activate = !w->IsChild();
    switch (command) {
        case SW_HIDE:
            SetVisible(w, false);
            return IsAlive(*w);
        case SW_SHOWMAXIMIZED:
            Maximize(w);
            break;
        case SW_SHOWMINIMIZED:
        case SW_MINIMIZE:
        case SW_SHOWMINNOACTIVE:
            Minimize(w);
            activate = false;
            break;
        case SW_SHOWNORMAL:
        case SW_RESTORE:
            Restore(w);
            break;
        case SW_SHOWNOACTIVATE:
            Restore(w);
            activate = false;
            break;
        case SW_SHOWNA:
            activate = false;
            break;
        default:
            break;
    }
    if (!IsAlive(*w)) {
        return false;
    }
    SetVisible(w, true);
    if (activate && IsAlive(*w) && IsShown(*w)) {
        CInputManager::Instance().Activate(*w, true);
    }
    return IsAlive(*w);
}

// ---- painting ----

void CWindowManager::Invalidate(WindowRecord& w, const CRect* rect, bool erase) {
    // Hidden windows collect nothing, which is why SetVisible invalidates everything when one
    // appears.
    if (w.life != WindowLife::Live || !IsShown(w)) {
        return;
    }
    CRect area = ClientArea(w);
    if (rect != nullptr) {
        area.IntersectRect(area, *rect);
    }
    if (!area.IsRectEmpty()) {
        w.update.Add(area);
        // One request to erase is enough: it stays set through later calls without it until the
        // region is validated or painted.
        w.erasePending = w.erasePending || erase;
    }
    if ((w.style & WS_CLIPCHILDREN) != 0) {
        return;
    }
    // Children under the area are painted again after their parent.
    for (WindowRecord* c : w.children) {
        CRect under;
        if ((c->style & WS_VISIBLE) == 0 ||
            !under.IntersectRect(c->rect, rect != nullptr ? *rect : ClientArea(w))) {
            continue;
        }
        // From the parent's client coordinates to the child's window, and further down to its
        // client area. A child at (10,10) with its client at (2,2), under the area (0,0)-(50,50),
        // is hit in (10,10)-(50,50); that becomes (0,0)-(40,40), then (-2,-2)-(38,38), and the
        // nested call cuts off the negative part.
        under.OffsetRect(-c->rect.left, -c->rect.top);
        if (c->HasFrame()) {
            c->framePending = true;
        }
        under.OffsetRect(-c->client.left, -c->client.top);
        Invalidate(*c, &under, erase);
    }
}

// Null clears the whole region. A pending erase lasts as long as any of the region is left; the
// frame and the children are not touched.
void CWindowManager::Validate(WindowRecord& w, const CRect* rect) {
    if (rect == nullptr) {
        w.update.Clear();
        w.erasePending = false;
        return;
    }
    w.update.Subtract(*rect);
    if (w.update.IsEmpty()) {
        w.erasePending = false;
    }
}

void CWindowManager::PaintFrame(const WindowPtr& w) {
    if (w->framePending) {
        // Cleared before the call, so a nested paint does not send the message twice and a request
        // made by the handler is kept.
        w->framePending = false;
        Call(w, WM_NCPAINT, 1, 0);
    }
}

WindowRecord* CWindowManager::TakeWindowToPaint() {
    // Parents before children; siblings bottom to top, as later ones are drawn over earlier ones.
    std::vector<WindowRecord*> pending(m_topLevels.begin(), m_topLevels.end());
    while (!pending.empty()) {
        WindowRecord* w = pending.back();
        pending.pop_back();
        if (w->life != WindowLife::Live || !IsShown(*w)) {
            continue;
        }
        if (w->framePending) {
            WindowPtr keep = w->shared_from_this();
            PaintFrame(keep);
            if (!IsAlive(*keep)) {
                return TakeWindowToPaint();
            }
        }
        // The update region stays as it is. Until BeginPaint or Validate empties it, the same
        // window is found again at the next call.
        if (!w->update.IsEmpty()) {
            return w;
        }
        pending.insert(pending.end(), w->children.begin(), w->children.end());
    }
    return nullptr;
}

void CWindowManager::PaintNow(const WindowPtr& w, bool children) {
    if (!IsShown(*w)) {
        return;
    }
    PaintFrame(w);
    if (IsAlive(*w) && !w->update.IsEmpty()) {
        Call(w, WM_PAINT, 0, 0);
    }
    if (!children || !IsAlive(*w)) {
        return;
    }
    // Painting runs handlers that may reorder or destroy siblings, so this works on a copy with
    // references, bottom to top. A child destroyed meanwhile has had WS_VISIBLE taken off by
    // Destroy, and the test at the top passes over it.
    std::vector<WindowPtr> list;
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
        list.push_back((*it)->shared_from_this());
    }
    for (const WindowPtr& c : list) {
        PaintNow(c, true);
    }
}

HDC CWindowManager::BeginPaint(const WindowPtr& w, PAINTSTRUCT& paint) {
    paint = PAINTSTRUCT{};
    PaintFrame(w);
    paint.rcPaint = w->update.Bounds();
    // Region and erase flag are copied and cleared before WM_ERASEBKGND goes out, so whatever that
    // handler invalidates is kept for the next paint.
    CRegionData updated = w->update.ToRegion();
    bool erase = w->erasePending;
    w->update.Clear();
    w->erasePending = false;
    if (!IsAlive(*w)) {
        return nullptr;
    }
    paint.hdc = CWindowDc::Create(*w, true, &updated);
    if (erase) {
        // fErase tells the caller that the background still has to be drawn: it is set when the
        // handler answers 0 and stays false when no erase was pending.
        paint.fErase = Call(w, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint.hdc), 0) == 0;
    }
    return paint.hdc;
}
