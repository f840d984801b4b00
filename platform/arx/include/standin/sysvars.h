// Stand-in hooks for the host's system variables (not part of the SDK).
// Tests and arxhost use them to give a variable a value that acedSetVar
// would refuse, such as the read-only "_VERNUM" of another release.
#ifndef ARX_STANDIN_SYSVARS_H_
#define ARX_STANDIN_SYSVARS_H_

#include <string>

#include "adsdef.h"

namespace standin {

// The release the stand-in host reports by default ("C" = 2009, 17.2).
constexpr const wchar_t* kDefaultVernum = L"C.56.0 (UNICODE)";
constexpr const wchar_t* kDefaultAcadver = L"17.2s (LMS Tech)";

// Sets a variable as the host itself would: the read-only flag is ignored,
// type and range are checked as by acedSetVar. Same results as acedSetVar.
// Variables bound to the drawing (CLAYER, DWGNAME, ...) take no override.
int SetSystemVariable(const wchar_t* name, const resbuf* value);
// The same for a string variable.
int SetSystemVariable(const wchar_t* name, const std::wstring& text);

// Puts every variable back to its default value (and ends FailGetVar).
void ResetSystemVariables();

// Test hook: from now on acedGetVar gives result (RTERROR, RTCAN, ...) for
// every variable and leaves its result buffer alone; RTNORM ends it.
void FailGetVar(int result);

// Gives a string variable a value for the life of the object, then puts
// back the value it had (e.g. "_VERNUM" for one test).
class ScopedSystemVariable {
 public:
  ScopedSystemVariable(const wchar_t* name, const std::wstring& text);
  ~ScopedSystemVariable();
  ScopedSystemVariable(const ScopedSystemVariable&) = delete;
  ScopedSystemVariable& operator=(const ScopedSystemVariable&) = delete;

 private:
  std::wstring name_;
  resbuf* saved_;  // null when the variable could not be read
};

}  // namespace standin

#endif  // ARX_STANDIN_SYSVARS_H_
