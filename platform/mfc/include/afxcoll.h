// MFC stand-in: CStringArray, an ordered, growable array of CString.
// Indices out of range are caller faults in MFC (asserts); here GetAt gives
// an empty string and SetAt/RemoveAt ignore them, so nothing is corrupted.
#ifndef TESSIMO_STANDIN_AFXCOLL_H_
#define TESSIMO_STANDIN_AFXCOLL_H_

#include <vector>

#include <afx.h>

class CStringArray : public CObject {
 public:
  CStringArray() {}
  CStringArray(const CStringArray& other) : CObject(), items_(other.items_) {}
  CStringArray& operator=(const CStringArray& other) {
    items_ = other.items_;
    return *this;
  }
  ~CStringArray();

  INT_PTR GetSize() const { return static_cast<INT_PTR>(items_.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return items_.empty(); }
  // Grows with empty strings or shrinks to size (a negative size empties).
  void SetSize(INT_PTR size, INT_PTR growBy = -1);

  const CString& GetAt(INT_PTR index) const;
  void SetAt(INT_PTR index, LPCWSTR text);
  // Sets index, growing the array when it is past the end.
  void SetAtGrow(INT_PTR index, LPCWSTR text);
  CString& ElementAt(INT_PTR index);
  const CString& operator[](INT_PTR index) const { return GetAt(index); }
  CString& operator[](INT_PTR index) { return ElementAt(index); }
  const CString* GetData() const { return items_.empty() ? NULL : &items_[0]; }
  CString* GetData() { return items_.empty() ? NULL : &items_[0]; }

  INT_PTR Add(LPCWSTR text);
  INT_PTR Add(const CString& text);
  INT_PTR Append(const CStringArray& other);
  void Copy(const CStringArray& other) { items_ = other.items_; }
  void InsertAt(INT_PTR index, LPCWSTR text, INT_PTR count = 1);
  void RemoveAt(INT_PTR index, INT_PTR count = 1);
  void RemoveAll() { items_.clear(); }
  void FreeExtra() { std::vector<CString>(items_).swap(items_); }

 private:
  std::vector<CString> items_;
};

#endif  // TESSIMO_STANDIN_AFXCOLL_H_
