// The copy-data endpoint: what another program of this user may send a window of this process, and
// what the programs WinExec starts are told of it.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/shell/Shell.h"
#include "platform/wm/CopyDataEndpoint.h"
#include "tests/support/LoopRunner.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/WindowTest.h"

namespace {

// Gives each test an open endpoint and one window whose WM_COPYDATA handler notes what arrives.
// Requests are sent from a second thread, because the endpoint answers only while the test's
// thread runs the message loop.
class CopyDataEndpointTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(Endpoint().Open());
        window = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
        // A null structure is noted as 99 bytes and a non-null pointer, so it cannot pass for the
        // empty structure the tests expect.
        Handle(window, WM_COPYDATA, [this](HWND, UINT, WPARAM wParam, LPARAM lParam) {
            const auto* pData = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
            heard.push_back(Heard{wParam, pData != nullptr ? pData->cbData : 99u,
                                  pData != nullptr ? pData->lpData : this});
            return LRESULT{5};  // not what the sender hears
        });
    }
    // The endpoint closes before the base class tears down, so no request can come in for a window
    // on its way out.
    void TearDown() override {
        Endpoint().Close();
        WindowTest::TearDown();
    }
    static CCopyDataEndpoint& Endpoint() { return CCopyDataEndpoint::Instance(); }

    // Sent from another thread while this one runs the loop; whether an answer came, and which.
    bool SendFromAfar(std::int32_t hwnd, UINT message, LRESULT* pResult = nullptr) {
        // The flag done is atomic because the loop polls it while the sender runs. The plain bool
        // answered is written before done is set and read after the join, so it needs no lock.
        std::atomic<bool> done{false};
        bool answered = false;
        const std::string address = Endpoint().GetAddress();
        std::thread sender([&] {
            answered = CCopyDataEndpoint::Send(address, hwnd, message, 2000, pResult);
            done = true;
        });
        RunLoopUntil([&] { return done.load(); });
        sender.join();
        return answered;
    }
    // A raw packet, then the end of the connection; back once the endpoint has let it go.
    void SendPacket(const std::vector<char>& bytes) {
        std::atomic<bool> done{false};
        const std::string address = Endpoint().GetAddress();
        std::thread sender([&] {
            // SOCK_SEQPACKET keeps message boundaries, so a packet of 7 bytes arrives as exactly 7
            // and is not merged or split.
            const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
            sockaddr_un to{};
            to.sun_family = AF_UNIX;
            // Copying at most one byte less than the field leaves the last byte of the zeroed
            // address as its terminator.
            address.copy(to.sun_path, sizeof(to.sun_path) - 1);
            if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0) {
                ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                char answer[8];
                // The endpoint closes without answering.
                EXPECT_EQ(::recv(fd, answer, sizeof answer, 0), 0);
            }
            ::close(fd);
            done = true;
        });
        RunLoopUntil([&] { return done.load(); });
        sender.join();
    }
    // A request carries the window handle as a signed 32-bit number, so the pointer-sized handle
    // is narrowed here.
    std::int32_t Id(HWND hwnd) const {
        return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(hwnd));
    }

    // One delivered message. lpData is kept only to be compared, as what it points to may be gone
    // once the handler returns.
    struct Heard {
        WPARAM wParam;
        DWORD cbData;
        const void* lpData;
    };
    HWND window = nullptr;
    std::vector<Heard> heard;
};

TEST_F(CopyDataEndpointTest, CopyDataToALiveWindowIsSentWithoutDataAndAnsweredWithZero) {
    EXPECT_EQ(std::filesystem::status(Endpoint().GetAddress()).type(), std::filesystem::file_type::socket);
    // Starts at 7 so that the zero below must have been written by Send; the handler's own 5 must
    // not come through either.
    LRESULT result = 7;
    EXPECT_TRUE(SendFromAfar(Id(window), WM_COPYDATA, &result));
    EXPECT_EQ(result, 0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].wParam, 0u);
    EXPECT_EQ(heard[0].cbData, 0u);
    EXPECT_EQ(heard[0].lpData, nullptr);
    // Opening again keeps the one endpoint.
    const std::string address = Endpoint().GetAddress();
    EXPECT_TRUE(Endpoint().Open());
    EXPECT_EQ(Endpoint().GetAddress(), address);
}

