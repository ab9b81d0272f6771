/*
 * Checks that a bare user32 name, in four spellings, loads as one built-in module, while a file of
 * that name given with its folder loads as a resource library. The built-in module yields no
 * resources and hands out one function by name, which is then called on a real layered window.
 */
#include <gtest/gtest.h>

#include "platform/res/ResourceLibrary.h"
#include "platform/res/Resources.h"
#include "platform/wm/User32Library.h"
#include "platform/wm/Window.h"
#include "tests/support/ResourceLibraryBytes.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"

namespace {

TEST(RuntimeLookup, TheSystemLibraryIsTheLayersOwnInAnyCaseAndHoldsNoResources) {
    for (const char* name : {"User32.DLL", "user32.dll", "USER32.DLL", "uSeR32.dLl"}) {
        EXPECT_EQ(LoadLibrary(name), User32Module()) << name;
    }
    HMODULE user32 = LoadLibrary("User32.DLL");
    ASSERT_NE(user32, nullptr);
    EXPECT_EQ(FindResource(user32, MAKEINTRESOURCE(1), RT_STRING), nullptr);
    char text[8] = "x";
    EXPECT_EQ(LoadString(user32, 1, text, sizeof(text)), 0);
}

TEST(RuntimeLookup, ALibraryFileOfThatNameInAFolderIsStillReadAsResources) {
    CScratchFolder folder;
    // The file holds string 1 with the text "24", so LoadString below returns its length, 2; the
    // same call on the system module gives 0.
    folder.Put("User32.DLL", CResourceLibraryBytes().Add(CResourceLibraryBytes::kString, 1, "24").Bytes());
    HMODULE lib = LoadLibrary(folder.Windows("User32.DLL").c_str());
    ASSERT_NE(lib, nullptr);
    EXPECT_NE(lib, User32Module());
    char text[8] = {};
    EXPECT_EQ(LoadString(lib, 1, text, sizeof(text)), 2);
    EXPECT_EQ(GetProcAddress(lib, "SetLayeredWindowAttributes"), nullptr);
}

class RuntimeLookupWindow : public WindowTest {};

TEST_F(RuntimeLookupWindow, OnlyTheLayeredWindowFunctionIsHandedOutAndItWorks) {
    HMODULE user32 = LoadLibrary("User32.DLL");
    EXPECT_EQ(GetProcAddress(user32, "SetLayeredWindowAttributesX"), nullptr);
    EXPECT_EQ(GetProcAddress(user32, "setlayeredwindowattributes"), nullptr);
    EXPECT_EQ(GetProcAddress(user32, "MessageBoxA"), nullptr);
    EXPECT_EQ(GetProcAddress(user32, nullptr), nullptr);
    // An ordinal is a small number held in the pointer itself, so it must be told apart from a
    // name before any text is read.
    EXPECT_EQ(GetProcAddress(user32, MAKEINTRESOURCE(1)), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "SetLayeredWindowAttributes"), nullptr);

    using SetLayered = BOOL (*)(HWND, COLORREF, BYTE, DWORD);
    // The looked-up pointer carries no signature of its own, so the cast has to match the real
    // function or the call is undefined.
    auto set = reinterpret_cast<SetLayered>(GetProcAddress(user32, "SetLayeredWindowAttributes"));
    ASSERT_NE(set, nullptr);
    HWND hwnd = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0, WS_EX_LAYERED);
    ASSERT_NE(hwnd, nullptr);
    // With LWA_ALPHA alone the 150 counts and the colour key 0 is ignored.
    EXPECT_TRUE(set(hwnd, 0, 150, LWA_ALPHA));
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 150);
    EXPECT_EQ(flags, LWA_ALPHA);
}

}  // namespace
