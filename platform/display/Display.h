// The program's screen: a real X display when DISPLAY names one that opens, the headless screen
// otherwise. Only the program's start chooses; tests keep the headless screen.
#pragma once

enum class DisplayKind { Headless, X11 };

DisplayKind StartDisplay();
