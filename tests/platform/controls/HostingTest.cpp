/*
 * Checks how a CWnd hosts a control made from its class id, with the real chat and person list
 * first and then with fakes. The path is the same throughout: register the class, call
 * CreateControl on a host, ask the hosted object for its interface, then release that and destroy
 * the window. Registrations outlast a single host, so the fixture removes them after each test.
 * Reference counts and counts of living objects show that nothing is left behind.
 */
#include <string>

#include "platform/com/ClassRegistry.h"
#include "platform/controls/Chat.h"
#include "platform/controls/PersonList.h"
#include "platform/controls/ShockwaveFlash.h"
#include "platform/mfc/Wnd.h"
#include "tests/support/FakeChatControl.h"
#include "tests/support/FakeFlashPlayer.h"
#include "tests/support/FakePersonListControl.h"
#include "tests/support/WindowTest.h"

namespace {

class Hosting : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(
            m_parent.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 0));
    }
    void TearDown() override {
        // The parent goes first and takes the child windows with it, so the classes are
        // unregistered with no hosted window left. Flash is unregistered after tests that never
        // registered it, so that call must accept an absent class.
        m_parent.DestroyWindow();
        CClassRegistry::Instance().Unregister(CLSID_ChatControl);
        CClassRegistry::Instance().Unregister(CLSID_PersonListControl);
        CFakeFlashPlayer::Unregister();
        WindowTest::TearDown();
    }
    // Gives null when the control lacks the interface. Otherwise the result carries a reference
    // the caller must release, and Interface must fit what iid names, since the pointer passes
    // through void*. The host must already have its control.
    template <class Interface>
    Interface* Query(CWnd& host, REFIID iid) {
        void* object = nullptr;
        return host.GetControlUnknown()->QueryInterface(iid, &object) == S_OK
                   ? static_cast<Interface*>(object)
                   : nullptr;
    }

    CWnd m_parent;
};

TEST_F(Hosting, ControlsAreMadeOnlyOnceRegisteredAndGoWithTheirWindow) {
    // Registration is held as a function pointer, so both controls go through the same steps.
    const struct {
        const char* name;
        CLSID clsid;
        IID iid;
        void (*registration)();
        const char* windowClass;
    } controls[] = {
        {"Murmel.Parley", CLSID_ChatControl, IID_IChatControl, &RegisterChatControl, "ChatControl"},
        {"Rostra.RostraList", CLSID_PersonListControl, IID_IPersonListControl, &RegisterPersonListControl,
         "PersonListControl"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.name);
        CWnd host;
        CClassRegistry::Instance().Unregister(c.clsid);  // the window tests' fixture registers them
        // A refused creation must leave the host unused, because the same CWnd is created again
        // below.
        EXPECT_FALSE(
            host.CreateControl(c.clsid, c.name, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_parent, 1));
        c.registration();
        ASSERT_TRUE(
            host.CreateControl(c.clsid, c.name, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_parent, 1));
        char buffer[64] = {};
        ::GetClassName(host.m_hWnd, buffer, sizeof buffer);
        EXPECT_STREQ(buffer, c.windowClass) << "the host is the control's own window";
        CString text;
        host.GetWindowText(text);
        EXPECT_STREQ(text.GetString(), c.name);
        EXPECT_EQ(host.GetDlgCtrlID(), 1);
        host.SetWindowPos(nullptr, 10, 20, 150, 120, SWP_NOZORDER);
        Pump();
        // Taking it as IUnknown works for either control, since a COM interface starts with
        // IUnknown's methods and Release is all that is needed.
        IUnknown* kept = Query<IUnknown>(host, c.iid);
        ASSERT_NE(kept, nullptr);
        host.DestroyWindow();
        EXPECT_EQ(host.GetControlUnknown(), nullptr);
        // A count of 0 shows that the host gave up its own reference when the window went; one
        // forgotten there would leave 1.
        EXPECT_EQ(kept->Release(), 0u) << "the last reference was the caller's";
    }
}

