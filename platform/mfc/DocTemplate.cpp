/*
 * Builds a document and its frame from runtime classes, each step giving NULL when its class is
 * missing or creation fails. The document is made first, since the frame's creation context
 * carries it to the view.
 */
#include "platform/mfc/DocTemplate.h"

#include "platform/mfc/CreateContext.h"

CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass) {}

CDocument* CDocTemplate::CreateNewDocument() {
    auto* doc = static_cast<CDocument*>(m_pDocClass != nullptr ? m_pDocClass->CreateObject() : nullptr);
    if (doc == nullptr) {
        return nullptr;
    }
    // Only a document that was really created is handed to the derived template.
    AddDocument(doc);
    return doc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* doc, CFrameWnd*) {
    auto* frame = static_cast<CFrameWnd*>(m_pFrameClass != nullptr ? m_pFrameClass->CreateObject() : nullptr);
    if (frame == nullptr) {
        return nullptr;
    }
    // The context lives on this stack frame, so its pointer must not be kept after LoadFrame
    // returns.
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = doc;
    // A frame that fails to come up has deleted itself.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible) {
    frame->InitialUpdateFrame(doc, makeVisible);
}
