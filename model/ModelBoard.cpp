/*
 * Gives the abstract board interface the out-of-line definition of its virtual destructor.
 */
#include "model/ModelBoard.h"

CModelBoard::~CModelBoard() = default;
