/*
 * Hosts the socket control in a plain window by its class id, then follows its COM interfaces and
 * lifetime from creation to the parent's destruction. The class registry is a shared instance, so
 * the fixture takes the class out again after each test; the first CreateControl call counts on
 * finding it absent.
 */
#include "platform/com/ClassRegistry.h"
#include "platform/mfc/Wnd.h"
#include "platform/net/GameSocketControl.h"
#include "tests/support/WindowTest.h"

namespace {

constexpr IID kOtherIid{0x12345678, 0x1111, 0x2222, {0x33, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};

class GameSocketHosting : public WindowTest {
protected:
    void TearDown() override {
        CClassRegistry::Instance().Unregister(CLSID_GameSocketControl);
        WindowTest::TearDown();
    }
};

TEST_F(GameSocketHosting, RegisteredControlIsHostedByClassIdAndAnswersItsInterface) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "frame", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
    CWnd host;
    EXPECT_FALSE(host.CreateControl(CLSID_GameSocketControl, "GameZuqSock", WS_CHILD | WS_VISIBLE,
                                    CRect(0, 0, 0, 0), &parent, 20481))
        << "not known before it is registered";

    RegisterGameSocketControl();
    ASSERT_TRUE(host.CreateControl(CLSID_GameSocketControl, "GameZuqSock", WS_CHILD | WS_VISIBLE,
                                   CRect(0, 0, 0, 0), &parent, 20481));
    // Borrowed from the host: the reference counts below add up only if this call adds none.
    IUnknown* unknown = host.GetControlUnknown();
    ASSERT_NE(unknown, nullptr);

    void* socket = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_IGameSocketControl, &socket), S_OK);
    ASSERT_NE(socket, nullptr);
    void* same = nullptr;
    ASSERT_EQ(unknown->QueryInterface(IID_IUnknown, &same), S_OK);
    EXPECT_EQ(same, socket);
    // Starts non-null, so the null check below proves that the failed query cleared it.
    void* other = &socket;
    EXPECT_EQ(unknown->QueryInterface(kOtherIid, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);

    auto* control = static_cast<IGameSocketControl*>(socket);
    EXPECT_EQ(control->SendData(reinterpret_cast<const BYTE*>("x"), 1, 0), 0) << "not connected";
    EXPECT_EQ(control->Release(), 2u);  // the host's and the second query's remain
    static_cast<IUnknown*>(same)->Release();
    // Destroying the parent takes the child host with it, and the host then gives up its control.
    parent.DestroyWindow();
    EXPECT_EQ(host.GetControlUnknown(), nullptr);
}

}  // namespace
