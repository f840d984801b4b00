// The maker's settings class (QLXGUI library stand-in): integer and flag
// values under named keys, kept from one run to the next.
//
// On this platform the values live in one text file instead of the Windows
// registry; standin/registry.h says where it is and how it is written. Key
// and value names compare case-insensitively, as registry names do.
//
// Every call reads the file anew (so objects and processes see each other's
// writes); every write replaces the file atomically under a lock. A
// missing, damaged or unreadable file never fails a read: what cannot be
// read is absent. A file that could not be read is never written.
#ifndef QLXGUI_QLXREGISTRY_H_
#define QLXGUI_QLXREGISTRY_H_

#include <afxstr.h>

class QLXRegistry {
 public:
  QLXRegistry();
  ~QLXRegistry();

  // Selects the key that later reads and writes address, e.g.
  // "Software\Quenlix\Tessimo for AutoCAD". bCreate non-zero: writes create
  // the key when it does not exist yet. bCreate 0: the key must already
  // exist; if it does not, 0 is returned and no key is selected.
  // Returns 1 when the key is selected, 0 otherwise (also for an empty name).
  int SetKey(CString key, int bCreate);

  // The stored integer, or def when there is no key selected or the value is
  // absent. A stored flag reads as 0 or 1.
  int ReadInt(CString name, int def);
  // The stored flag as 0 or 1 (a stored integer counts as set when non-zero),
  // or def, also given as 0 or 1, when absent.
  int ReadBool(CString name, int def);

  // Store the value; 1 on success, 0 when no key is selected, the name is
  // empty or the file cannot be read or written (the old file is then
  // unchanged; standin::RegistryLastError and stderr tell why).
  int WriteInt(CString name, int value);
  // Stores value != 0 as 1, else 0.
  int WriteBool(CString name, int value);

 private:
  CString m_strKey;
  int m_bKeySelected;
  int m_bCreate;
};

#endif  // QLXGUI_QLXREGISTRY_H_
