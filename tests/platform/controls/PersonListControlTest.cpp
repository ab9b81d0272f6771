/*
 * Drives the person list control through its COM interface and through simulated mouse input on a
 * headless screen. The fixture registers the class, hosts the control in a popup window and
 * configures it; each test then adds rows from CPersonRecord objects and pumps messages before it
 * clicks. Results come back as return codes, as addresses collected by the recording sink, or as a
 * picture compared with a stored reference. Rows are hit by computed screen points, so the window
 * position and the row heights must agree.
 */
#include "platform/controls/PersonListControl.h"

#include <cstring>
#include <memory>
#include <vector>

#include "platform/com/ClassRegistry.h"
#include "platform/display/headless/HeadlessScreen.h"
#include "platform/mfc/Wnd.h"
#include "tests/platform/controls/PersonRecord.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowTest.h"

namespace {

class RecordingSink : public IPersonListEvents {
public:
    // Keeps the address alone and does not read through it, so tests compare which record was
    // reported, not what it contains.
    void OnRowDoubleClick(const PlayerInfo* person) override { clicked.push_back(person); }
    std::vector<const PlayerInfo*> clicked;
};

// A 16 x 16 head: a face of one colour on a light ring.
HICON MakeHead(COLORREF colour) {
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP image = CreateBitmap(16, 16, 1, 32, nullptr);
    HGDIOBJ old = SelectObject(dc, image);
    RECT all{0, 0, 16, 16};
    HBRUSH ring = CreateSolidBrush(RGB(230, 230, 230));
    FillRect(dc, &all, ring);
    // The face leaves 3 pixels of ring on each side: 0 to 3 before it and 13 to 16 after it.
    RECT face{3, 3, 13, 13};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &face, brush);
    // The bitmap has to leave the device context before the context is deleted and before the icon
    // is built from it.
    SelectObject(dc, old);
    DeleteObject(ring);
    DeleteObject(brush);
    DeleteDC(dc);
    HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
    ICONINFO info{TRUE, 0, 0, mask, image};
    HICON icon = CreateIconIndirect(&info);
    // CreateIconIndirect copies both bitmaps, so these two still belong to this function and are
    // deleted here. The caller owns the returned icon and must destroy it.
    DeleteObject(mask);
    DeleteObject(image);
    return icon;
}

std::unique_ptr<CPersonRecord> Person(std::uint32_t id, const char* user, const char* nick, short head,
                                      short status, int score) {
    return std::make_unique<CPersonRecord>(id, user, nick, head, status, score);
}

// The person list hosted in a 216 x 160 window at the screen's top left corner and set up as the
// person-list panel sets it up.
class PersonListControlTest : public WindowTest {
protected:
    static constexpr int kWidth = 216;
    static constexpr int kHeight = 160;

