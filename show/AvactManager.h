// The avatar manager. Until the avatar show is built this stand-in answers only the full avatar
// size, the least size of a player's animation rectangle: 0 x 0 while no avatar settings are read.
#pragma once

#include "platform/base/Geometry.h"

class CAvactManager {
public:
    virtual ~CAvactManager() = default;

    CSize GetAvactOrigionSize() const { return m_szAvactOrigion; }

private:
    CSize m_szAvactOrigion;
};
