#include "net/wire/Frame.h"

#include <cstring>

#include "platform/base/Low.h"
#include "model/Rule.h"
