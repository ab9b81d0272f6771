/*
 * Passes its construction on to CDocTemplate and takes ownership of each document added, in the
 * order they come.
 */
#include "platform/mfc/SingleDocTemplate.h"

CSingleDocTemplate::CSingleDocTemplate(UINT resourceId, const CRuntimeClass* docClass,
                                       const CRuntimeClass* frameClass, const CRuntimeClass* viewClass)
    : CDocTemplate(resourceId, docClass, frameClass, viewClass) {}

void CSingleDocTemplate::AddDocument(CDocument* doc) {
    m_documents.emplace_back(doc);
}
