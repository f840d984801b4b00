// Readable texts for the drawing database's status codes.
//
// ErrorStatusText turns an Acad::ErrorStatus, as a drawing-database call
// returns it, into a short English phrase ("Invalid Face Vertex Index" for
// 55). The texts are the host's own wording, irregular spellings included.
// Stateless; safe to call from any thread.
#ifndef TESSIMO_TOOLKIT_ERROR_STATUS_TEXT_H_
#define TESSIMO_TOOLKIT_ERROR_STATUS_TEXT_H_

#include "toolkit/sdk_mfc.h"

// One row of the fixed status table: a code of 0 to 432 and its text.
struct ErrorStatusTextRow {
    int nCode;
    const char* pszText;  // plain ASCII
};

// The 280 rows, sorted by code. Codes of 0 to 432 that have no row have no
// text. Read-only.
extern const ErrorStatusTextRow ErrorStatusTexts[280];

// Text of a status code. A code above 432 (a negative code counts as a large
// unsigned number) or a code without a row gives the empty string, never a
// number or a placeholder. No failure, no side effect.
CString ErrorStatusText(int nStatus);

#endif  // TESSIMO_TOOLKIT_ERROR_STATUS_TEXT_H_
