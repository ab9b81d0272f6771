/*
 * Frees an action's preview block, if it has one, with the item.
 */
#include "show/ActionItem.h"

#include "platform/base/GlobalMemory.h"

ActionItem::~ActionItem() {
    if (m_hPreview != nullptr) {
        GlobalFree(m_hPreview);
    }
}
