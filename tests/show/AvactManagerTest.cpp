// The avatar manager: the lobby's avatar settings, a board per seated player, and the avatar
// records of the server's messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "show/AvactManager.h"
#include "tests/show/AvatarShowTest.h"

namespace {

// The message box text for a refused body. It is compared byte for byte, so this file's encoding
// must agree with that of the program's own text.
const char kRefusal[] = "形象秀数据发送错误！";

TEST_F(AvatarShow, LoadingReadsTheLobbysSettingsAndPlacesABoardPerSeatedPlayer) {
    // Removed first, so that finding the folder afterwards proves that Load made it.
    std::filesystem::remove_all(Native("ZuqADV"));
    CAvactManager& m = Load();

    EXPECT_TRUE(std::filesystem::is_directory(Native("ZuqADV"))) << "the advertisement folder is made";
    EXPECT_EQ(m.GetAvactOrigionSize(), CSize(150, 260));
    // The default depends on the person, down to the file type: a GIF for one player and a PNG for
    // the other.
    EXPECT_EQ(m.GetDefaultAvatar(me), CString((AvatarFolder() + "default_male.gif").c_str()));
    EXPECT_EQ(m.GetDefaultAvatar(rival), CString((AvatarFolder() + "default_female.png").c_str()));
    ASSERT_EQ(m.GetAdItems().size(), 2u) << "the lobby's list";
    EXPECT_EQ(m.GetAdItems()[0].nIndex, 2) << "its comment comes first";

    for (const std::int32_t id : {kMe, kRival}) {
        SCOPED_TRACE(id);
        CAvactBoard* pBoard = m.FindBoard(id);
        ASSERT_NE(pBoard, nullptr);
        EXPECT_EQ(Placed(*pBoard), listener.rects[id].small) << "small, over the player's panel";
        // No server record has arrived yet, so each seated player's entry already exists and names
        // the default avatar.
        const AvatarInfo* pInfo = m.FindAvatarInfo(id);
        ASSERT_NE(pInfo, nullptr);
        EXPECT_EQ(pInfo->strAvatarPath, m.GetDefaultAvatar(id == kMe ? me : rival));
        EXPECT_EQ(pInfo->nAvatarType, 0);
        ASSERT_NE(pBoard->GetAvatarImage(), nullptr);
        EXPECT_EQ(pBoard->GetAvatarImage()->GetSize(), CSize(150, 260));
    }
    EXPECT_EQ(m.FindBoard(kWatcher), nullptr) << "a watcher has no board";
    EXPECT_EQ(m.FindAvatarInfo(kWatcher), nullptr);

    m.SetBoardBig(kRival, true);
    EXPECT_EQ(Placed(*m.FindBoard(kRival)), listener.rects[kRival].big);
    // The manager does not see the new rectangle by itself; PlaceBoard asks the listener again and
    // moves the board.
    listener.rects[kRival].big = CRect(5, 5, 155, 265);
    m.PlaceBoard();
    EXPECT_EQ(Placed(*m.FindBoard(kRival)), CRect(5, 5, 155, 265)) << "a big board goes to its big rectangle";
    // An id without a board is passed over, and no message box appears.
    m.SetBoardBig(12345, true);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(AvatarShow, WithoutTheInstallFolderNoFolderIsMadeAndNoFileRead) {
    // A registry without an install folder, in force before Load reads the settings.
    CLobbyRegistry empty;
    CAvactManager& m = Load();
    EXPECT_EQ(m.GetAvactOrigionSize(), CSize(0, 0));
    EXPECT_TRUE(m.GetAdItems().empty());
    EXPECT_EQ(m.GetDefaultAvatar(me), CString());
    // With an empty install folder a joined path would start at the root, or at the working
    // directory if the separator were dropped. Both places are checked.
    EXPECT_FALSE(std::filesystem::exists("/ZuqShow")) << "nothing at the root of the file system";
    EXPECT_FALSE(std::filesystem::exists("ZuqShow"));
    ASSERT_NE(m.FindBoard(kRival), nullptr) << "the boards are there, showing nothing";

    const std::vector<BYTE> body = Body({Record(kRival, "tiny.gif")});
    m.OnAvatarData(body.data(), static_cast<short>(body.size()));
    EXPECT_EQ(m.FindAvatarInfo(kRival)->strAvatarPath, CString()) << "no folder to look in";
    // The board still has an image object, only an empty one, so its size can be asked for and is
    // 0 by 0.
    EXPECT_EQ(m.FindBoard(kRival)->GetAvatarImage()->GetSize(), CSize(0, 0));
}

TEST_F(AvatarShow, OnlyWholeRecordsAreReadAndNoMoreThanSixtyFour) {
    // Ids from 1000 up belong to no known user. They fill a body up to the limit without changing
    // any board.
    const auto strangers = [](int n) {
        std::vector<AvatarRecord> records;
        for (int i = 0; i < n; ++i) {
            records.push_back(Record(1000 + i, "tiny.gif"));
        }
        return records;
    };
    // The rival's record goes last: with 63 strangers before it, its file shows only if all
    // sixty-four records were read.
    const auto with = [](std::vector<AvatarRecord> records, const AvatarRecord& last) {
        records.push_back(last);
        return records;
    };
    struct Case {
        const char* name;
        std::vector<BYTE> body;
        // The length the view hands over, when not the body's.
        int nLength = -1;
        bool bRefused;
        const char* rivalFile;  // in the avatar folder; null: still the default
        const char* myFile;
    };
    // The second argument of Body adds loose bytes behind the records. A remainder too short for a
    // record is dropped without a complaint, so a hundred bytes alone change nothing and are still
    // not refused.
    const Case cases[] = {
        {"sixty-four records are taken", Body(with(strangers(63), Record(kRival, "tiny.gif"))), -1, false,
         "tiny.gif", nullptr},
        {"sixty-five are refused", Body(with(strangers(64), Record(kRival, "tiny.gif"))), -1, true, nullptr,
         nullptr},
        {"a hundred bytes hold none", Body({}, 100), -1, false, nullptr, nullptr},
        {"two records and ten bytes give two",
         Body({Record(kRival, "tiny.gif"), Record(kMe, "scholar.gif")}, 10), -1, false, "tiny.gif",
         "scholar.gif"},
        {"a negative length is refused", Body({Record(kRival, "tiny.gif")}), -176, true, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAvactManager& m = Load();
        // The message boxes add up over the cases and Load asks for panels itself, so both counts
        // are taken after Load and only the differences are checked.
        const std::size_t nBoxes = boxes.Shown().size();
        const int nAsks = listener.nPanelAsks;
        const std::vector<BYTE> before = c.body;
        const int nLength = c.nLength != -1 ? c.nLength : static_cast<int>(c.body.size());

        m.OnAvatarData(c.body.data(), static_cast<short>(nLength));

        EXPECT_EQ(c.body, before) << "the body stays as it arrived, for the other windows";
        // Must hold before the last box is read, since an empty list has none.
        ASSERT_EQ(boxes.Shown().size(), nBoxes + (c.bRefused ? 1 : 0));
        if (c.bRefused) {
            EXPECT_STREQ(boxes.Shown().back().text.GetString(), kRefusal);
        }
        // One ask for each of the two seated players. This holds even when no whole record came,
        // while a refused body returns before the boards are placed.
        EXPECT_EQ(listener.nPanelAsks - nAsks, c.bRefused ? 0 : 2) << "both boards placed again";
        for (const auto& [id, file, person] :
             {std::tuple{kRival, c.rivalFile, &rival}, std::tuple{kMe, c.myFile, &me}}) {
            const CString expected =
                file != nullptr ? CString((AvatarFolder() + file).c_str()) : m.GetDefaultAvatar(*person);
            // The manager's entry and the board's own are both checked, so an update that reached
            // only one of them would fail.
            EXPECT_EQ(m.FindAvatarInfo(id)->strAvatarPath, expected) << id;
            EXPECT_EQ(m.FindBoard(id)->GetAvatarInfo().strAvatarPath, expected) << id;
        }
        EXPECT_EQ(m.FindAvatarInfo(1000), nullptr) << "strangers are skipped";
    }
}

TEST_F(AvatarShow, AFileNameNeverLeavesTheAvatarFolder) {
    // The second byte of the first character has a backslash's code.
    const std::string trail = "\xB0\x5C.gif";
    // 36 letters and the four of the ending fill the name's forty bytes, leaving no room for a
    // closing null. The two letters added in the case must not reach the path.
    const std::string forty = std::string(36, 'a') + ".gif";
    // Both files exist, so a name read wrongly shows as the default avatar's size and not only as
    // a wrong path.
    AddTinyAvatar(trail);
    AddTinyAvatar(forty);
    struct Case {
        const char* name;
        std::string field;
        std::string expected;  // after the avatar folder
        bool bTiny;            // else the default avatar shows
    };
    // A refused name leaves the bare folder as the path, while a name that is allowed but has no
    // file stays in the path. Both show the default picture.
    const Case cases[] = {
        {"a file of the folder", "tiny.gif", "tiny.gif", true},
        {"up a level", "..\\x.gif", "", false},
        {"a slash", "a/b", "", false},
        {"a drive", "c:x", "", false},
        {"the parent", "..", "", false},
        {"the folder itself", ".", "", false},
        {"empty", "", "", false},
        {"a trail byte is no backslash", trail, trail, true},
        {"forty bytes without an end", forty + "zz", forty, true},
        {"a missing file", "gone.gif", "gone.gif", false},
    };
    // Loaded once for all cases: the first shows the tiny picture, so a refused name after it must
    // really bring the default back and not just leave the board alone.
    CAvactManager& m = Load();
    const CSize defaultSize = m.FindBoard(kRival)->GetAvatarImage()->GetSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BYTE> body = Body({Record(kRival, c.field)});
        m.OnAvatarData(body.data(), static_cast<short>(body.size()));
        EXPECT_EQ(m.FindAvatarInfo(kRival)->strAvatarPath, CString((AvatarFolder() + c.expected).c_str()));
        const CAvactBoard* pBoard = m.FindBoard(kRival);
        EXPECT_EQ(pBoard->GetAvatarImage()->GetSize(), c.bTiny ? CSize(kTinySide, kTinySide) : defaultSize);
    }
}

TEST_F(AvatarShow, AWatchersRecordIsKeptWithoutABoardAndAShowReloadsTheSameBoard) {
    CAvactManager& m = Load();
    // Kept to compare addresses: a new avatar must be loaded into this board, or pointers to it
    // held elsewhere would dangle.
    CAvactBoard* pRivalBoard = m.FindBoard(kRival);

    // The watcher is known but not seated, so the record is stored, type 3 included, and no board
    // is made. Nobody has the id 4242, so that record is dropped.
    std::vector<BYTE> body = Body({Record(kWatcher, "tiny.gif", 3), Record(4242, "tiny.gif")});
    m.OnAvatarData(body.data(), static_cast<short>(body.size()));
    ASSERT_NE(m.FindAvatarInfo(kWatcher), nullptr);
    EXPECT_EQ(m.FindAvatarInfo(kWatcher)->nAvatarType, 3);
    EXPECT_EQ(m.FindAvatarInfo(kWatcher)->record.m_nUserId, kWatcher) << "the record in host order";
    EXPECT_EQ(m.FindBoard(kWatcher), nullptr);
    EXPECT_EQ(m.FindAvatarInfo(4242), nullptr) << "an unknown user";

    // Two different files in turn, so that the board has to replace a picture that itself came
    // from a record. The tiny one comes last for the size check after the loop.
    for (const char* file : {"scholar.gif", "tiny.gif"}) {
        body = Body({Record(kRival, file)});
        m.OnAvatarData(body.data(), static_cast<short>(body.size()));
        EXPECT_EQ(m.FindBoard(kRival), pRivalBoard) << "the same board";
        EXPECT_EQ(pRivalBoard->GetAvatarInfo().strAvatarPath, CString((AvatarFolder() + file).c_str()));
    }
    EXPECT_EQ(pRivalBoard->GetAvatarImage()->GetSize(), CSize(kTinySide, kTinySide));
}

}  // namespace
