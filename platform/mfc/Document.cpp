/*
 * Defines the runtime class through which templates create documents dynamically.
 */
#include "platform/mfc/Document.h"

IMPLEMENT_DYNCREATE(CDocument, CObject)
