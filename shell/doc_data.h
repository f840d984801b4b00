// Per-document data of the module. The module keeps no per-document state:
// CDocData is empty, and its data manager never holds an entry. The manager
// is the module's first static object; it joins the document manager's
// reactors when it is built and leaves them when it is destroyed.
#ifndef TESSIMO_SHELL_DOC_DATA_H_
#define TESSIMO_SHELL_DOC_DATA_H_

#include "shell/shell_sdk.h"

class CDocData {
public:
    CDocData() {}
    ~CDocData() {}
};

extern AcApDataManager<CDocData> DocVars;

#endif  // TESSIMO_SHELL_DOC_DATA_H_
