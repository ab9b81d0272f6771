/*
 * Gives CDocument its runtime class and an OnNewDocument that succeeds.
 */
#include "platform/mfc/Document.h"

IMPLEMENT_DYNCREATE(CDocument, CObject)

BOOL CDocument::OnNewDocument() {
    return TRUE;
}