    void SetUp() override {
        WindowTest::SetUp();
        // The class must be registered before CreateControl can create an object from its CLSID.
        // TearDown takes the registration back, so each test starts with its own.
        RegisterPersonListControl();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "panel", WS_POPUP | WS_VISIBLE,
                                      CRect(0, 0, kWidth, kHeight), nullptr, 0));
        // The control starts with an empty rectangle and gets its real size from SetWindowPos once
        // setup is complete.
        ASSERT_TRUE(m_host.CreateControl(CLSID_PersonListControl, "Rostra.RostraList", WS_VISIBLE | WS_CHILD,
                                         CRect(0, 0, 0, 0), &m_parent, 32777));
        void* list = nullptr;
        // QueryInterface hands out a reference of its own, which m_list holds until TearDown
        // releases it.
        ASSERT_EQ(m_host.GetControlUnknown()->QueryInterface(IID_IPersonListControl, &list), S_OK);
        m_list = static_cast<IPersonListControl*>(list);
        m_list->SetEventSink(&m_sink);
        ASSERT_EQ(m_list->Setup(5), S_OK);
        ASSERT_EQ(m_list->PrepareColumns(), S_OK);
        const char* titles[] = {"用户名", "昵称", "性别", "会员", "积分", "胜局数", "负局数", "平局数"};
        // The column number is the index into the titles, 0 to 7; a further test shows that 8 is
        // refused.
        for (int i = 0; i < 8; ++i) {
            ColumnRecord column{titles[i], i};
            ASSERT_EQ(m_list->AddColumn(&column), S_OK);
        }
        ASSERT_EQ(m_list->SetBackgroundImage(nullptr), S_OK);
        m_list->SetBackColor(RGB(252, 248, 238));
        m_list->SetSelfRowBackColor(RGB(240, 222, 186));
        m_list->SetPlayerMarkColor(RGB(255, 100, 0));
        m_list->SetSelectedTextColor(RGB(255, 250, 240));
        m_list->SetWatcherMarkColor(RGB(0, 100, 255));
        m_list->SetSelectedBackColor(RGB(166, 112, 62));
        m_list->SetTextColor(RGB(66, 48, 32));
        m_heads = ImageList_Create(16, 16, ILC_COLOR | ILC_MASK, 8, 8);
        m_second = ImageList_Create(16, 16, ILC_COLOR | ILC_MASK, 4, 0);
        // The heads get indices 0, 1 and 2 in this order, which are the values the tests pass as a
        // person's head. The image list copies the icon, so it can be destroyed straight after it
        // is added.
        for (COLORREF colour : {RGB(200, 60, 60), RGB(60, 140, 60), RGB(60, 60, 200)}) {
            HICON head = MakeHead(colour);
            ImageList_AddIcon(m_heads, head);
            DestroyIcon(head);
        }
        ASSERT_EQ(m_list->SetImageLists(m_heads, m_second), S_OK);
        ASSERT_EQ(m_list->CompleteSetup(), S_OK);
        m_host.SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER);
        Pump();
    }
    void TearDown() override {
        // A failed assertion in SetUp can end it before the interface was obtained, and TearDown
        // still runs then.
        if (m_list != nullptr) {
            m_list->Release();
        }
        m_parent.DestroyWindow();
        // The image lists were lent to the control, so they go after the window that draws from
        // them.
        ImageList_Destroy(m_heads);
        ImageList_Destroy(m_second);
        CClassRegistry::Instance().Unregister(CLSID_PersonListControl);
        WindowTest::TearDown();
    }

    // The middle of a row as it shows now (0 the top one shown), in screen points.
    static constexpr int kHeaderHeight = 18;
    static constexpr int kRowHeight = 18;
    // The window sits at the screen's origin, so client and screen points coincide. Row 1, for
    // example, gives y = 18 + 18 + 9 = 45, halfway down that row.
    static POINT RowPoint(int shown) {
        return POINT{60, kHeaderHeight + shown * kRowHeight + kRowHeight / 2};
    }
    void DoubleClick(POINT point) {
        CHeadlessScreen::Instance().DoubleClick(point);
        Pump();
    }

    CWnd m_parent;
    CWnd m_host;
    IPersonListControl* m_list = nullptr;
    RecordingSink m_sink;
    HIMAGELIST m_heads = nullptr;
    HIMAGELIST m_second = nullptr;
};

TEST_F(PersonListControlTest, RowsShowHeadsAndTheOwnAndSelectedRows) {
    std::vector<std::unique_ptr<CPersonRecord>> people;
    people.push_back(Person(101, "zhangsan", "张三", 0, 4, 1200));
    people.push_back(Person(102, "lisi", "李四", 1, 4, 980));
    people.push_back(Person(103, "wangwu", "王五", 2, 5, 40));
    people.push_back(Person(104, "zhaoliu", "赵六", 1, 5, 300));
    people.push_back(Person(105, "sunqi", "孙七", 7, 5, 15));  // no such head
    people.push_back(Person(106, "zhouba", "周八", 0, 5, 0));
    people.push_back(Person(107, "wujiu", "吴九", 2, 5, 77));
    people.push_back(Person(108, "zhengshi", "郑十", 0, 5, 66));
    people.push_back(Person(109, "feng", "冯十一", 1, 5, 5));
    // Nine rows of 18 and a header of 18 need 180 pixels, more than the window's 160, so the list
    // has something to scroll.
    for (const auto& person : people) {
        ASSERT_EQ(m_list->AddRow(*person), S_OK);
    }
    ASSERT_EQ(m_list->SetSelectedPerson(*people[3]), S_OK);
    Pump();
    // Scrolled by one row, then the row of 王五 clicked.
    ::SendMessage(m_host.m_hWnd, WM_VSCROLL, SB_LINEDOWN, 0);
    // With one row scrolled off the top, shown row 1 is the third person added, index 2.
    CHeadlessScreen::Instance().Click(RowPoint(1));
    Pump();
    ExpectLooksAsChecked(m_parent.m_hWnd, "personlist");
}

