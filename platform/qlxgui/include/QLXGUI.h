// The maker's GUI library (stand-in): everything in one include.
#ifndef QLXGUI_QLXGUI_H_
#define QLXGUI_QLXGUI_H_

#include "QLXGUIUtils.h"
#include "QLXRegistry.h"

#endif  // QLXGUI_QLXGUI_H_
