// The host's editor: the command stack on which modules register their
// commands, and (through acedads.h and acutads.h) the command line and
// system variables.
//
// Command names: a global name may be registered with or without a leading
// underscore ("_Tessimo"); lookups compare names case-insensitively and
// ignore one leading underscore on either side. Groups form a stack: the
// group registered last (or popped to the top) is searched first.
// Not thread-safe: the host has one command thread.
#ifndef ARX_ACED_H_
#define ARX_ACED_H_

#include <windows.h>

#include "acadstrc.h"
#include "acedads.h"
#include "acutads.h"
#include "adesk.h"
#include "dbidar.h"
#include "rxdefs.h"
#include "rxdict.h"
#include "rxobject.h"
#include "rxregsvc.h"

// Command flags.
#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004
#define ACRX_CMD_NOPERSPECTIVE 0x00000008
#define ACRX_CMD_NOMULTIPLE 0x00000010
#define ACRX_CMD_NOTILEMODE 0x00000020
#define ACRX_CMD_NOPAPERSPACE 0x00000040
#define ACRX_CMD_UNDEFINED 0x00000100
#define ACRX_CMD_INPROGRESS 0x00000200
#define ACRX_CMD_DEFUN 0x00000400
#define ACRX_CMD_SESSION 0x00200000

// The name under which the system registry holds the command stack.
#define ACRX_COMMAND_DOCK ACRX_T("ACAD_REGISTERED_COMMANDS")

// A command's context menu provider (no behaviour in the stand-in).
class AcEdUIContext : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdUIContext);
  ~AcEdUIContext();
  virtual void* getMenuContext(const AcRxClass* classtype, const AcDbObjectIdArray& selectedObjs);
  virtual void onCommand(Adesk::UInt32 cmdIndex);
};

// One registered command. Owned by the command stack.
class AcEdCommand : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdCommand);
  ~AcEdCommand();

  virtual void commandUndef(bool undefIt);
  virtual Adesk::Int32 commandFlags() const;
  virtual AcRxFunctionPtr functionAddr() const;
  virtual void functionAddr(AcRxFunctionPtr function);
  virtual AcEdUIContext* UIContext() const;
  virtual int functionCode() const;
  virtual void functionCode(int fcode);
  virtual HINSTANCE resourceHandle() const;
  virtual const ACHAR* globalName() const;
  virtual const ACHAR* localName() const;
  // Stand-in: the group the command was registered in.
  virtual const ACHAR* groupName() const;

 private:
  friend class AcEdCommandStack;
  AcEdCommand();
  struct Impl;
  Impl* impl_;
};

// Walks the registered commands in registration order. Caller deletes it.
// Adding or removing commands while iterating ends the walk (done()).
class AcEdCommandIterator : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdCommandIterator);
  ~AcEdCommandIterator();
  virtual bool done() const;
  virtual bool next();
  virtual const AcEdCommand* command() const;
  virtual const ACHAR* commandGroup() const;

 private:
  friend class AcEdCommandStack;
  AcEdCommandIterator();
  struct Impl;
  Impl* impl_;
};

class AcEdCommandStack : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcEdCommandStack);
  AcEdCommandStack();
  ~AcEdCommandStack();

 private:
  AcEdCommandStack(const AcEdCommandStack&);
  AcEdCommandStack& operator=(const AcEdCommandStack&);

 public:
  // Registers a command. A null local name takes the global name. Returns
  // eOk; eInvalidInput for a null or empty group or global name, a name
  // with a blank, or a null function; eDuplicateKey when the group already
  // has a command of that global or local name. cmdPtrRet (optional) gets
  // the new command.
  virtual Acad::ErrorStatus addCommand(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName,
                                       const ACHAR* cmdLocalName, Adesk::Int32 commandFlags,
                                       AcRxFunctionPtr functionAddr,
                                       AcEdUIContext* UIContext = NULL, int fcode = -1,
                                       HINSTANCE hResourceHandle = NULL,
                                       AcEdCommand** cmdPtrRet = NULL);

  // A new iterator over all commands (caller deletes it).
  virtual AcEdCommandIterator* iterator();

  // The command of that global name ("_Tessimo" and "tessimo" both find a
  // command registered as "_Tessimo"), or NULL.
  virtual AcEdCommand* lookupGlobalCmd(const ACHAR* cmdName);
  // The command of that local name, or NULL.
  virtual AcEdCommand* lookupLocalCmd(const ACHAR* cmdName);
  virtual AcEdCommand* lookupCmd(const ACHAR* cmdName, bool globalFlag);
  virtual AcEdCommand* lookupCmd(const ACHAR* cmdName, bool globalLookup, bool allGroups,
                                 bool skipUndefed = false);

  virtual Acad::ErrorStatus popGroupToTop(const ACHAR* cmdGroupName);
  // Removes the command of that global name from the group: eOk, or
  // eKeyNotFound. Group and name compare as lookups do.
  virtual Acad::ErrorStatus removeCmd(const ACHAR* cmdGroupName, const ACHAR* cmdGlobalName);
  // Removes every command of the group: eOk, or eKeyNotFound.
  virtual Acad::ErrorStatus removeGroup(const ACHAR* groupName);

 private:
  friend class AcEdCommandIterator;
  struct Impl;
  Impl* impl_;
};

#define acedRegCmds AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK))

#endif  // ARX_ACED_H_