TEST_F(Hosting, FlashIsNotRegisteredUnlessATestRegistersItsFake) {
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(u"ShockwaveFlash.ShockwaveFlash", &clsid), CO_E_CLASSSTRING);

    // The second round registers the fake anew, this time without its interface, to show that
    // hosting succeeds even when the query fails.
    for (bool withInterface : {true, false}) {
        SCOPED_TRACE(withInterface);
        CFakeFlashPlayer::Register(withInterface);
        ASSERT_EQ(CLSIDFromProgID(u"ShockwaveFlash.ShockwaveFlash", &clsid), S_OK);
        CWnd host;
        ASSERT_TRUE(
            host.CreateControl(clsid, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_parent, 33005));
        auto* flash = Query<IShockwaveFlash>(host, IID_IShockwaveFlash);
        if (!withInterface) {
            EXPECT_EQ(flash, nullptr);
            // The query gave nothing, so there is no reference to release, and the player must go
            // with the window alone.
            host.DestroyWindow();
            EXPECT_EQ(CFakeFlashPlayer::Alive(), 0);
            continue;
        }
        ASSERT_NE(flash, nullptr);
        // The temporary string is gone when the statement ends, so the player has to take its own
        // copy. The list read at the end is byte strings, so the Chinese name also passes through
        // a conversion from wide characters.
        EXPECT_EQ(flash->put_Movie(_bstr_t("C:\\ZuqShow\\形象.swf")), S_OK);
        EXPECT_EQ(flash->put_Movie(_bstr_t("C:\\ZuqShow\\b.swf")), S_OK);
        // While this reference was held, the player would outlive its window and Alive would not
        // be 0.
        flash->Release();
        host.DestroyWindow();
        EXPECT_EQ(CFakeFlashPlayer::Alive(), 0);
        EXPECT_EQ(CFakeFlashPlayer::Movies(),
                  (std::vector<std::string>{"C:\\ZuqShow\\形象.swf", "C:\\ZuqShow\\b.swf"}));
    }
}

TEST_F(Hosting, FakesStandInForTheControlsAndRaiseTheirEvents) {
    struct ChatSink : IChatControlEvents {
        void OnSendLine(const ChatFont* style, long, const char* text) override {
            // Size and text joined, so one comparison covers both: size 9 and "hi" give "9:hi".
            lines.push_back(std::to_string(style->m_nSize) + ":" + text);
        }
        void OnActionLink(DWORD link, HWND) override { links.push_back(link); }
        std::vector<std::string> lines;
        std::vector<DWORD> links;
    } chatSink;
    struct ListSink : IPersonListEvents {
        void OnRowDoubleClick(const PlayerInfo* person) override { clicked.push_back(person); }
        std::vector<const PlayerInfo*> clicked;
    } listSink;

    // Has to come before CreateControl, which looks the class up at that moment.
    CFakeChatControl::Register();
    CFakePersonListControl::Register();
    // Declared after the sinks and so destroyed before them; the controls never hold a pointer to
    // a sink that has gone.
    CWnd chatHost;
    CWnd listHost;
    ASSERT_TRUE(
        chatHost.CreateControl(CLSID_ChatControl, "Murmel.Parley", WS_CHILD, CRect(), &m_parent, 32784));
    ASSERT_TRUE(listHost.CreateControl(CLSID_PersonListControl, "Rostra.RostraList", WS_CHILD, CRect(),
                                       &m_parent, 32777));
    auto* chat = Query<IChatControl>(chatHost, IID_IChatControl);
    auto* list = Query<IPersonListControl>(listHost, IID_IPersonListControl);
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(list, nullptr);
    chat->SetEventSink(&chatSink);
    list->SetEventSink(&listSink);

    ChatFont style;
    chat->Setup(1);
    chat->AddLine(&style, 1, "line");
    // CreateControl does not hand out the object it made, so this is how the test gets at the
    // fake's records.
    CFakeChatControl* fakeChat = CFakeChatControl::Last();
    ASSERT_NE(fakeChat, nullptr);
    EXPECT_EQ(fakeChat->setups, std::vector<int>{1});
    ASSERT_EQ(fakeChat->lines.size(), 1u);
    EXPECT_EQ(fakeChat->lines[0].own, 1);
    fakeChat->RaiseSendLine(style, "hi");
    fakeChat->RaiseActionLink(9, nullptr);
    EXPECT_EQ(chatSink.lines, std::vector<std::string>{"9:hi"});
    EXPECT_EQ(chatSink.links, std::vector<DWORD>{9});

    list->Setup(5);
    list->SetBackColor(RGB(89, 227, 255));
    // Four bytes, 07 00 00 00, read as a little-endian number make the 7 in "AddRow(7)". Nothing
    // beyond them may be read as part of a person.
    const auto* someone = reinterpret_cast<const PlayerInfo*>("\x07\0\0\0");
    list->AddRow(someone);
    CFakePersonListControl* fakeList = CFakePersonListControl::Last();
    ASSERT_NE(fakeList, nullptr);
    // The calls are recorded as text in the order made, so a changed order fails as well as a
    // changed argument.
    EXPECT_EQ(fakeList->calls,
              (std::vector<std::string>{"Setup(5)", "SetBackColor(89,227,255)", "AddRow(7)"}));
    fakeList->RaiseDoubleClick(someone);
    EXPECT_EQ(listSink.clicked, std::vector<const PlayerInfo*>{someone});

    chat->Release();
    list->Release();
    CFakeChatControl::Register(false);
    CWnd bare;
    ASSERT_TRUE(bare.CreateControl(CLSID_ChatControl, "Murmel.Parley", WS_CHILD, CRect(), &m_parent, 32784));
    EXPECT_EQ(Query<IChatControl>(bare, IID_IChatControl), nullptr) << "a fake without its interface";
}

}  // namespace
