#include "platform/wm/WindowDc.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>

#include "platform/base/ThreadId.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/wm/MessageLoop.h"
#include "platform/wm/WindowManager.h"

namespace {

// What a client DC of a window is made of, as the UI thread last worked it out.
struct Recipe {
    std::shared_ptr<CSurface> surface;
    POINT origin;
    CRegionData clip;
    bool drawnByOthers = false;
    // The window manager's layout count the clip was worked out at.
    std::uint64_t layout = 0;
};

struct Recipes {
    std::mutex lock;
    std::map<HWND, Recipe> byWindow;
    // The window layout the recipes were last checked against.
    std::uint64_t checkedLayout = ~std::uint64_t{0};
};

Recipes& TheRecipes() {
    static auto* recipes = new Recipes;
    return *recipes;
}

bool OnUiThread() {
    return GetCurrentThreadId() == CMessageLoop::UiThreadId();
}

// Where a window's top-left corner lies in its top-level window's surface.
CPoint OffsetInSurface(const WindowRecord& w) {
    const WindowRecord* top = &w;
    while (top->IsChild()) {
        top = top->parent;
    }
    // Subtracting the zero point turns the top window's origin into an offset. Origins (130, 90)
    // and (100, 50) give (30, 40).
    return CWindowManager::WindowOrigin(w) - (CWindowManager::WindowOrigin(*top) - CPoint(0, 0));
}

// The window's rectangle cut by its region, in surface coordinates.
CRegionData Shape(const WindowRecord& w) {
    CPoint at = OffsetInSurface(w);
    CRegionData shape(CRect(at, w.rect.Size()));
    if (w.region.has_value()) {
        // Moves a copy, as the record's region has to stay relative to the window's corner.
        CRegionData region = *w.region;
        region.Offset(at.x, at.y);
        shape = CRegionData::Combine(shape, region, RGN_AND);
    }
    return shape;
}

// Looks at the child's own state, not its ancestors'; VisibleRegion has already tested the window
// it works for with IsShown.
bool IsVisibleChild(const WindowRecord& w) {
    return (w.style & WS_VISIBLE) != 0 && w.life == WindowLife::Live;
}

Recipe Work(WindowRecord& w, bool clientOnly) {
    CPoint origin = OffsetInSurface(w);
    if (clientOnly) {
        origin += w.client.TopLeft() - CPoint(0, 0);
    }
    return Recipe{CWindowDc::SurfaceOf(*CWindowManager::Root(&w)), origin,
                  CWindowDc::VisibleRegion(w, clientOnly), false, CWindowManager::Instance().Layout()};
}

}  // namespace

std::shared_ptr<CSurface> CWindowDc::SurfaceOf(WindowRecord& top) {
    const CSize size(std::max<int>(top.rect.Width(), 0), std::max<int>(top.rect.Height(), 0));
    if (top.surface != nullptr && top.surface->Width() == size.cx && top.surface->Height() == size.cy) {
        return top.surface;
    }
    std::shared_ptr<CSurface> fresh = CSurface::Create(size.cx, size.cy, false);
    if (fresh != nullptr && top.surface != nullptr) {
        const CSurface& old = *top.surface;
        // Another thread may be drawing on the old surface, so it is locked during the copy. Only
        // the common top-left part is carried over: from 200 x 100 to 150 x 120, that is 150
        // pixels in each of 100 rows.
        CSurfaceLock lock(&old);
        const int cx = std::min(old.Width(), fresh->Width());
        for (int y = 0; y < std::min(old.Height(), fresh->Height()); ++y) {
            std::copy_n(old.Row(y), cx, fresh->Row(y));
        }
    }
    top.surface = fresh;
    return fresh;
}

CRegionData CWindowDc::VisibleRegion(const WindowRecord& w, bool clientOnly) {
    if (w.life != WindowLife::Live || !CWindowManager::IsShown(w)) {
        return CRegionData();
    }
    CPoint at = OffsetInSurface(w);
    CRect area = clientOnly ? w.client : CRect(0, 0, w.rect.Width(), w.rect.Height());
    area.OffsetRect(at);
    CRegionData visible = CRegionData::Combine(CRegionData(area), Shape(w), RGN_AND);
    // Without this style the window may draw over its children.
    if ((w.style & WS_CLIPCHILDREN) != 0) {
        for (const WindowRecord* c : w.children) {
            if (IsVisibleChild(*c)) {
                visible = CRegionData::Combine(visible, Shape(*c), RGN_DIFF);
            }
        }
    }
    // Climbs to the top-level window and cuts at each level, because a sibling above a parent, or
    // the edge of a grandparent, hides this window too. A top-level window skips the loop, having
    // a surface of its own.
    for (const WindowRecord* cur = &w; cur->IsChild(); cur = cur->parent) {
        const WindowRecord& parent = *cur->parent;
        if ((cur->style & WS_CLIPSIBLINGS) != 0) {
            // Siblings are kept top first: those before cur lie above it.
            for (const WindowRecord* s : parent.children) {
                if (s == cur) {
                    break;
                }
                if (IsVisibleChild(*s)) {
                    visible = CRegionData::Combine(visible, Shape(*s), RGN_DIFF);
                }
            }
        }
        // The client rectangle is relative to its window's corner and must be moved into the
        // surface before it can cut the region.
        CRect parentClient = parent.client;
        parentClient.OffsetRect(OffsetInSurface(parent));
        visible = visible.Intersected(parentClient);
        if (parent.region.has_value()) {
            visible = CRegionData::Combine(visible, Shape(parent), RGN_AND);
        }
    }
    return visible;
}

