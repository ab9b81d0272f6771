// How the avatar and magic-action components reach the table view without knowing its class:
// where a user's avatar board and animation go, where the action board opens, and how an action
// is sent. Rectangles are in the view's coordinates, points on the screen.
#pragma once

#include <cstdint>

#include "platform/base/WinTypes.h"

struct ActionRecord;

class CActionListion {
public:
    // The rectangle for an animation over the user's panel.
    virtual RECT GetActionRect(std::int32_t nUserId) = 0;
    // The panel of the user: the bottom one for the local side, the top one for anybody else.
    virtual RECT GetPanelRect(std::int32_t nUserId) = 0;
    // Opens the action board for the user at the screen point.
    virtual void ShowActionBoard(std::int32_t x, std::int32_t y, std::int32_t nUserId) = 0;
    // The record in host order; it stays so.
    virtual void SendMagicAction(ActionRecord* pRecord) = 0;

protected:
    ~CActionListion() = default;
};
