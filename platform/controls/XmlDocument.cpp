/*
 * Reads XML files through an interface shaped like the MSXML document, with pugixml doing the
 * parsing. load brings the file's bytes to UTF-8, parses them into a new tree and keeps it only if
 * it is a whole document. Nodes, child lists and attribute maps are small handles that pass the
 * document and raw pugixml pointers on to one another. Names and texts are turned into GBK on the
 * way out. A missing item comes back as a null node, and reading from one throws.
 */
#include "platform/controls/XmlDocument.h"

#include <strings.h>

#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "platform/base/Gbk.h"
#include "platform/base/PathMap.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/ComError.h"

namespace {

const char* const kProgId = "Msxml2.DOMDocument";
const char* const kBlanks = " \t\r\n";
// Comments and processing instructions are dropped by default; with these flags they count as
// children and take up an index. Text of blanks alone is still left out, so indentation adds no
// nodes.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;

std::string Trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(kBlanks);
    if (start == std::string::npos) {
        return "";
    }
    // Only the ends are cut: for "  a b " start is 2 and the last character 4, so three
    // characters, "a b", remain.
    return text.substr(start, text.find_last_not_of(kBlanks) - start + 1);
}

// Goes depth first, so text comes in document order: <a>x<b>y</b>z</a> gives "xyz". Comments and
// processing instructions add nothing.
void AppendText(const pugi::xml_node& node, std::string& out) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            out += child.value();
        } else if (child.type() == pugi::node_element) {
            AppendText(child, out);
        }
    }
}

// The encoding attribute of the declaration at the start, "" without one.
std::string DeclaredEncoding(const std::string& bytes) {
    if (bytes.compare(0, 5, "<?xml") != 0) {
        return "";
    }
    const std::size_t end = bytes.find("?>");
    const std::string declaration = bytes.substr(0, end);
    const std::size_t key = declaration.find("encoding");
    if (key == std::string::npos) {
        return "";
    }
    const std::size_t open = declaration.find_first_of("\"'", key);
    if (open == std::string::npos) {
        // "?" matches no encoding ToUtf8 knows, so a broken declaration is refused, where "" would
        // be taken as UTF-8.
        return "?";
    }
    // The closing quote must be of the same kind as the opening one.
    const std::size_t close = declaration.find(declaration[open], open + 1);
    return close == std::string::npos ? "?" : declaration.substr(open + 1, close - open - 1);
}

// pugixml also takes fragments: a document has one element and no text beside it.
bool HasOneElement(const pugi::xml_document& document) {
    int elements = 0;
    for (pugi::xml_node child : document.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            return false;
        }
        // Comments and processing instructions add 0, so they may stand beside the element.
        elements += child.type() == pugi::node_element ? 1 : 0;
    }
    return elements == 1;
}

}  // namespace

// Changes the bytes in place; on false the caller should drop them, as the mark may already be
// gone. The mark goes first because DeclaredEncoding looks for the declaration at byte 0.
bool CXmlDocument::ToUtf8(std::string& bytes) {
    const std::string bom = "\xEF\xBB\xBF";
    const bool marked = bytes.compare(0, bom.size(), bom) == 0;
    if (marked) {
        bytes.erase(0, bom.size());
    }
    const std::string encoding = DeclaredEncoding(bytes);
    if (marked) {
        // The mark already says UTF-8, so a declaration naming another encoding contradicts it and
        // is refused.
        return encoding.empty() || strcasecmp(encoding.c_str(), "UTF-8") == 0;
    }
    if (encoding.empty() || strcasecmp(encoding.c_str(), "UTF-8") == 0) {
        return true;
    }
    // GB2312 is a subset of GBK, so one conversion serves both. The declaration's text still names
    // the old encoding afterwards.
    if (strcasecmp(encoding.c_str(), "GBK") == 0 || strcasecmp(encoding.c_str(), "GB2312") == 0) {
        bytes = Gbk::ToUtf8(bytes);
        return true;
    }
    return false;
}

HRESULT CXmlDocument::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid != IID_IUnknown && iid != IID_IXMLDOMDocument) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The caller gets a reference of its own and has to release it.
    AddRef();
    *object = static_cast<IXMLDOMDocument*>(this);
    return S_OK;
}

// The old document is let go first, so after any failure documentElement gives a null node.
bool CXmlDocument::load(const char* path) {
    m_document.reset();
    if (path == nullptr) {
        return false;
    }
    std::ifstream file(PathMap::ToNative(path), std::ios::binary);
    if (!file) {
        return false;
    }
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad() || !ToUtf8(bytes)) {
        return false;
    }
    auto document = std::make_shared<pugi::xml_document>();
    // The encoding is named because the bytes are UTF-8 by now, whatever the declaration says.
    // load_buffer parses a copy, so bytes may go when this method ends.
    if (!document->load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_utf8) ||
        !HasOneElement(*document)) {
        return false;
    }
    // Each load sets a new tree in place and never parses into the old one.
    m_document = std::move(document);
    return true;
}

