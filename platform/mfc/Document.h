// CDocument: the document a template makes for its frame; the system's carries no data.
#pragma once

#include "platform/base/String.h"
#include "platform/mfc/Object.h"

class CDocument : public CObject {
    DECLARE_DYNCREATE(CDocument)

public:
    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCSTR title) { m_strTitle = title; }

protected:
    CString m_strTitle;
};
