/*
 * Hosts a small COM object in a CWnd and checks how it is created, queried and let go. The fixture
 * registers a factory for CGadget under a class id; CreateControl makes the object from that id,
 * and the test reaches its typed interface through GetControlUnknown. A count of living gadgets
 * shows when the last reference goes. Failed calls are raised as _com_error by the free function
 * Connect.
 */
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComError.h"
#include "platform/mfc/Wnd.h"
#include "tests/support/WindowTest.h"

namespace {

constexpr CLSID kGadgetClsid{0x12345678, 0x1111, 0x2222, {0x33, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};
constexpr IID kGadgetIid{0x87654321, 0x1111, 0x2222, {0x33, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x67}};
// Not registered by these tests, so creating a control from it fails. It also serves as an
// interface id that CGadget does not answer.
constexpr CLSID kUnknownClsid{0x0BADF00D, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};

// A hosted control's typed interface, as the system's stand-ins have one.
struct IGadget : IUnknown {
    virtual HRESULT Connect(long port) = 0;
};

// Raised by the constructor and lowered by the destructor; reset in SetUp, so each test counts
// from zero.
int g_gadgetsAlive = 0;

class CGadget : public CRefCounted<IGadget> {
public:
    CGadget() { ++g_gadgetsAlive; }
    // The caller gets a reference of its own and must release it; on refusal the pointer is
    // cleared.
    HRESULT QueryInterface(REFIID iid, void** object) override {
        if (iid == IID_IUnknown || iid == kGadgetIid) {
            AddRef();
            *object = static_cast<IGadget*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Fails for port 0, which gives the tests a simple way to provoke E_FAIL.
    HRESULT Connect(long port) override { return port > 0 ? S_OK : E_FAIL; }

protected:
    // Protected, so outside code cannot delete a gadget and has to go through Release.
    ~CGadget() override { --g_gadgetsAlive; }
};

// What the system's wrappers do with a control call: a failure is raised as the COM error.
void Connect(IGadget* gadget, long port) {
    // Tested first, since a call through a null pointer would crash rather than raise an error.
    if (gadget == nullptr) {
        _com_issue_error(E_POINTER);
    }
    HRESULT hr = gadget->Connect(port);
    if (FAILED(hr)) {
        _com_issue_error(hr);
    }
}

class ControlTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        g_gadgetsAlive = 0;
        CClassRegistry::Instance().Register(kGadgetClsid, "Test.Gadget", [] { return new CGadget; });
    }
    void TearDown() override {
        // The registry is shared by the whole process; the entry would otherwise outlast this
        // test.
        CClassRegistry::Instance().Unregister(kGadgetClsid);
        WindowTest::TearDown();
    }
};

TEST_F(ControlTest, HostedStandInHandsOutItsTypedInterfaceAndItsErrorsAreCaught) {
    CWnd frame;
    frame.CreateEx(0, nullptr, "frame", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0);
    CWnd host;
    ASSERT_TRUE(host.CreateControl(kGadgetClsid, "GameZuqSock", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0),
                                   &frame, 20481));
    // The lookup must return the very CWnd object that hosts the control, not another wrapper for
    // the same window.
    EXPECT_EQ(frame.GetDlgItem(20481), &host);
    CString name;
    host.GetWindowText(name);
    EXPECT_EQ(name, "GameZuqSock");

    IGadget* gadget = nullptr;
    ASSERT_EQ(host.GetControlUnknown()->QueryInterface(kGadgetIid, reinterpret_cast<void**>(&gadget)), S_OK);
    void* other = nullptr;
    EXPECT_EQ(host.GetControlUnknown()->QueryInterface(kUnknownClsid, &other), E_NOINTERFACE);
    EXPECT_NO_THROW(Connect(gadget, 8000));

    // Both calls use port 0. The live gadget returns E_FAIL itself, while the null one never gets
    // that far and raises E_POINTER.
    struct Case {
        IGadget* gadget;
        HRESULT expected;
        const char* message;
    } cases[] = {{gadget, E_FAIL, "Unspecified error"}, {nullptr, E_POINTER, "Invalid pointer"}};
    for (const Case& c : cases) {
        try {
            Connect(c.gadget, 0);
            ADD_FAILURE() << "no error raised";
        } catch (const _com_error& e) {
            EXPECT_EQ(e.Error(), c.expected);
            EXPECT_STREQ(e.ErrorMessage(), c.message);
        }
    }
    // The test's own reference has to go first. The one gadget left is then held by the host
    // alone, so destroying the window must bring the count to zero.
    gadget->Release();
    EXPECT_EQ(g_gadgetsAlive, 1);
    host.DestroyWindow();  // the host lets its control go with its window
    EXPECT_EQ(g_gadgetsAlive, 0);
    EXPECT_EQ(host.GetControlUnknown(), nullptr);
}

TEST_F(ControlTest, UnknownClassMakesNoControl) {
    CWnd frame;
    frame.CreateEx(0, nullptr, "frame", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0);
    CWnd host;
    EXPECT_FALSE(host.CreateControl(kUnknownClsid, "x", WS_CHILD, CRect(0, 0, 0, 0), &frame, 1));
    // A failed creation leaves no window behind either.
    EXPECT_EQ(host.GetSafeHwnd(), nullptr);
    EXPECT_EQ(host.GetControlUnknown(), nullptr);
}

}  // namespace
