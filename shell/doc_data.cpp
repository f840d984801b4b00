// The per-document data manager. This source is linked first into the module
// so that the manager is built before every other static object of the
// module (and destroyed after them).
#include "shell/doc_data.h"

AcApDataManager<CDocData> DocVars;
