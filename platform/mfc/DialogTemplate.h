// A dialog template: the window and its controls in dialog units, with the font they are measured
// by. Templates are text, one statement a line ("#" starts a comment):
//
//   DIALOG  x y cx cy                 the client area in dialog units
//   STYLE   WS_POPUP | DS_CENTER ...  style names, '|' optional
//   EXSTYLE WS_EX_TOOLWINDOW
//   CAPTION "text"
//   FONT    points "face"
//   CONTROL class id x y cx cy "text" [styles] [EXSTYLE exstyles]
//
// A control is WS_CHILD | WS_VISIBLE and what its line adds; "NOT name" takes a style away. An id
// is a number, IDOK, IDCANCEL or IDC_STATIC (-1). Texts are quoted, "" standing for a quote. The
// program's templates are DIALOG resources, UTF-8 in res/ and GBK once built, as parsed here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/String.h"

struct DialogItemTemplate {
    CString className;
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    CRect rect;  // dialog units
    CString text;
};

class CDialogTemplate {
public:
    DWORD m_style = 0;
    DWORD m_exStyle = 0;
    CRect m_rect;  // position and client size, dialog units
    CString m_caption;
    CString m_fontFace;
    int m_nFontPoints = 0;
    std::vector<DialogItemTemplate> m_items;

    // False, with the line and what is wrong in error, when the text is not a template.
    static bool Parse(std::string_view gbk, CDialogTemplate& out, std::string* error = nullptr);
    // The program's template of that id, parsed once; NULL when there is none or it does not parse.
    static const CDialogTemplate* FromResource(UINT id);
};
