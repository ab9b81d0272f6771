// The table skin loaded from a layout file of any bytes in the program's skin folder: every
// rectangle, point and size it keeps lies within the range the layout's numbers are clamped to.
#include "app/SkinManager.h"

#include <cstdlib>

#include "fuzz/Check.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/ScratchFiles.h"
#include "platform/mfc/ModuleFileName.h"
#include "platform/wm/ScreenMetrics.h"

namespace {

// A rectangle built from a point and a size reaches twice as far as one number.
constexpr long kReach = 2L * CSkinManager::kLayoutLimit;

// Both ends count as inside, so exactly kReach or -kReach passes. The overloads below all come
// down to this one.
bool Within(long value) {
    return std::labs(value) <= kReach;
}
// The edges are tested one by one and not against each other, so a rectangle whose right lies left
// of its left still passes. With a left and a width both at kLayoutLimit, right comes to twice the
// limit, which is kReach and just passes.
bool Within(const CRect& r) {
    return Within(r.left) && Within(r.top) && Within(r.right) && Within(r.bottom);
}
bool Within(const CSize& s) {
    return Within(s.cx) && Within(s.cy);
}
bool Within(const CPoint& p) {
    return Within(p.x) && Within(p.y);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The initializer of a static local runs once per process, at the first input; later inputs
    // find the folder and screen size already set. It has to come before LoadSkin, and the width
    // of 1024 goes with the 1024 folder the layout is written to below.
    static const bool placed = [] {
        SetModuleFileNameOverride((ScratchFiles::Windows() + "tarvik").c_str());
        SetScreenSize(1024, 768);
        return true;
    }();
    (void)placed;
    FuzzInput input(data, size);
    // Nothing is read from the input before this, so the whole of it becomes the layout file and a
    // plain config.ini can serve as a seed input.
    ScratchFiles::Put("skin/image/1024/config.ini", input.Rest());

    CSkinManager skin;
    // Loading has to succeed whatever the bytes are: a malformed layout is no reason to fail.
    Check(skin.LoadSkin(), "the skin loads");
    // The members are listed by hand, so a new rectangle is checked only once it is added here.
    for (const CRect* r : {&skin.m_rcTopShowRect,
                           &skin.m_rcTopHeadPicRect,
                           &skin.m_rcTopColorRect,
                           &skin.m_rcTopNickNameRect,
                           &skin.m_rcTopUserNameRect,
                           &skin.m_rcTopTotalTimeRect,
                           &skin.m_rcTopPaceTimeRect,
                           &skin.m_rcTopPaceNumRect,
                           &skin.m_rcTotalTimeRect,
                           &skin.m_rcPaceTimeRect,
                           &skin.m_rcRuleRect,
                           &skin.m_rcBottomShowRect,
                           &skin.m_rcBottomHeadPicRect,
                           &skin.m_rcBottomColorRect,
                           &skin.m_rcBottomNickNameRect,
                           &skin.m_rcBottomUserNameRect,
                           &skin.m_rcBottomTotalTimeRect,
                           &skin.m_rcBottomPaceTimeRect,
                           &skin.m_rcBottomPaceNumRect,
                           &skin.m_rcChessBoardRect,
                           &skin.m_rcButtonBoardRect,
                           &skin.m_rcSysBtnExit,
                           &skin.m_rcSysBtnMin,
                           &skin.m_rcAdvRect,
                           &skin.m_rcUserListRect,
                           &skin.m_rcChatRect,
                           &skin.m_rcHallButton,
                           &skin.m_rcSetButton,
                           &skin.m_rcHelpButton,
                           &skin.m_rcExitButton,
                           &skin.m_rcActionButtonRect}) {
        Check(Within(*r), "a layout rectangle within range");
    }
    for (const CSize* s :
         {&skin.m_szSize, &skin.m_szRectangle, &skin.m_szPieceIntervalSize, &skin.m_szPieceSize,
          &skin.m_szButtonIntervalSize, &skin.m_szButtonSize, &skin.m_szAdvAngle}) {
        Check(Within(*s), "a layout size within range");
    }
    Check(Within(skin.m_ptChessOffset), "the board's offset within range");
    // The braces bring each member to long, since the list needs one element type.
    for (const long n :
         {long{skin.m_nTitleXOffset}, long{skin.m_nTitleYOffset}, long{skin.m_nPersonInfoFontSize},
          long{skin.m_nNickNameFontSize}, long{skin.m_nButtonCol}, long{skin.m_nButtonRow},
          long{skin.m_nNumWidth}, long{skin.m_nNumHeigh}}) {
        Check(Within(n), "a layout number within range");
    }
    return 0;
}
