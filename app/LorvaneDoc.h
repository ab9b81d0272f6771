// The document of the table's template: it carries nothing, the table lives in the frame.
#pragma once

#include "platform/mfc/Document.h"

class CLorvaneDoc : public CDocument {
    DECLARE_DYNCREATE(CLorvaneDoc)
};
