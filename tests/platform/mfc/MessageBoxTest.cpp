/*
 * Checks how message boxes are answered when nobody is there to press a button. With a
 * CMessageBoxQueue alive, boxes take its answers in the order given and are recorded in it; once
 * the answers run out, a box returns its default button. Without a queue the headless screen keeps
 * the record and gives the default answer.
 */
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/MessageBoxQueue.h"
#include "tests/support/WindowTest.h"

namespace {

class MessageBoxTest : public WindowTest {};

TEST_F(MessageBoxTest, QueuedAnswersComeFirstThenEachBoxsDefault) {
    CMessageBoxQueue queue;
    // Two answers for six boxes: the first two use them up and the other four return their
    // defaults, so MB_DEFBUTTON2 turns Yes into No in the last one.
    queue.Answer(IDNO);
    queue.Answer(IDCANCEL);
    struct Case {
        UINT type;
        int expected;
    } cases[] = {
        {MB_YESNO | MB_ICONQUESTION, IDNO},  // queued
        {MB_OKCANCEL, IDCANCEL},             // queued
        {MB_OK | MB_ICONINFORMATION, IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, IDOK},
        {MB_YESNO, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageBox(nullptr, "问题", "五子棋", c.type), c.expected) << c.type;
    }
    ASSERT_EQ(queue.Shown().size(), std::size(cases));
    EXPECT_EQ(queue.Shown()[0].text, "问题");
    EXPECT_EQ(queue.Shown()[0].caption, "五子棋");
    EXPECT_EQ(queue.Shown()[4].type, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(queue.Unused(), 0u);
}

TEST_F(MessageBoxTest, AfxMessageBoxIsTheFrameworksBoxOwnedByTheMainWindow) {
    CMessageBoxQueue queue;
    queue.Answer(IDCANCEL);
    {
        CWinApp app("五子棋");
        CWnd frame;
        frame.CreateEx(0, nullptr, "frame", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0);
        app.m_pMainWnd = &frame;
        EXPECT_EQ(AfxMessageBox("ERROR! NULL==piece", MB_OKCANCEL), IDCANCEL);
        EXPECT_EQ(frame.MessageBox("对方断线了", nullptr, MB_OKCANCEL | MB_ICONQUESTION), IDOK);
        ASSERT_EQ(queue.Shown().size(), 2u);
        EXPECT_EQ(queue.Shown()[0].owner, frame.GetSafeHwnd());
        EXPECT_EQ(queue.Shown()[0].caption, "五子棋");
        EXPECT_EQ(queue.Shown()[1].caption, "五子棋");
        // frame is declared after app and so destroyed before it; clearing the pointer keeps app
        // from holding a window that is gone.
        app.m_pMainWnd = nullptr;
    }
    // Without the application object the base entry answers by itself again.
    EXPECT_EQ(AfxMessageBox("later", MB_YESNO), IDYES);
    // Still 2 although the queue is alive: the box shown after app ended did not reach it.
    EXPECT_EQ(queue.Shown().size(), 2u);
}

TEST_F(MessageBoxTest, WithoutAQueueTheHeadlessScreenRecordsAndAnswersTheDefault) {
    // The record outlasts a single box, so it is emptied first to make the count of 2 exact.
    ClearMessageBoxesOnScreen();
    EXPECT_EQ(MessageBox(nullptr, "不存在走子纪录，不能续盘！", "五子棋", MB_OK), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "保存?", nullptr, MB_YESNO | MB_DEFBUTTON2), IDNO);
    ASSERT_EQ(MessageBoxesOnScreen().size(), 2u);
    EXPECT_EQ(MessageBoxesOnScreen()[0].text, "不存在走子纪录，不能续盘！");
    EXPECT_EQ(MessageBoxesOnScreen()[1].answer, IDNO);
    ClearMessageBoxesOnScreen();
}

}  // namespace
