#include "net/wire/Frame.h"
#include "platform/com/Unknown.h"
