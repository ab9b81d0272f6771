// What a frame is created with: the view class to make and the document it shows.
#pragma once

#include "platform/mfc/Object.h"

class CDocument;

struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
};
