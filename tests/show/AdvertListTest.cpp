// The advertisement list as the avatar manager reads it from the lobby's XML file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "show/AdItem.h"
#include "tests/show/AvatarShowTest.h"

namespace {

// index, file after the advertisement folder, url, showlen, intervel, type.
struct Ad {
    int nIndex;
    std::string file;
    // The values from here on are also what the list must give an item whose attributes are absent
    // or empty, so a case names only what differs.
    std::string url = "";
    int nShowLen = 5;
    int nIntervel = 20;
    int nType = 1;

    bool operator==(const Ad&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints the fields when a comparison
// fails, in place of raw bytes.
void PrintTo(const Ad& ad, std::ostream* out) {
    *out << "{" << ad.nIndex << " " << ad.file << " " << ad.url << " " << ad.nShowLen << " " << ad.nIntervel
         << " " << ad.nType << "}";
}

TEST_F(AvatarShow, TheAdvertisementListCountsEveryChildAndKeepsTheFirstOfAnIndex) {
    const std::string utf8 = "<?xml version=\"1.0\"?>";
    struct Case {
        const char* name;
        std::string file;  // null bytes: no file at all
        std::vector<Ad> expected;
    };
    // An item's index is its place among the children of its own AVATARADV, counted from 1. In the
    // shared index case the second block starts again at 1: third.png gets 1 and is dropped
    // because first.png has it, the two comments take 2 and 3, and fourth.png is kept with 4.
    const Case cases[] = {
        {"a comment counts",
         utf8 + "<R><AVATARADV><!-- x --><ITEMINFO>a.png</ITEMINFO></AVATARADV></R>",
         {{2, "a.png"}}},
        {"white space counts for nothing",
         utf8 + "<R>\r\n  <AVATARADV>\r\n    <ITEMINFO>  a.png  </ITEMINFO>\r\n  </AVATARADV>\r\n</R>",
         {{1, "a.png"}}},
        {"a processing instruction and other elements count",
         utf8 + "<R><AVATARADV><?go on?><OTHER>z</OTHER><ITEMINFO>c.png</ITEMINFO></AVATARADV></R>",
         {{3, "c.png"}}},
        {"every attribute",
         utf8 + "<R><AVATARADV><ITEMINFO url=\"https://a.example/x?y=1\" showlen=\"9\" intervel=\"45\" "
                "type=\"3\" other=\"7\">b.gif</ITEMINFO></AVATARADV></R>",
         {{1, "b.gif", "https://a.example/x?y=1", 9, 45, 3}}},
        {"empty numbers keep their defaults",
         utf8 + "<R><AVATARADV><ITEMINFO type=\"\" showlen=\"\" intervel=\"\" url=\"\">b.gif</ITEMINFO>"
                "</AVATARADV></R>",
         {{1, "b.gif"}}},
        {"a shared index keeps the first",
         utf8 + "<R><AVATARADV><ITEMINFO>first.png</ITEMINFO><ITEMINFO>second.png</ITEMINFO></AVATARADV>"
                "<AVATARADV><ITEMINFO>third.png</ITEMINFO><!-- --><!-- --><ITEMINFO>fourth.png</ITEMINFO>"
                "</AVATARADV></R>",
         {{1, "first.png"}, {2, "second.png"}, {4, "fourth.png"}}},
        {"other children of the document and deeper items are not read",
         utf8 + "<R><LIST><ITEMINFO>x.png</ITEMINFO></LIST><AVATARADV><G><ITEMINFO>y.png</ITEMINFO></G>"
                "</AVATARADV></R>",
         {}},
        {"a GBK file",
         "<?xml version=\"1.0\" encoding=\"GBK\"?><R><AVATARADV><ITEMINFO url=\"https://a.example/"
         "\xC9\xCC\xB5\xEA\">\xB9\xE3\xB8\xE6.png</ITEMINFO></AVATARADV></R>",
         {{1, "\xB9\xE3\xB8\xE6.png", "https://a.example/\xC9\xCC\xB5\xEA"}}},
        {"not well formed", utf8 + "<R><AVATARADV><ITEMINFO>a.png</AVATARADV></R>", {}},
        {"no file", std::string("\0", 1), {}},
    };
    // Lies in the same folder as the list, where the relative name in the entity would lead, and
    // its text contains the word searched for at the end.
    Put("config/secret.txt", "the secret");
    const std::string external =
        "<?xml version=\"1.0\"?><!DOCTYPE R [<!ENTITY ext SYSTEM \"secret.txt\">]>"
        "<R><AVATARADV><ITEMINFO>&ext;.png</ITEMINFO></AVATARADV></R>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the case with no file would read the list left by the case before it.
        // Removing a file that is not there is no error.
        std::filesystem::remove(Native("config/advrss.xml"));
        // The length is passed explicitly because a string built from the literal alone would end
        // at the zero and be empty.
        if (c.file != std::string("\0", 1)) {
            Put("config/advrss.xml", c.file);
        }
        std::vector<Ad> got;
        for (const AdItem& item : Load().GetAdItems()) {
            const std::string file = item.strFile.GetString();
            const std::string folder = InstallFolder() + "\\ZuqADV\\";
            // Every path must start with the install folder's advertisement folder; only then is
            // the prefix cut off, so that the cases can list bare names. A failure here ends the
            // whole test, not just the case.
            ASSERT_EQ(file.compare(0, folder.size(), folder), 0) << file;
            got.push_back({item.nIndex, file.substr(folder.size()), item.strUrl.GetString(), item.nShowLen,
                           item.nIntervel, item.nType});
        }
        // Compares order as well as content, so the items must come in the order the case lists
        // them.
        EXPECT_EQ(got, c.expected);
    }

    Put("config/advrss.xml", external);
    // Whether the item is dropped or kept without the entity's text is left open; only the secret
    // file's content must not turn up in a path.
    for (const AdItem& item : Load().GetAdItems()) {
        EXPECT_EQ(std::string(item.strFile.GetString()).find("secret"), std::string::npos)
            << "an external entity is never read";
    }
}

}  // namespace