TEST_F(PersonListControlTest, DoubleClickReportsTheAddressLastAddedForTheRow) {
    auto first = Person(7, "a", "甲", 0, 4, 1);
    // The same id as the first record with another nick and score: the id decides that both mean
    // one row, and the address tells them apart afterwards.
    auto second = Person(7, "a", "乙", 0, 4, 2);
    auto other = Person(8, "b", "丙", 1, 5, 3);
    ASSERT_EQ(m_list->AddRow(*first), S_OK);
    ASSERT_EQ(m_list->AddRow(*other), S_OK);
    ASSERT_EQ(m_list->AddRow(*second), S_OK) << "replaces the row of user 7 in its place";
    // The rows are copies: the records may go.
    first.reset();
    Pump();
    // Two rows are listed, at y = 27 and y = 45. The third point, y = 63, lies below them and the
    // fourth, y = 9, in the header, so just two reports may arrive.
    DoubleClick(RowPoint(0));
    DoubleClick(RowPoint(1));
    DoubleClick(RowPoint(2));                   // no row there
    DoubleClick(POINT{60, kHeaderHeight / 2});  // the header
    ASSERT_EQ(m_sink.clicked.size(), 2u);
    // The cast runs the record's conversion operator, which yields the address of its bytes, the
    // same pointer that AddRow was given.
    EXPECT_EQ(m_sink.clicked[0], static_cast<const PlayerInfo*>(*second));
    EXPECT_EQ(m_sink.clicked[1], static_cast<const PlayerInfo*>(*other));
}

TEST_F(PersonListControlTest, RemovedAndClearedRowsAreGone) {
    auto a = Person(1, "a", "甲", 0, 4, 1);
    auto b = Person(2, "b", "乙", 0, 4, 1);
    auto c = Person(3, "c", "丙", 0, 5, 1);
    for (const CPersonRecord* p : {a.get(), b.get(), c.get()}) {
        m_list->AddRow(*p);
    }
    EXPECT_EQ(m_list->RemoveRow(*a), S_OK);
    // S_FALSE is still a success code, so a caller testing with SUCCEEDED would not notice that
    // nothing was removed.
    EXPECT_EQ(m_list->RemoveRow(*a), S_FALSE) << "no longer listed";
    Pump();
    // With the first row removed, the second person has moved up to the top, so a double click
    // there must report b.
    DoubleClick(RowPoint(0));
    ASSERT_EQ(m_sink.clicked.size(), 1u);
    EXPECT_EQ(m_sink.clicked[0], static_cast<const PlayerInfo*>(*b));
    EXPECT_EQ(m_list->ClearRows(), S_OK);
    Pump();
    DoubleClick(RowPoint(0));
    // The count is still 1 from the click before ClearRows, which shows that the click on the
    // emptied list reported nobody.
    EXPECT_EQ(m_sink.clicked.size(), 1u);
}

TEST_F(PersonListControlTest, BadArgumentsAreFailureCodes) {
    ColumnRecord beyond{"x", 8};
    ColumnRecord untitled{nullptr, 0};
    BYTE avatar[176] = {};
    const auto* record = reinterpret_cast<const AvatarRecord*>(avatar);
    HBITMAP picture = CreateBitmap(2, 2, 1, 1, nullptr);
    // The calls run while the table is being initialised, from top to bottom, and the loop merely
    // compares the stored results. An entry can therefore depend on the calls above it, and one
    // wrong code does not keep the others from being checked.
    const struct {
        const char* what;
        HRESULT result;
        HRESULT expected;
    } cases[] = {
        {"setup 5", m_list->Setup(5), S_OK},
        {"setup 1", m_list->Setup(1), E_INVALIDARG},
        {"column 8", m_list->AddColumn(&beyond), E_INVALIDARG},
        {"untitled column", m_list->AddColumn(&untitled), E_POINTER},
        {"no column", m_list->AddColumn(nullptr), E_POINTER},
        {"no row", m_list->AddRow(nullptr), E_POINTER},
        {"remove nobody", m_list->RemoveRow(nullptr), E_POINTER},
        {"nobody selected", m_list->SetSelectedPerson(nullptr), S_OK},
        {"avatar record", m_list->SetAvatarRecord(record, 176), S_OK},
        {"short avatar record", m_list->SetAvatarRecord(record, 100), E_INVALIDARG},
        {"no avatar record", m_list->SetAvatarRecord(nullptr, 176), E_POINTER},
        {"background picture", m_list->SetBackgroundImage(picture), E_NOTIMPL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, c.expected) << c.what;
    }
    DeleteObject(picture);
}

}  // namespace
