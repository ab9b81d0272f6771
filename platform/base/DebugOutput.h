// Debugger traces: written to the log (standard error when TARVIK_DEBUG_LOG is set), never shown.
#pragma once

void OutputDebugString(const char* text);
