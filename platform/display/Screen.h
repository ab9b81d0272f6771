// The screen the top-level windows show on. Two peer drivers stand behind it: the headless screen
// (in memory: tests, and runs without a display) and the X display. Both show the windows the
// window manager holds, and both hand what the user does to CInputManager as raw input (mouse at
// screen points, keys, text), so the windows cannot tell them apart. What differs is whether a
// user sits at it: on the X display a message box or a chooser waits for the user's answer; on
// the headless screen it runs what waits already and takes its default.
#pragma once

#include <vector>

#include "platform/base/Geometry.h"
#include "platform/wm/WindowDefs.h"

class IScreen {
public:
    CSize Size() const;
    // The top-level windows shown on it, bottom to top: shown and not minimised.
    std::vector<HWND> Windows() const;

    // Brings what the windows drew to the screen. True when the screen has answered with input
    // since, for the loop to take.
    virtual bool Flush() = 0;
    // Whether modal boxes and choosers wait for a user's answer on this screen.
    virtual bool WaitsForUser() const = 0;

protected:
    ~IScreen() = default;
};

// The screen installed: the headless screen until StartDisplay installs another.
IScreen& CurrentScreen();
// Returns the screen it replaces; NULL puts the headless screen back.
IScreen* SetCurrentScreen(IScreen* screen);