HDC CWindowDc::Create(WindowRecord& w, bool clientOnly, const CRegionData* extra) {
    Recipe recipe;
    if (clientOnly) {
        std::lock_guard<std::mutex> guard(TheRecipes().lock);
        Recipe& published = TheRecipes().byWindow[w.hwnd];
        // Worked out again only when a window moved, changed or came and went since: every paint
        // of every window asks for its clip.
        if (published.surface == nullptr || published.layout != CWindowManager::Instance().Layout() ||
            published.surface != SurfaceOf(*CWindowManager::Root(&w))) {
            const bool drawnByOthers = published.drawnByOthers;
            published = Work(w, true);
            published.drawnByOthers = drawnByOthers;
        }
        recipe = published;
    } else {
        recipe = Work(w, false);
    }
    if (extra != nullptr) {
        CRegionData cut = *extra;
        cut.Offset(recipe.origin.x, recipe.origin.y);
        recipe.clip = CRegionData::Combine(recipe.clip, cut, RGN_AND);
    }
    return CDeviceContext::CreateOnSurface(std::move(recipe.surface), recipe.origin, recipe.clip);
}

HDC CWindowDc::ForClient(HWND hwnd) {
    if (OnUiThread()) {
        WindowPtr w = CWindowManager::Instance().Find(hwnd);
        return w != nullptr ? Create(*w, true) : nullptr;
    }
    Recipes& recipes = TheRecipes();
    std::lock_guard<std::mutex> guard(recipes.lock);
    auto it = recipes.byWindow.find(hwnd);
    if (it == recipes.byWindow.end()) {
        return nullptr;
    }
    if (!it->second.drawnByOthers) {
        // Its recipe may be older than the layout: the next refresh looks at it again.
        it->second.drawnByOthers = true;
        recipes.checkedLayout = ~std::uint64_t{0};
    }
    return CDeviceContext::CreateOnSurface(it->second.surface, it->second.origin, it->second.clip);
}

void CWindowDc::Refresh() {
    Recipes& recipes = TheRecipes();
    std::lock_guard<std::mutex> guard(recipes.lock);
    CWindowManager& wm = CWindowManager::Instance();
    // Refreshed before every message taken: nothing to do while no window moved, changed or went.
    const std::uint64_t layout = wm.Layout();
    if (layout == recipes.checkedLayout) {
        return;
    }
    recipes.checkedLayout = layout;
    for (auto it = recipes.byWindow.begin(); it != recipes.byWindow.end();) {
        WindowPtr w = wm.Find(it->first);
        if (w == nullptr) {
            it = recipes.byWindow.erase(it);
            continue;
        }
        // Worked out again only when a window moved, changed or came and went since.
        if (it->second.drawnByOthers && it->second.layout != wm.Layout()) {
            it->second = Work(*w, true);
            it->second.drawnByOthers = true;
        }
        ++it;
    }
}

bool CWindowDc::DrawnByOtherThreads() {
    Recipes& recipes = TheRecipes();
    std::lock_guard<std::mutex> guard(recipes.lock);
    // IsWindow leaves out destroyed windows whose entries Refresh has not yet erased.
    return std::any_of(recipes.byWindow.begin(), recipes.byWindow.end(),
                       [](const auto& entry) { return entry.second.drawnByOthers && IsWindow(entry.first); });
}

// ---- the window calls ----

HDC GetDC(HWND hwnd) {
    if (hwnd == nullptr) {
        return CDeviceContext::CreateOnSurface(nullptr, POINT{0, 0}, CRegionData());
    }
    return CWindowDc::ForClient(hwnd);
}

HDC GetWindowDC(HWND hwnd) {
    WindowPtr w = CWindowManager::Instance().Find(hwnd);
    // Covers the whole window and publishes no recipe, since Create does that only for client DCs.
    return w != nullptr ? CWindowDc::Create(*w, false) : nullptr;
}

int ReleaseDC(HWND, HDC hdc) {
    return DeleteDC(hdc) ? 1 : 0;
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
    CWindowManager& wm = CWindowManager::Instance();
    WindowPtr w = wm.Find(hwnd);
    if (w == nullptr) {
        return 0;
    }
    std::optional<CRegionData> shape;
    if (region != nullptr) {
        auto obj = CGdiHandleTable::Find<CRgnObj>(region);
        if (obj == nullptr) {
            return 0;
        }
        shape = obj->m_data;
        CGdiHandleTable::Remove(region, GdiKind::Region);
    }
    w->region = std::move(shape);
    wm.LayoutChanged();
    if (redraw && CWindowManager::IsShown(*w)) {
        if (w->IsChild()) {
            wm.Invalidate(*w->parent, &w->rect, true);
        }
        if (w->HasFrame()) {
            w->framePending = true;
        }
        wm.Invalidate(*w, nullptr, true);
    }
    return 1;
}
