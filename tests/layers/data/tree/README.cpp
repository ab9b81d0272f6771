// Not part of the house.
#include "app/Start.h"
