/*
 * Only defines the destructor; all behaviour is inherited from CBaseDiagram.
 */
#include "model/BaseDiagramStudy.h"

CBaseDiagramStudy::~CBaseDiagramStudy() = default;
