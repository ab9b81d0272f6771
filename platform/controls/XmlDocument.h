// The XML document object on pugixml (see XmlDom.h for what it reads and how).
#pragma once

#include <memory>
#include <string>

#include "platform/controls/XmlDom.h"

class CXmlDocument : public CRefCounted<IXMLDOMDocument> {
public:
    HRESULT QueryInterface(REFIID iid, void** object) override;
    bool load(const char* path) override;
    CXmlNode documentElement() override;

    // The file's bytes as UTF-8, by the encoding its declaration names; false for one not taken.
    static bool ToUtf8(std::string& bytes);

private:
    std::shared_ptr<const pugi::xml_document> m_document;
};
