// CSingleDocTemplate: the template of a program with one document; it keeps the documents it
// makes until it goes.
#pragma once

#include <memory>
#include <vector>

#include "platform/mfc/DocTemplate.h"

class CSingleDocTemplate : public CDocTemplate {
public:
    CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                       const CRuntimeClass* viewClass);

protected:
    void AddDocument(CDocument* doc) override;

private:
    std::vector<std::unique_ptr<CDocument>> m_documents;
};