CXmlNode CXmlDocument::documentElement() {
    if (m_document == nullptr) {
        return CXmlNode();
    }
    return CXmlNode(m_document, m_document->document_element().internal_object());
}

// A null node is what item gives out of range and nextNode after the last child, so callers must
// test for it before reading name, text, children or attributes.
void CXmlNode::Check() const {
    if (m_node == nullptr) {
        throw _com_error(E_POINTER, kProgId, "没有这个节点");
    }
}

CString CXmlNode::nodeName() const {
    Check();
    // An attribute's handle also holds its element in m_node, so m_attribute has to be tested
    // first, or the element's name would come back.
    if (m_attribute != nullptr) {
        return CString(Gbk::FromUtf8(pugi::xml_attribute(m_attribute).name()).c_str());
    }
    pugi::xml_node node(m_node);
    switch (node.type()) {
        case pugi::node_pcdata:
            return "#text";
        case pugi::node_cdata:
            return "#cdata-section";
        case pugi::node_comment:
            return "#comment";
        default:
            return CString(Gbk::FromUtf8(node.name()).c_str());
    }
}

CString CXmlNode::text() const {
    Check();
    std::string text;
    if (m_attribute != nullptr) {
        text = pugi::xml_attribute(m_attribute).value();
    } else {
        pugi::xml_node node(m_node);
        if (node.type() == pugi::node_element) {
            AppendText(node, text);
        } else {
            text = node.value();
        }
    }
    // Trimmed after joining, so blanks between the parts stay: <a> x <b>y</b></a> gives "x y".
    return CString(Gbk::FromUtf8(Trimmed(text)).c_str());
}

CXmlNodeList CXmlNode::childNodes() const {
    Check();
    // An attribute gets a list with a null parent, which is simply empty; passing the node itself
    // would list its element's children.
    return CXmlNodeList(m_attribute != nullptr ? CXmlNode(m_document, nullptr) : *this);
}

CXmlAttributeMap CXmlNode::attributes() const {
    Check();
    // Anything but an element gives an empty map instead of an error.
    const bool element = m_attribute == nullptr && pugi::xml_node(m_node).type() == pugi::node_element;
    return CXmlAttributeMap(element ? *this : CXmlNode(m_document, nullptr));
}

CXmlNodeList::CXmlNodeList(CXmlNode parent) : m_parent(std::move(parent)) {
    if (m_parent.m_node != nullptr) {
        m_next = pugi::xml_node(m_parent.m_node).first_child().internal_object();
    }
}

long CXmlNodeList::length() const {
    long count = 0;
    if (m_parent.m_node != nullptr) {
        for (pugi::xml_node child : pugi::xml_node(m_parent.m_node).children()) {
            (void)child;
            ++count;
        }
    }
    return count;
}

// Walks from the first child on each call, so a long list is cheaper to read with nextNode, whose
// position this leaves alone.
CXmlNode CXmlNodeList::item(long index) const {
    if (m_parent.m_node == nullptr || index < 0) {
        return CXmlNode();
    }
    for (pugi::xml_node child : pugi::xml_node(m_parent.m_node).children()) {
        // Compares before counting down: index 2 is seen as 2, 1, 0 and meets the third child.
        if (index-- == 0) {
            return CXmlNode(m_parent.m_document, child.internal_object());
        }
    }
    return CXmlNode();
}

CXmlNode CXmlNodeList::nextNode() {
    if (m_next == nullptr) {
        return CXmlNode();
    }
    CXmlNode node(m_parent.m_document, m_next);
    // Moves on only after the node to return is made. Behind the last child m_next is null, and
    // further calls keep giving null nodes.
    m_next = pugi::xml_node(m_next).next_sibling().internal_object();
    return node;
}

long CXmlAttributeMap::length() const {
    long count = 0;
    if (m_element.m_node != nullptr) {
        for (pugi::xml_attribute attribute : pugi::xml_node(m_element.m_node).attributes()) {
            (void)attribute;
            ++count;
        }
    }
    return count;
}

CXmlNode CXmlAttributeMap::item(long index) const {
    if (m_element.m_node == nullptr || index < 0) {
        return CXmlNode();
    }
    for (pugi::xml_attribute attribute : pugi::xml_node(m_element.m_node).attributes()) {
        if (index-- == 0) {
            // Passes the element along with the attribute, since Check tests m_node and would
            // throw without it.
            return CXmlNode(m_element.m_document, m_element.m_node, attribute.internal_object());
        }
    }
    return CXmlNode();
}

// Has to run before a document is asked for by class id or ProgID; the factory makes a new object
// on each call.
void RegisterXmlDocument() {
    CClassRegistry::Instance().Register(CLSID_DOMDocument, kProgId,
                                        []() -> IUnknown* { return new CXmlDocument; });
}
