// CDocument: the document a template makes for its frame; the system's carries no data.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/Object.h"

class CDocTemplate;

class CDocument : public CObject {
    DECLARE_DYNCREATE(CDocument)

public:
    virtual BOOL OnNewDocument();
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR title) { m_strTitle = title; }
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

protected:
    CString m_strTitle;

private:
    friend class CDocTemplate;
    CDocTemplate* m_pDocTemplate = nullptr;
};
