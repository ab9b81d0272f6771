// One magic action of the catalogue, as "config\actionconfig.ini" describes it. The texts are GBK
// as read from the file; the name and the price tip also in UTF-16, for drawing. The item owns its
// preview bytes, so it is neither copied nor moved: the catalogue holds each item at one address.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/Geometry.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

struct ActionItem {
    ActionItem() = default;
    ~ActionItem();
    ActionItem(const ActionItem&) = delete;
    ActionItem& operator=(const ActionItem&) = delete;

    // The action's number, carried in the action record.
    std::int32_t m_nID = 0;
    // The number t of the section "TYPE<t>" the action came from.
    std::int32_t m_nType = 0;
    CString m_strName;
    std::u16string m_wstrName;
    // Empty unless the action takes words.
    CString m_strDefaultTip;
    // The media folder followed by the preview's file name.
    CString m_strPreview;
    // The media folder followed by the show file's name; empty when the action has none.
    CString m_strSwf;
    // Where the action board last drew the action's cell, in the board's client coordinates.
    CRect m_rcCell;
    // The preview file read into memory (a movable global block), or null.
    HGLOBAL m_hPreview = nullptr;
    // In bytes; 0: the action takes no words.
    std::int32_t m_nTipMaxLen = 0;
    // Handed to the show tool.
    std::int32_t m_nWindowless = 1;
    // 1 marks an action given to another person.
    std::int32_t m_nShowType = 0;
    CSize m_szShowSize;
    // 1 plays in the middle of the table view, 0 at an avatar board.
    std::int32_t m_nShowPos = 0;
    CString m_strPriceTip;
    std::u16string m_wstrPriceTip;
};
