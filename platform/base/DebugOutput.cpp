/*
 * Writes GBK text as UTF-8 to standard error; the environment variable is looked up once, on the
 * first call.
 */
#include "platform/base/DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/Gbk.h"

void OutputDebugString(const char* text) {
    static const bool enabled = std::getenv("TARVIK_DEBUG_LOG") != nullptr;
    if (enabled && text != nullptr) {
        std::fputs(Gbk::ToUtf8(text).c_str(), stderr);
    }
}
