// The diagram a study board starts with, before the game's own diagram replaces it.
#pragma once

#include "model/BaseDiagram.h"

class CBaseDiagramStudy : public CBaseDiagram {
public:
    ~CBaseDiagramStudy() override;
};
