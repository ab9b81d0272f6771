#include "platform/com/Unknown.h"
#include "platform/wm/Window.h"
