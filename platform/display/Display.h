// The program's start chooses its screen: TARVIK_DISPLAY=headless or x11 forces one; otherwise the
// X display when DISPLAY names one that opens, the headless screen when none does. An X display
// that does not open leaves the headless screen, forced or not. Tests keep the headless screen.
#pragma once

enum class DisplayKind { Headless, X11 };

// Installs the chosen screen as the current one.
DisplayKind StartDisplay();
