#pragma once

#include "net/wire/Frame.h"
#include "platform/base/Low.h"
