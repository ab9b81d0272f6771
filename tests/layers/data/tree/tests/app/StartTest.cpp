#include "app/Start.h"
#include "tools/tableserver/Table.h"
