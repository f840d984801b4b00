// The host's system variables: a table of typed values with read-only
// flags and ranges; a few are bound to the drawing and computed on demand.
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "acad_internal.h"
#include "acedads.h"
#include "standin/sysvars.h"
#include "sysvars_internal.h"

namespace {

using acad_internal::SysVarValue;

// One entry of the table. type is the resbuf code that reads report and that writes are converted
// to. min and max count only when ranged is set. initial is used by resets and when a getter
// fails. value holds what was set for variables without a setter.
struct Variable {
  short type = RTSHORT;
  bool readOnly = false;
  bool ranged = false;
  double min = 0.0;
  double max = 0.0;
  SysVarValue initial;
  SysVarValue value;
  acad_internal::SysVarGetter get;  // set for variables bound to the drawing
  acad_internal::SysVarSetter set;
};

using Table = std::map<std::wstring, Variable>;

// The current value starts equal to the initial one.
Variable Make(short type, bool readOnly, SysVarValue initial, bool ranged = false, double min = 0.0,
              double max = 0.0) {
  Variable v;
  v.type = type;
  v.readOnly = readOnly;
  v.ranged = ranged;
  v.min = min;
  v.max = max;
  v.initial = initial;
  v.value = initial;
  return v;
}

SysVarValue Text(const wchar_t* text) {
  SysVarValue v;
  v.text = text;
  return v;
}

SysVarValue Integer(int n) {
  SysVarValue v;
  v.integer = n;
  return v;
}

SysVarValue Real(double r) {
  SysVarValue v;
  v.real = r;
  return v;
}

// All three coordinates take c. EXTMIN starts at 1e20 and EXTMAX at -1e20, so min lies above max,
// and a read returns these when the getter fails.
SysVarValue Point(double c) {
  SysVarValue v;
  for (double& p : v.point) p = c;
  return v;
}

Table BuildTable() {
  Table t;
  // Identification of the running release (AutoCAD 2009, release 17.2).
  t[L"ACADVER"] = Make(RTSTR, true, Text(standin::kDefaultAcadver));
  t[L"VERNUM"] = Make(RTSTR, true, Text(standin::kDefaultVernum));
  t[L"PRODUCT"] = Make(RTSTR, true, Text(L"AutoCAD"));
  // Ordinary settings with the target's defaults and ranges.
  t[L"CMDECHO"] = Make(RTSHORT, false, Integer(1), true, 0, 1);
  t[L"FILEDIA"] = Make(RTSHORT, false, Integer(1), true, 0, 1);
  t[L"EXPERT"] = Make(RTSHORT, false, Integer(0), true, 0, 5);
  t[L"OSMODE"] = Make(RTSHORT, false, Integer(4133), true, 0, 16383);
  t[L"PICKBOX"] = Make(RTSHORT, false, Integer(3), true, 0, 50);
  t[L"LUPREC"] = Make(RTSHORT, false, Integer(4), true, 0, 8);
  t[L"SURFTAB1"] = Make(RTSHORT, false, Integer(6), true, 2, 32766);
  t[L"SURFTAB2"] = Make(RTSHORT, false, Integer(6), true, 2, 32766);
  t[L"ANGBASE"] = Make(RTREAL, false, Real(0.0));
  t[L"THICKNESS"] = Make(RTREAL, false, Real(0.0));
  t[L"ELEVATION"] = Make(RTREAL, false, Real(0.0));
  t[L"INSBASE"] = Make(RT3DPOINT, false, SysVarValue());
  // The user's own variables, free for applications.
  for (const wchar_t* n : {L"1", L"2", L"3", L"4", L"5"}) {
    t[std::wstring(L"USERI") + n] = Make(RTSHORT, false, Integer(0));
    t[std::wstring(L"USERR") + n] = Make(RTREAL, false, Real(0.0));
    t[std::wstring(L"USERS") + n] = Make(RTSTR, false, Text(L""));
  }
  // Bound to the working drawing and the current document.
  t[L"CLAYER"] = Make(RTSTR, false, Text(L"0"));
  t[L"CLAYER"].get = acad_internal::ClayerGetter();
  t[L"CLAYER"].set = acad_internal::ClayerSetter();
  // Read-only with a getter and no setter: applications are refused for being read-only, and even
  // host writes fail in Assign.
  t[L"EXTMIN"] = Make(RT3DPOINT, true, Point(1e20));
  t[L"EXTMIN"].get = acad_internal::ExtminGetter();
  t[L"EXTMAX"] = Make(RT3DPOINT, true, Point(-1e20));
  t[L"EXTMAX"].get = acad_internal::ExtmaxGetter();
  t[L"PDMODE"] = Make(RTSHORT, false, Integer(0), true, 0, 100);
  t[L"PDMODE"].get = acad_internal::PdmodeGetter();
  t[L"PDMODE"].set = acad_internal::PdmodeSetter();
  t[L"PDSIZE"] = Make(RTREAL, false, Real(0.0));
  t[L"PDSIZE"].get = acad_internal::PdsizeGetter();
  t[L"PDSIZE"].set = acad_internal::PdsizeSetter();
  t[L"DWGNAME"] = Make(RTSTR, true, Text(L"Drawing1.dwg"));
  t[L"DWGNAME"].get = acad_internal::DwgNameGetter();
  t[L"DWGPREFIX"] = Make(RTSTR, true, Text(L""));
  t[L"DWGPREFIX"].get = acad_internal::DwgPrefixGetter();
  return t;
}

// Built on first use and kept for the life of the process; resets restore values but never rebuild
// it.
Table& GetTable() {
  static Table table = BuildTable();
  return table;
}

// The name is normalized before lookup; a null name finds nothing.
Variable* Find(const ACHAR* name) {
  if (name == nullptr) return nullptr;
  Table& t = GetTable();
  auto it = t.find(acad_internal::NormalizedName(name));
  return it == t.end() ? nullptr : &it->second;
}

// Converts value to the variable's type and checks its range.
int Convert(const Variable& var, const resbuf& value, SysVarValue& out) {
  // Reset first so that fields the type does not use stay at their defaults.
  out = SysVarValue();
  switch (var.type) {
    case RTSTR:
      if (value.restype != RTSTR || value.resval.rstring == nullptr) return RTREJ;
      out.text = value.resval.rstring;
      return RTNORM;
    case RT3DPOINT:
      if (value.restype != RT3DPOINT && value.restype != RTPOINT) return RTREJ;
      for (int i = 0; i < 3; ++i) out.point[i] = value.resval.rpoint[i];
      // A 2D point takes z = 0.
      if (value.restype == RTPOINT) out.point[2] = 0.0;
      for (double c : out.point) {
        if (!std::isfinite(c)) return RTERROR;
      }
      return RTNORM;
    case RTREAL: {
      double r = 0.0;
      if (value.restype == RTREAL) {
        r = value.resval.rreal;
      } else if (value.restype == RTSHORT) {
        r = value.resval.rint;
      } else if (value.restype == RTLONG) {
        r = value.resval.rlong;
      } else {
        return RTREJ;
      }
      if (!std::isfinite(r)) return RTERROR;
      if (var.ranged && (r < var.min || r > var.max)) return RTERROR;
      out.real = r;
      return RTNORM;
    }
    case RTSHORT:
    case RTLONG: {
      long long n = 0;
      if (value.restype == RTSHORT) {
        n = value.resval.rint;
      } else if (value.restype == RTLONG) {
        n = value.resval.rlong;
      } else {
        return RTREJ;
      }
      // A long of 40000 sent to a short variable fails here. PICKBOX 60 passes this check but
      // fails its 0..50 range.
      if (var.type == RTSHORT &&
          (n < std::numeric_limits<short>::min() || n > std::numeric_limits<short>::max())) {
        return RTERROR;
      }
      if (var.ranged && (n < var.min || n > var.max)) return RTERROR;
      out.integer = static_cast<Adesk::Int32>(n);
      return RTNORM;
    }
    default:
      return RTERROR;
  }
}

// asHost lets the host write read-only variables. The value is converted and range-checked before
// any setter sees it.
int Assign(Variable& var, const resbuf* value, bool asHost) {
  if (value == nullptr) return RTERROR;
  if (var.readOnly && !asHost) return RTERROR;
  SysVarValue converted;
  const int status = Convert(var, *value, converted);
  if (status != RTNORM) return status;
  // A bound variable passes the value to its setter and does not store it, so later reads come
  // from the getter.
  if (var.set) return var.set(converted);
  if (var.get) return RTERROR;  // computed and read-only: nothing to override
  var.value = converted;
  return RTNORM;
}

// The result every acedGetVar gives while a test asks for a failure
// (standin::FailGetVar); RTNORM when reads run as usual.
int g_getVarResult = RTNORM;

}  // namespace

