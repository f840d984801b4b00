// AcRxDynamicLinker, the host's "DynamicLinker" service: loads and unloads
// modules and keeps their application flags.
//
// The appId that the lock and MDI calls take is the packet that the host
// passed with the initialise message (it names the module being loaded);
// any other pointer is refused (false).
#ifndef ARX_RXDLINKR_H_
#define ARX_RXDLINKR_H_

#include "adesk.h"
#include "rxdefs.h"
#include "rxdict.h"
#include "rxobject.h"

#define ACRX_DYNAMIC_LINKER ACRX_T("DynamicLinker")

class AcRxDynamicLinker : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);
  AcRxDynamicLinker();
  ~AcRxDynamicLinker();

 private:
  AcRxDynamicLinker(const AcRxDynamicLinker&);
  AcRxDynamicLinker& operator=(const AcRxDynamicLinker&);

 public:
  // Allows or forbids the unloading of the application (a module is locked
  // until it unlocks itself). True when appId names a loaded application.
  virtual bool unlockApplication(void* appId) const;
  virtual bool lockApplication(void* appId) const;
  // True when the application (file name or path, case-insensitive) is
  // loaded and locked.
  virtual bool isApplicationLocked(const ACHAR* appName) const;

  // Records that the application works with several open drawings.
  virtual bool registerAppMDIAware(void* appId) const;
  virtual bool registerAppNotMDIAware(void* appId) const;
  virtual bool isAppMDIAware(const ACHAR* appName) const;

  // Loads a module: a path, or a file name looked for in the current folder
  // and then beside the host program (".arx" may be left out). Runs DllMain
  // with process attach and sends the initialise message; a module that
  // answers it with an error is unloaded again. printit prints the reason
  // of a failure on the command line. False when nothing was loaded.
  virtual bool loadModule(const ACHAR* fileName, bool printit, bool asCmd = false);
  // Unloads a loaded module (path or file name): refused (false) when it is
  // locked, when one of its commands is running, or when it answers the
  // unload message with an error. Otherwise sends the unload message, runs
  // DllMain with process detach and unloads the file.
  virtual bool unloadModule(const ACHAR* fileName, bool asCmd = false);

  // The applications loaded, as their full paths, in load order
  // (stand-in convenience for the host's "?" listing).
  virtual int loadedApplicationCount() const;
  virtual const ACHAR* loadedApplication(int index) const;
};

#define acrxDynamicLinker AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER))

#endif  // ARX_RXDLINKR_H_
