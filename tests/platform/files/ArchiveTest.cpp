/*
 * Checks the byte format of CArchive and how it fails, using a real file in a scratch folder.
 * Store writes through an archive and returns the bytes that reached the disk; Load puts given
 * bytes on disk, reads them through an archive and turns a CArchiveException into its cause. The
 * tests combine the two for round trips, or hand Load cut or made-up bytes. Both work on the same
 * file name, so each call replaces what the one before it left.
 */
#include "platform/mfc/Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "platform/mfc/Exceptions.h"
#include "platform/mfc/File.h"
#include "tests/support/ScratchFolder.h"

namespace {

using namespace std::string_literals;

class ArchiveFixture : public ::testing::Test {
protected:
    std::string Store(const std::function<void(CArchive&)>& write) {
        {
            // The inner scope destroys the archive first and the file second, so whatever the
            // archive still holds can go out before the bytes are read back.
            CFile file(Path(), CFile::modeCreate | CFile::modeWrite);
            CArchive ar(&file, CArchive::store);
            EXPECT_TRUE(ar.IsStoring());
            write(ar);
        }
        return m_folder.Get("a.wzr");
    }
    // Loads from the given bytes; the cause of a CArchiveException, or none.
    int Load(const std::string& bytes, const std::function<void(CArchive&)>& read) {
        m_folder.Put("a.wzr", bytes);
        CFile file(Path(), CFile::modeRead | CFile::shareDenyWrite);
        CArchive ar(&file, CArchive::load);
        EXPECT_FALSE(ar.IsStoring());
        // Other exception types pass through and fail the test, as does a file that cannot be
        // opened above.
        try {
            read(ar);
        } catch (const CArchiveException& e) {
            return e.m_cause;
        }
        return CArchiveException::none;
    }
    // The pointer belongs to m_path and holds only until the next call.
    const char* Path() {
        m_path = m_folder.Windows("a.wzr");
        return m_path.c_str();
    }

    CScratchFolder m_folder;
    std::string m_path;
};

TEST_F(ArchiveFixture, NumbersAreLittleEndianOnDisk) {
    std::string disk = Store([](CArchive& ar) {
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<DWORD>(0x89ABCDEF) << 1.0;
    });
    // The s suffix keeps the zero bytes, where a plain C string would end early. 1.0 is
    // 0x3FF0000000000000, so its F0 3F comes last.
    EXPECT_EQ(disk,
              "\xAB"
              "\x34\x12"
              "\xEF\xCD\xAB\x89"
              "\x00\x00\x00\x00\x00\x00\xF0\x3F"s);
}

TEST_F(ArchiveFixture, EveryTypeRoundTrips) {
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              1.5,
                              -2.75,
                              1e300,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::infinity()};
    Store([&](CArchive& ar) {
        ar << static_cast<BYTE>(0) << static_cast<BYTE>(0xFF);
        ar << static_cast<WORD>(0) << static_cast<WORD>(0xFFFF);
        ar << static_cast<DWORD>(0) << static_cast<DWORD>(0xFFFFFFFF);
        for (double d : doubles) {
            ar << d;
        }
        ar << CString("") << CString("五子棋 誠") << CString(std::string(300, 'a'));
    });
    std::string disk = m_folder.Get("a.wzr");
    EXPECT_EQ(Load(disk,
                   [&](CArchive& ar) {
                       // Each variable starts with a value other than the expected one, so a read
                       // that stores nothing is noticed.
                       BYTE b0 = 1, b1 = 0;
                       WORD w0 = 1, w1 = 0;
                       DWORD d0 = 1, d1 = 0;
                       ar >> b0 >> b1 >> w0 >> w1 >> d0 >> d1;
                       EXPECT_EQ(b0, 0);
                       EXPECT_EQ(b1, 0xFF);
                       EXPECT_EQ(w0, 0);
                       EXPECT_EQ(w1, 0xFFFF);
                       EXPECT_EQ(d0, 0u);
                       EXPECT_EQ(d1, 0xFFFFFFFFu);
                       for (double expected : doubles) {
                           double d = 42;
                           ar >> d;
                           // Compares the bits, because == would take -0.0 for 0.0.
                           EXPECT_EQ(std::memcmp(&d, &expected, sizeof d), 0) << expected;
                       }
                       CString s0("x"), s1, s2;
                       ar >> s0 >> s1 >> s2;
                       EXPECT_EQ(s0, "");
                       EXPECT_EQ(s1, "五子棋 誠");
                       EXPECT_EQ(s2.str(), std::string(300, 'a'));
                   }),
              CArchiveException::none);
    // NaN is kept out of the table above: here only its being a NaN counts, not its exact bits.
    double nan = std::numeric_limits<double>::quiet_NaN();
    Store([&](CArchive& ar) { ar << nan; });
    Load(m_folder.Get("a.wzr"), [](CArchive& ar) {
        double d = 0;
        ar >> d;
        EXPECT_TRUE(std::isnan(d));
    });
}

