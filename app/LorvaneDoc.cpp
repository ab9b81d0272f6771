/*
 * Supplies the runtime class information with which the framework creates the document
 * dynamically.
 */
#include "app/LorvaneDoc.h"

IMPLEMENT_DYNCREATE(CLorvaneDoc, CDocument)
