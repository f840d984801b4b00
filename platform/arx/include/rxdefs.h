// AcRx: the enumerations of the run-time framework, among them the
// application messages that the host sends to a module's acrxEntryPoint
// and the results it expects. DO NOT CHANGE THE VALUES: the host and the
// modules pass them as numbers.
#ifndef ARX_RXDEFS_H_
#define ARX_RXDEFS_H_

#include "adesk.h"

struct AcRx {
  enum AppMsgCode {
    kNullMsg = 0,
    kInitAppMsg = 1,
    kUnloadAppMsg = 2,
    kLoadDwgMsg = 3,
    kUnloadDwgMsg = 4,
    kInvkSubrMsg = 5,
    kCfgMsg = 6,
    kEndMsg = 7,
    kQuitMsg = 8,
    kSaveMsg = 9,
    kDependencyMsg = 10,
    kNoDependencyMsg = 11,
    kOleUnloadAppMsg = 12,
    kPreQuitMsg = 13,
    kInitDialogMsg = 14,
    kEndDialogMsg = 15
  };

  enum AppRetCode { kRetOK = 0, kRetError = 3 };

  enum DictIterType { kDictSorted = 0, kDictCollated = 1 };
};

// A command's function: no arguments, no result.
typedef void (*AcRxFunctionPtr)();

#endif  // ARX_RXDEFS_H_