TEST_F(CopyDataEndpointTest, AStaleHandleAnotherMessageOrGarbageIsDroppedUnanswered) {
    HWND gone = MakeWindow(WS_POPUP, CRect(0, 0, 10, 10));
    DestroyWindow(gone);
    EXPECT_FALSE(SendFromAfar(Id(gone), WM_COPYDATA));
    EXPECT_FALSE(SendFromAfar(0, WM_COPYDATA));
    EXPECT_FALSE(SendFromAfar(-Id(window), WM_COPYDATA));
    // The last value equals WM_COPYDATA in its low 16 bits, so it would slip through if the
    // message number were cut to 16 bits before the check.
    for (UINT other :
         {static_cast<UINT>(WM_CLOSE), static_cast<UINT>(WM_USER + 1078), WM_COPYDATA + 0x10000u}) {
        EXPECT_FALSE(SendFromAfar(Id(window), other)) << other;
    }
    const std::int32_t id = Id(window);
    // A valid request is 8 bytes: the window id in the first four, the message number in the next
    // four, both in the machine's byte order.
    std::vector<char> request(8);
    std::memcpy(request.data(), &id, 4);
    const std::uint32_t copyData = WM_COPYDATA;
    std::memcpy(request.data() + 4, &copyData, 4);
    std::vector<char> longer = request;
    longer.push_back('x');
    // The packets of 7 and 9 bytes begin like a valid request, so it is their length alone that
    // must get them dropped.
    for (const std::vector<char>& packet :
         {std::vector<char>(request.begin(), request.begin() + 7), longer, std::vector<char>(4096, 'g')}) {
        SendPacket(packet);
    }
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(IsWindow(window));
    // The endpoint still serves.
    EXPECT_TRUE(SendFromAfar(Id(window), WM_COPYDATA));
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(CopyDataEndpointTest, AClosedEndpointIsGoneAndNothingAnswersThere) {
    // Kept before closing, since GetAddress is empty afterwards.
    const std::string address = Endpoint().GetAddress();
    Endpoint().Close();
    EXPECT_TRUE(Endpoint().GetAddress().empty());
    EXPECT_FALSE(std::filesystem::exists(address));
    EXPECT_FALSE(CCopyDataEndpoint::Send(address, Id(window), WM_COPYDATA, 100));
}

// A started program finds the address in its environment while the endpoint is open, and no stale
// one after.
TEST_F(CopyDataEndpointTest, TheProgramsWinExecStartsAreToldTheAddress) {
    CScratchFolder folder;
    // The script writes to a ".part" file and renames it, so the wait below never sees a
    // half-written answer. "${NAME-unset}" prints "unset" only when the variable is absent; one
    // set to nothing would give just "|".
    folder.Put(
        "tell.sh",
        "#!/bin/sh\nprintf '%s|' \"${TARVIK_COPYDATA-unset}\" > \"$1.part\" && mv \"$1.part\" \"$1\"\n");
    std::filesystem::permissions(folder.Native("tell.sh"), std::filesystem::perms::owner_all);
    auto told = [&](const std::string& name) {
        const std::string line = "\"" + folder.Windows("tell.sh") + "\" " + folder.Native(name);
        // WinExec reports success with a value above 31; lower ones are error codes.
        EXPECT_GT(WinExec(line.c_str(), SW_SHOWNORMAL), 31u);
        RunLoopUntil([&] { return folder.Exists(name); });
        return folder.Get(name);
    };
    EXPECT_EQ(told("open"), Endpoint().GetAddress() + "|");
    Endpoint().Close();
    EXPECT_EQ(told("closed"), "unset|");
}

}  // namespace
