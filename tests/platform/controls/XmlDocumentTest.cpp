/*
 * Checks the XML document object through its COM interface and the wrapper classes for nodes,
 * lists and attribute maps. The fixture creates the object from its ProgID, the way a client
 * would, and writes the test bytes to scratch files, because load takes a path. Successful loads
 * are flattened to one string by Walk and compared. Failed loads return false, whereas reading
 * from an empty node throws _com_error.
 */
#include "platform/controls/XmlDocument.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/base/Gbk.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComError.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The document element's children, one "name:text" each, elements with their attributes in
// braces, joined by '|'.
std::string Walk(IXMLDOMDocument& document) {
    std::string out;
    CXmlNodeList children = document.documentElement().childNodes();
    // The list keeps a position that nextNode advances, and an empty node marks the end. The
    // emptiness test has to come first, since reading a name from an empty node throws.
    for (CXmlNode child = children.nextNode(); !child.IsEmpty(); child = children.nextNode()) {
        if (!out.empty()) {
            out += '|';
        }
        out += std::string(child.nodeName().GetString()) + ":" + child.text().GetString();
        // Comments and other nodes that are not elements are asked as well; their map has length
        // 0, so no braces are written for them.
        CXmlAttributeMap attributes = child.attributes();
        if (attributes.length() > 0) {
            out += '{';
            for (long i = 0; i < attributes.length(); ++i) {
                CXmlNode attribute = attributes.item(i);
                // The separator goes before each attribute but the first, so two of them read
                // "{type=;showlen=5}".
                out += std::string(i > 0 ? ";" : "") + attribute.nodeName().GetString() + "=" +
                       attribute.text().GetString();
            }
            out += '}';
        }
    }
    return out;
}

class XmlDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterXmlDocument();
        CLSID clsid;
        ASSERT_EQ(CLSIDFromProgID(u"Msxml2.DOMDocument", &clsid), S_OK);
        // Create returns one reference and QueryInterface adds a second. The first is released
        // below, leaving m_document as the single owner until TearDown.
        IUnknown* unknown = CClassRegistry::Instance().Create(clsid);
        ASSERT_NE(unknown, nullptr);
        void* document = nullptr;
        ASSERT_EQ(unknown->QueryInterface(IID_IXMLDOMDocument, &document), S_OK);
        unknown->Release();
        m_document = static_cast<IXMLDOMDocument*>(document);
    }
    void TearDown() override {
        // Null if an assertion stopped SetUp before the interface was obtained.
        if (m_document != nullptr) {
            m_document->Release();
        }
        CClassRegistry::Instance().Unregister(CLSID_DOMDocument);
    }

    // A Windows-form path of a file holding the bytes.
    std::string Write(const std::string& name, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before load opens the file. An existing file of that name is overwritten.
        std::ofstream(m_scratch.Native(name), std::ios::binary) << bytes;
        return m_scratch.Windows(name);
    }

    CScratchFolder m_scratch;
    IXMLDOMDocument* m_document = nullptr;
};

