// Keyword and text input of the ADS interface.
#include <cwchar>
#include <string>

#include "acedads.h"
#include "standin/commands.h"
#include "standin/console.h"
#include "standin/editor.h"

namespace {

// Settings from acedInitGet, held until the next input call. armed tells "no acedInitGet" apart
// from a call made with flags 0.
struct InitGet {
  bool armed = false;
  int flags = 0;
  std::wstring keywords;
};

// When true, Enter at a keyword prompt gives RTNORM with an empty result instead of RTNONE.
bool g_enterAsEmptyString = false;

InitGet& Pending() {
  static InitGet pending;
  return pending;
}

constexpr size_t kKeywordListMax = 511;
constexpr size_t kStringMax = 132;  // the target's longest acedGetString answer

// Copies at most max characters and then a terminator, so result must hold max + 1 characters.
void CopyOut(const std::wstring& text, ACHAR* result, size_t max) {
  const size_t n = text.size() < max ? text.size() : max;
  std::wmemcpy(result, text.data(), n);
  result[n] = 0;
}

}  // namespace

void standin::SetKeywordEnterAsEmptyString(bool empty) { g_enterAsEmptyString = empty; }

int acedInitGet(int val, const ACHAR* kwl) {
  InitGet& p = Pending();
  const std::wstring keywords = kwl != nullptr ? kwl : L"";
  // A list longer than 511 characters is refused, and the pending settings stay as they were.
  if (keywords.size() > kKeywordListMax) return RTERROR;
  p.armed = true;
  p.flags = val;
  p.keywords = keywords;
  return RTNORM;
}

int acedGetKword(const ACHAR* prompt, ACHAR* result) {
  // The settings are copied and cleared before any check, so even a failed call uses them up.
  InitGet settings = Pending();
  Pending() = InitGet();  // acedInitGet holds for one request only
  if (result == nullptr) return RTERROR;
  // Needs an armed acedInitGet with at least one keyword that is not blank.
  if (!settings.armed || settings.keywords.find_first_not_of(L" \t") == std::wstring::npos) {
    return RTERROR;
  }
  std::wstring keyword;
  const int status = standin::GetKeyword(prompt != nullptr ? prompt : L"", settings.keywords,
                                         (settings.flags & RSG_NONULL) == 0, keyword);
  if (status == RTNONE && g_enterAsEmptyString) {
    result[0] = 0;
    return RTNORM;
  }
  // keyword.size() is passed as the limit, so the whole keyword is copied; the caller's buffer
  // must fit it.
  if (status == RTNORM) CopyOut(keyword, result, keyword.size());
  return status;
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result) {
  // acedGetString also uses up a pending acedInitGet.
  Pending() = InitGet();
  if (result == nullptr) return RTERROR;
  std::wstring line;
  if (!standin::GetConsole().ReadLine(prompt != nullptr ? prompt : L"", line)) return RTCAN;
  // With cronly 0, blanks end the answer: "  ab cd" becomes "ab".
  if (cronly == 0) {
    const size_t b = line.find_first_not_of(L" \t");
    line = b == std::wstring::npos ? std::wstring() : line.substr(b);
    const size_t e = line.find_first_of(L" \t");
    if (e != std::wstring::npos) line.erase(e);
  }
  // Longer answers are cut to 132 characters.
  CopyOut(line, result, kStringMax);
  return RTNORM;
}
