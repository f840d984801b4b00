// MFC stand-in: the core header (CObject, CRuntimeClass, CString, the
// collection classes and the diagnostic macros). Like the real afx.h it
// brings in <windows.h>.
#ifndef TESSIMO_STANDIN_AFX_H_
#define TESSIMO_STANDIN_AFX_H_

#include <cassert>

#include <windows.h>

#ifndef AFX_EXT_CLASS
#define AFX_EXT_CLASS
#endif
#ifndef AFXAPI
#define AFXAPI
#endif
#ifndef AFX_CDECL
#define AFX_CDECL
#endif
#ifndef afx_msg
#define afx_msg
#endif

#ifndef ASSERT
#define ASSERT(f) assert(f)
#endif
#ifndef VERIFY
#define VERIFY(f) ((void)(f))
#endif
#ifndef ASSERT_VALID
#define ASSERT_VALID(p) ((void)0)
#endif
#ifndef TRACE
// Traces nothing; a function, as C++03 has no variadic macros.
inline void AfxTrace(LPCWSTR, ...) {}
#define TRACE ::AfxTrace
#endif
#ifndef UNUSED_ALWAYS
#define UNUSED_ALWAYS(x) ((void)(x))
#endif

class CObject;

// Run-time class information, as DECLARE_DYNAMIC / IMPLEMENT_DYNAMIC give it.
struct CRuntimeClass {
  const char* m_lpszClassName;
  int m_nObjectSize;
  CRuntimeClass* m_pBaseClass;
  BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)     \
 public:                                \
  static CRuntimeClass* GetThisClass(); \
  CRuntimeClass* GetRuntimeClass() const;

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)               \
  CRuntimeClass* class_name::GetThisClass() {                        \
    static CRuntimeClass rc = {#class_name, (int)sizeof(class_name), \
                               base_class_name::GetThisClass()};     \
    return &rc;                                                      \
  }                                                                  \
  CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }

class CObject {
 public:
  virtual ~CObject();
  static CRuntimeClass* GetThisClass();
  virtual CRuntimeClass* GetRuntimeClass() const;
  BOOL IsKindOf(const CRuntimeClass* rc) const;

 protected:
  CObject() {}
  CObject(const CObject&) {}
  CObject& operator=(const CObject&) { return *this; }
};

#include <afxstr.h>
#include <afxcoll.h>

#endif  // TESSIMO_STANDIN_AFX_H_
