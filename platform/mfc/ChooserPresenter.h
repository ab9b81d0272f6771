// Who answers the file dialogs and the folder chooser: the current screen, where the chooser runs
// as a dialog and waits for the user, or a test's answer queue. A screen without a user shows the
// chooser and runs what waits already (queued input included), then cancels it.
#pragma once

#include "platform/base/WinTypes.h"

class CChooserDialog;

class IChooserPresenter {
public:
    // Runs the chooser: IDOK, the chooser then holding the chosen path, or IDCANCEL.
    virtual INT_PTR Present(CChooserDialog& chooser) = 0;

protected:
    ~IChooserPresenter() = default;
};

// Returns the presenter it replaces; NULL gives the choosers back to the screen.
IChooserPresenter* SetChooserPresenter(IChooserPresenter* presenter);
IChooserPresenter& ChooserPresenter();
