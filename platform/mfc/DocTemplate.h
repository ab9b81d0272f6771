// CDocTemplate: makes a document and a frame window for it from their runtime classes; the
// frame's resource id names its title string, whose first field (up to '\n') is the title.
#pragma once

#include "platform/mfc/Document.h"
#include "platform/mfc/FrameWnd.h"

class CDocTemplate : public CObject {
public:
    ~CDocTemplate() override = default;

    virtual CDocument* CreateNewDocument();
    // The frame is created, not shown; other is unused (no frame is copied).
    virtual CFrameWnd* CreateNewFrame(CDocument* doc, CFrameWnd* other);
    virtual void InitialUpdateFrame(CFrameWnd* frame, CDocument* doc, BOOL makeVisible = TRUE);

protected:
    CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                 const CRuntimeClass* viewClass);
    // A new document becomes the template's.
    virtual void AddDocument(CDocument* doc) = 0;

    UINT m_nIDResource;
    const CRuntimeClass* m_pDocClass;
    const CRuntimeClass* m_pFrameClass;
    const CRuntimeClass* m_pViewClass;
};