// A failure injected by FailGetVar takes effect before the name is even looked up.
int acedGetVar(const ACHAR* name, struct resbuf* result) {
  if (g_getVarResult != RTNORM) return g_getVarResult;
  Variable* var = Find(name);
  if (var == nullptr || result == nullptr) return RTERROR;
  SysVarValue value = var->value;
  // When the getter fails, the result falls back to the initial value, not the last stored one.
  if (var->get && !var->get(value)) value = var->initial;
  result->restype = var->type;
  switch (var->type) {
    case RTSTR:
      result->resval.rstring = acad_internal::NewString(value.text);
      break;
    case RTSHORT:
      // Narrowing cannot lose data for values set through Convert, which rejects anything outside
      // the short range.
      result->resval.rint = static_cast<short>(value.integer);
      break;
    case RTLONG:
      result->resval.rlong = value.integer;
      break;
    case RTREAL:
      result->resval.rreal = value.real;
      break;
    case RT3DPOINT:
      for (int i = 0; i < 3; ++i) result->resval.rpoint[i] = value.point[i];
      break;
    default:
      return RTERROR;
  }
  return RTNORM;
}

int acedSetVar(const ACHAR* name, const struct resbuf* value) {
  Variable* var = Find(name);
  if (var == nullptr) return RTERROR;
  return Assign(*var, value, false);
}