// Lengths up to 254 take one byte. From 255 on, an FF byte announces a WORD, and FF FF FF
// announces a DWORD. For example, 300 is 0x012C and is stored as FF 2C 01. 0xFFFE would fit a WORD
// but already takes the DWORD form, so the longest WORD length is 0xFFFD.
TEST_F(ArchiveFixture, StringLengthTakesTheFormItsSizeNeeds) {
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    const Case cases[] = {
        {0, "\x00"s},
        {254, "\xFE"s},
        {255, "\xFF\xFF\x00"s},
        {300, "\xFF\x2C\x01"s},
        {0xFFFD, "\xFF\xFD\xFF"s},
        {0xFFFE, "\xFF\xFF\xFF\xFE\xFF\x00\x00"s},
        {0x10000, "\xFF\xFF\xFF\x00\x00\x01\x00"s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string text(c.length, 'z');
        std::string disk = Store([&](CArchive& ar) { ar << CString(text); });
        EXPECT_EQ(disk, c.prefix + text);
        CString back;
        EXPECT_EQ(Load(disk, [&](CArchive& ar) { ar >> back; }), CArchiveException::none);
        EXPECT_EQ(back.str(), text);
    }
}

TEST_F(ArchiveFixture, ATruncatedArchiveThrowsAtTheFirstValueItCannotHold) {
    std::string full = Store([](CArchive& ar) {
        ar << 1.0 << CString("ab") << static_cast<WORD>(7) << CString(std::string(300, 'c'))
           << static_cast<DWORD>(9);
    });
    // The values end at offsets 8, 11, 13, 316 and 320. The strings take one and three bytes of
    // length before their 2 and 300 characters. The limits in the checks below are these offsets.
    ASSERT_EQ(full.size(), 8u + 3u + 2u + 303u + 4u);
    // The full size is left out, so at least the last DWORD is always cut and every round must end
    // in endOfFile.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        double version = 0;
        CString name("untouched");
        WORD count = 0;
        CString longText("untouched");
        DWORD last = 0;
        int cause = Load(full.substr(0, cut),
                         [&](CArchive& ar) { ar >> version >> name >> count >> longText >> last; });
        EXPECT_EQ(cause, CArchiveException::endOfFile);
        // Values read whole are kept; one read in part is left as it was.
        EXPECT_EQ(name, cut >= 11 ? "ab" : "untouched");
        EXPECT_EQ(count, cut >= 13 ? 7 : 0);
        // 9 is the length of "untouched".
        EXPECT_EQ(longText.GetLength(), cut >= 316 ? 300 : 9);
        EXPECT_EQ(last, 0u);
    }
}

TEST_F(ArchiveFixture, AStringLengthTheFileDoesNotBackIsNotTrusted) {
    struct Case {
        const char* name;
        std::string bytes;
        int cause;
    };
    // The first three lengths are well formed but claim 5, 0x1000 and 0x7FFFFFF0 characters where
    // three bytes follow, so the data runs out. The last two are refused for the length itself.
    // The literals are split before "abc" because a hex escape would otherwise swallow those
    // letters as further digits.
    const Case cases[] = {
        {"byte length",
         "\x05"
         "abc"s,
         CArchiveException::endOfFile},
        {"word length",
         "\xFF\x00\x10"
         "abc"s,
         CArchiveException::endOfFile},
        {"huge dword length",
         "\xFF\xFF\xFF\xF0\xFF\xFF\x7F"
         "abc"s,
         CArchiveException::endOfFile},
        {"beyond any string",
         "\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
         "abc"s,
         CArchiveException::genericException},
        {"not a length form", "\xFF\xFE\xFF\x01\x00"s, CArchiveException::genericException},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CString text("untouched");
        EXPECT_EQ(Load(c.bytes, [&](CArchive& ar) { ar >> text; }), c.cause);
        EXPECT_EQ(text, "untouched");
    }
}

TEST_F(ArchiveFixture, TheWrongDirectionThrows) {
    std::string disk = Store([](CArchive& ar) {
        WORD w = 0;
        // Store does not catch exceptions, so the throw has to be handled inside the callback.
        try {
            ar >> w;
            ADD_FAILURE() << "read from a storing archive";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.m_cause, CArchiveException::writeOnly);
        }
    });
    EXPECT_EQ(disk, "");
    // The cause names what the archive is open for, not what was tried: a load archive gives
    // readOnly, the storing one above gave writeOnly.
    EXPECT_EQ(Load("ab", [](CArchive& ar) { ar << static_cast<WORD>(1); }), CArchiveException::readOnly);
    EXPECT_EQ(m_folder.Get("a.wzr"), "ab");
}

}  // namespace
