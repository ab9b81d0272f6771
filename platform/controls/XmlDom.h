// The XML document object ("Msxml2.DOMDocument") as the avatar manager reads the advertisement
// list: load a file, take the document element, walk child nodes, read names, texts and
// attributes. Names and texts are GBK. Comments and processing instructions are child nodes;
// text of white space only is not. A node's text is the text of everything below it, entities
// decoded, without leading and trailing blanks. The file's declared encoding (GBK, GB2312 or
// UTF-8; UTF-8 when none is declared) is honoured, any other refused; document type declarations
// are skipped and no entity they define is expanded, external ones included.
//
// Nodes, node lists and attribute maps are values that keep the loaded document alive, also
// across a later load. Reading an empty node (past the last child, an item beyond the end, the
// element of a document that did not load) raises _com_error(E_POINTER) with a source and a
// description.
#pragma once

#include <memory>

#include "platform/base/String.h"
#include "platform/com/Unknown.h"

namespace pugi {
class xml_document;
struct xml_node_struct;
struct xml_attribute_struct;
}  // namespace pugi

// Our own identities: the system names the document by its ProgID only.
inline constexpr CLSID CLSID_DOMDocument{
    0xBC96A648, 0xA980, 0x4E59, {0x9E, 0xA9, 0x0D, 0x7E, 0xD9, 0xE0, 0x0E, 0xEC}};
inline constexpr IID IID_IXMLDOMDocument{
    0xE4BD71AA, 0xB660, 0x4527, {0x80, 0x15, 0xA6, 0x63, 0xED, 0xB9, 0x03, 0xB4}};

class CXmlNodeList;
class CXmlAttributeMap;

class CXmlNode {
public:
    CXmlNode() = default;

    bool IsEmpty() const { return m_node == nullptr; }
    // Elements and attributes by their names; "#text", "#cdata-section", "#comment"; a processing
    // instruction by its target.
    CString nodeName() const;
    CString text() const;
    // Empty for an attribute.
    CXmlNodeList childNodes() const;
    // Empty for anything but an element.
    CXmlAttributeMap attributes() const;

private:
    friend class CXmlNodeList;
    friend class CXmlAttributeMap;
    friend class CXmlDocument;
    CXmlNode(std::shared_ptr<const pugi::xml_document> document, pugi::xml_node_struct* node,
             pugi::xml_attribute_struct* attribute = nullptr)
        : m_document(std::move(document)), m_node(node), m_attribute(attribute) {}
    void Check() const;

    std::shared_ptr<const pugi::xml_document> m_document;
    pugi::xml_node_struct* m_node = nullptr;
    pugi::xml_attribute_struct* m_attribute = nullptr;
};

class CXmlNodeList {
public:
    long length() const;
    // An empty node beyond the end.
    CXmlNode item(long index) const;
    // The next child, from the first on; an empty node after the last.
    CXmlNode nextNode();

private:
    friend class CXmlNode;
    explicit CXmlNodeList(CXmlNode parent);

    CXmlNode m_parent;
    pugi::xml_node_struct* m_next = nullptr;
};

class CXmlAttributeMap {
public:
    long length() const;
    // An empty node beyond the end.
    CXmlNode item(long index) const;

private:
    friend class CXmlNode;
    explicit CXmlAttributeMap(CXmlNode element) : m_element(std::move(element)) {}

    CXmlNode m_element;
};

class IXMLDOMDocument : public IUnknown {
public:
    // A Windows-form path; false for a missing, unreadable or not well-formed file, or one in an
    // encoding not taken. A failed load leaves no document.
    virtual bool load(const char* path) = 0;
    // An empty node without a document.
    virtual CXmlNode documentElement() = 0;
};

// Makes the document known by its class id and its ProgID "Msxml2.DOMDocument".
void RegisterXmlDocument();