namespace standin {

// Same as acedSetVar but as the host, so read-only variables with a setter, or with no getter, can
// be written.
int SetSystemVariable(const wchar_t* name, const resbuf* value) {
  Variable* var = Find(name);
  if (var == nullptr) return RTERROR;
  return Assign(*var, value, true);
}

// Wraps the text in an RTSTR resbuf, so only string variables accept it; the others refuse it with
// RTREJ. The const_cast is needed only because the resbuf field is not const.
int SetSystemVariable(const wchar_t* name, const std::wstring& text) {
  resbuf rb{};
  rb.restype = RTSTR;
  rb.resval.rstring = const_cast<ACHAR*>(text.c_str());
  return SetSystemVariable(name, &rb);
}

// Restores only the stored values; state held by the drawing behind bound variables is left as it
// is. It also clears any injected read failure.
void ResetSystemVariables() {
  for (auto& entry : GetTable()) entry.second.value = entry.second.initial;
  g_getVarResult = RTNORM;
}

// Every acedGetVar returns result until FailGetVar(RTNORM) or a reset.
void FailGetVar(int result) { g_getVarResult = result; }

// Saves the current value before setting text. If the read fails, saved_ is null and nothing will
// be restored. A null name becomes an empty one, which finds no variable. The result of the set is
// ignored.
ScopedSystemVariable::ScopedSystemVariable(const wchar_t* name, const std::wstring& text)
    : name_(name != nullptr ? name : L""), saved_(acutNewRb(RTNONE)) {
  if (acedGetVar(name_.c_str(), saved_) != RTNORM) {
    acutRelRb(saved_);
    saved_ = nullptr;
  }
  SetSystemVariable(name_.c_str(), text);
}

// Restores as the host, so read-only variables come back too, then releases the saved resbuf.
ScopedSystemVariable::~ScopedSystemVariable() {
  if (saved_ == nullptr) return;
  SetSystemVariable(name_.c_str(), saved_);
  acutRelRb(saved_);
}

}  // namespace standin
