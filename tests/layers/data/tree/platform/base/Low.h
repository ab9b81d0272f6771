#pragma once

#include "platform/base/Other.h"
#include "platform/wm/Window.h"
