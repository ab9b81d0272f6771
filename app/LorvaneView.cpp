/*
 * Supplies the runtime class information by which the template refers to the view.
 */
#include "app/LorvaneView.h"

IMPLEMENT_DYNCREATE(CLorvaneView, CView)