TEST_F(XmlDocumentTest, ReadsNodesTextsAndAttributesAsTheAdvertisementListNeeds) {
    const std::string gbkDeclared = "<?xml version=\"1.0\" encoding=\"GBK\"?>";
    // Texts are trimmed at both ends but keep their inner spaces: "  a &amp; <C>c&lt;</C>
    // &#x41;&#66;  " becomes "a & c< AB". White space between elements yields no node. Whatever
    // the file's encoding, the text comes back in GBK, so the UTF-8 cases convert their input and
    // still expect the plain literal.
    const struct {
        const char* what;
        std::string bytes;
        std::string walk;
    } cases[] = {
        {"comment before an element", "<A><!-- c --><ITEMINFO>x</ITEMINFO></A>", "#comment:c|ITEMINFO:x"},
        {"processing instruction", "<A><?note keep this?><B/></A>", "note:keep this|B:"},
        {"white space between elements", "<A>\n  <B> b </B>\n\t<C/>\r\n</A>", "B:b|C:"},
        {"text below, entities decoded", "<A><B>  a &amp; <C>c&lt;</C> &#x41;&#66;  </B></A>", "B:a & c< AB"},
        {"cdata", "<A><![CDATA[ x<y ]]></A>", "#cdata-section:x<y"},
        {"attributes in order",
         "<A><ITEMINFO type=\"\" showlen=\" 5 \" url=\"http://x/?a=1&amp;b=2\">f.gif</ITEMINFO></A>",
         "ITEMINFO:f.gif{type=;showlen=5;url=http://x/?a=1&b=2}"},
        {"GBK", gbkDeclared + "<A><B>广告</B></A>", "B:广告"},
        {"GB2312", "<?xml version='1.0' encoding='gb2312'?><A><B t='形象'>秀</B></A>", "B:秀{t=形象}"},
        {"UTF-8 declared",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><A><B>" + Gbk::ToUtf8("广告") + "</B></A>", "B:广告"},
        {"UTF-8 by default", "\xEF\xBB\xBF<A><B>" + Gbk::ToUtf8("广告") + "</B></A>", "B:广告"},
        {"entities of a document type stay unexpanded",
         "<!DOCTYPE A [<!ENTITY e SYSTEM \"file:///etc/passwd\"><!ENTITY i \"inner\">]><A><B>&e;&i;</B></A>",
         "B:&e;&i;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The same file and document object serve each case, so a load must fully replace the one
        // before.
        ASSERT_TRUE(m_document->load(Write("list.xml", c.bytes).c_str()));
        EXPECT_EQ(Walk(*m_document), c.walk);
    }
}

TEST_F(XmlDocumentTest, FilesThatAreNoDocumentDoNotLoad) {
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unclosed element", "<A><B></A>"},
        {"empty", ""},
        {"text only", "just text"},
        {"other encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A/>"},
        {"two roots", "<A/><B/>"},
    };
    // A good document is loaded first so that there is something a failed load has to discard.
    ASSERT_TRUE(m_document->load(Write("good.xml", "<A><B/></A>").c_str()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(m_document->load(Write("bad.xml", c.bytes).c_str()));
        EXPECT_TRUE(m_document->documentElement().IsEmpty()) << "nothing of the earlier document is left";
    }
    // A missing file and a null path are reported by the return value too, not by an exception.
    EXPECT_FALSE(m_document->load(m_scratch.Windows("missing.xml").c_str()));
    EXPECT_FALSE(m_document->load(nullptr));
}

TEST_F(XmlDocumentTest, ReadingAnEmptyNodeRaisesTheDocumentsError) {
    // Takes any callable and requires it to throw. The failure line is reached just when the read
    // returns normally.
    auto expectError = [](auto read) {
        try {
            read();
            ADD_FAILURE() << "no error";
        } catch (const _com_error& error) {
            EXPECT_EQ(error.Error(), E_POINTER);
            EXPECT_STREQ(error.Source().GetString(), "Msxml2.DOMDocument");
            EXPECT_FALSE(error.Description().IsEmpty());
            EXPECT_STRNE(error.ErrorMessage(), "");
        }
    };
    // Nothing has been loaded yet, so the document element is an empty node.
    expectError([&] { m_document->documentElement().nodeName(); });
    ASSERT_TRUE(m_document->load(Write("list.xml", "<A x='1'><B/></A>").c_str()));
    CXmlNode root = m_document->documentElement();
    CXmlNodeList children = root.childNodes();
    // Asking for the length does not move the list's position: the nextNode after it still returns
    // B, the one child, and the following one is empty.
    EXPECT_EQ(children.length(), 1);
    EXPECT_FALSE(children.nextNode().IsEmpty());
    expectError([&] { children.nextNode().text(); });
    // The root has the single attribute x at index 0, so index 1 gives an empty node.
    expectError([&] { root.attributes().item(1).nodeName(); });
    EXPECT_EQ(root.attributes().item(0).childNodes().length(), 0) << "an attribute has no children";
    EXPECT_EQ(children.item(0).attributes().length(), 0);

    // Nodes keep their document across a later load.
    ASSERT_TRUE(m_document->load(Write("other.xml", "<C/>").c_str()));
    // The document object now holds C, yet root still reads the tree it came from.
    EXPECT_STREQ(root.nodeName().GetString(), "A");
    EXPECT_STREQ(root.attributes().item(0).text().GetString(), "1");
}

}  // namespace
