// The table's person list: the platform's person-list control with the application's head pictures.
#pragma once

#include "ui/ZuqPersonListImp.h"

inline constexpr UINT IDC_PERSONLIST_CONTROL = 32777;

class CTablePersonListImp : public CZuqPersonListImp {
public:
    BOOL CreateControl(CWnd* parent) override;
    // The application's head-picture store; null outside the table's application.
    HeadPictureStore* GetColorScheme() override;
};
