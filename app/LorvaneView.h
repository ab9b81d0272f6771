// The view class of the table's template. It is never made: the frame embeds the table view.
#pragma once

#include "platform/mfc/View.h"

class CLorvaneView : public CView {
    DECLARE_DYNCREATE(CLorvaneView)
};
