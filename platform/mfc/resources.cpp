// The per-module resource tables (standin/resources.h) and the Win32
// resource calls over them.
#include <standin/resources.h>

#include <dlfcn.h>

#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <windows.h>

#include "mfc_internal.h"

namespace {

// A type or name: a 16-bit id or a text (compared without case).
struct ResourceKey {
  // Read only when text is empty; From leaves it 0 for a textual key.
  WORD id = 0;
  std::wstring text;

  // IS_INTRESOURCE separates a small integer cast to a pointer from a string pointer. For example,
  // MAKEINTRESOURCEW(77) gives id 77, and L"Named" gives that text, copied into the key.
  static ResourceKey From(LPCWSTR p) {
    ResourceKey k;
    if (IS_INTRESOURCE(p)) {
      k.id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(p));
    } else {
      k.text = p;
    }
    return k;
  }
  bool Matches(const ResourceKey& other) const {
    // An ordinal key and a text key never match, whatever their values. Two text keys compare
    // without case, so L"NAMED" finds L"Named".
    if (text.empty() != other.text.empty()) return false;
    return text.empty() ? id == other.id : _wcsicmp(text.c_str(), other.text.c_str()) == 0;
  }
};

// One registered resource. Its address, cast to HRSRC, is the handle that FindResourceExW gives
// out and that AliveEntry later checks.
struct Entry {
  HINSTANCE module;
  ResourceKey type;
  ResourceKey name;
  WORD language;
  std::vector<unsigned char> data;
  // False after the entry is unregistered or replaced; its data is emptied at the same time.
  bool alive;
};

// Entries are never freed, so a handle that a caller kept stays a valid
// address; a removed entry is only marked dead.
struct Table {
  // FindEntry and AliveEntry do not lock, so every caller takes this mutex before using them.
  std::mutex mutex;
  // Entries are held by unique_ptr and none is ever erased, so an Entry keeps its address while
  // the deque grows.
  std::deque<std::unique_ptr<Entry>> entries;
};

Table& GetTable() {
  static Table* table = new Table();  // lives to the end of the process, past every module's unload
  return *table;
}

// The caller must hold the table's mutex. Scans all entries, dead ones included, and returns the
// first live match in exactly this language; otherwise, unless exact is set, it returns the first
// live match in any language. Example: with 1033 then 1031 registered, a lookup for language 0
// returns the 1033 entry.
Entry* FindEntry(HINSTANCE module, const ResourceKey& type, const ResourceKey& name, int language,
                 bool exact = false) {
  Table& t = GetTable();
  Entry* any = nullptr;
  for (auto& e : t.entries) {
    if (!e->alive || e->module != module || !e->type.Matches(type) || !e->name.Matches(name))
      continue;
    if (e->language == language) return e.get();
    if (any == nullptr) any = e.get();
  }
  // No exact language: any language, as Windows falls back to.
  return exact ? nullptr : any;
}

// The handle is compared against each entry's address and never dereferenced, so an unknown handle
// gives nullptr without being read; a dead entry gives nullptr too. The caller must hold the
// mutex.
Entry* AliveEntry(HRSRC h) {
  Table& t = GetTable();
  for (auto& e : t.entries)
    if (reinterpret_cast<HRSRC>(e.get()) == h) return e->alive ? e.get() : nullptr;
  return nullptr;
}

// A null module stands for the executable, so a registration under nullptr and a lookup under
// GetModuleHandleW(nullptr) reach the same entries.
HINSTANCE OrExecutable(HINSTANCE module) {
  return module != nullptr ? module : GetModuleHandleW(nullptr);
}

}  // namespace

namespace standin {

// dli_fbase is the load base of the object that holds address, the same value GetModuleHandleW
// produces from the lowest loadable segment, so both give one HINSTANCE for one object.
HINSTANCE ModuleHandleOf(const void* address) {
  Dl_info info;
  if (address == nullptr || dladdr(address, &info) == 0) return nullptr;
  return static_cast<HINSTANCE>(info.dli_fbase);
}

// Type and name are copied into keys and the bytes into the entry, so the caller's buffers need
// not outlive the call. A null data pointer or size 0 registers an empty resource.
void RegisterResource(HINSTANCE module, LPCWSTR type, LPCWSTR name, WORD language, const void* data,
                      size_t size) {
  // A null type or name is ignored silently.
  if (type == nullptr || name == nullptr) return;
  module = OrExecutable(module);
  Table& t = GetTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  ResourceKey typeKey = ResourceKey::From(type);
  ResourceKey nameKey = ResourceKey::From(name);
  // Only the exact language is replaced, so copies in other languages stay beside the new entry. A
  // handle to the replaced entry then fails in LoadResource and SizeofResource.
  if (Entry* old = FindEntry(module, typeKey, nameKey, language, true)) {
    old->alive = false;
    old->data.clear();
  }
  auto e = std::make_unique<Entry>();
  e->module = module;
  e->type = typeKey;
  e->name = nameKey;
  e->language = language;
  if (data != nullptr && size > 0) {
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    e->data.assign(bytes, bytes + size);
  }
  e->alive = true;
  t.entries.push_back(std::move(e));
}

// Only the entry in this exact language is removed. Its buffer is released, but the Entry itself
// stays in the table, so old handles can still be checked.
void UnregisterResource(HINSTANCE module, LPCWSTR type, LPCWSTR name, WORD language) {
  if (type == nullptr || name == nullptr) return;
  module = OrExecutable(module);
  Table& t = GetTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  if (Entry* e =
          FindEntry(module, ResourceKey::From(type), ResourceKey::From(name), language, true)) {
    e->alive = false;
    e->data.clear();
    e->data.shrink_to_fit();
  }
}

// Removes every entry of the module, in all languages and of all types.
void UnregisterResources(HINSTANCE module) {
  module = OrExecutable(module);
  Table& t = GetTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  for (auto& e : t.entries) {
    if (e->module == module) {
      e->alive = false;
      e->data.clear();
      e->data.shrink_to_fit();
    }
  }
}

}  // namespace standin

// Takes the table lock itself, so it must not be called while that lock is held.
HRSRC WINAPI FindResourceExW(HMODULE hModule, LPCWSTR lpType, LPCWSTR lpName, WORD wLanguage) {
  if (lpType == nullptr || lpName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Table& t = GetTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  // Non-exact lookup: when no entry has wLanguage, the first entry registered in any language is
  // returned.
  Entry* e = FindEntry(OrExecutable(hModule), ResourceKey::From(lpType), ResourceKey::From(lpName),
                       wLanguage);
  if (e == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<HRSRC>(e);
}

// Win32 puts the name before the type here, so the two are swapped when forwarding to
// FindResourceExW.
HRSRC WINAPI FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
  // Any language: the neutral lookup falls back to the first one registered.
  return FindResourceExW(hModule, lpType, lpName, LANG_NEUTRAL);
}

// The module argument is ignored; the handle alone identifies the entry. The pointer returned
// points into the entry's own buffer, so it belongs to that registration only until the resource
// is replaced or unregistered.
HGLOBAL WINAPI LoadResource(HMODULE, HRSRC hResInfo) {
  Table& t = GetTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  Entry* e = AliveEntry(hResInfo);
  if (e == nullptr) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  // An empty resource still needs a non-null handle.
  static const unsigned char kEmpty[1] = {0};
  // kEmpty is static, so the pointer for an empty resource stays valid after the call returns.
  return e->data.empty() ? const_cast<unsigned char*>(kEmpty) : e->data.data();
}

// The HGLOBAL from LoadResource already is the data pointer, so nothing needs to be locked.
LPVOID WINAPI LockResource(HGLOBAL hResData) { return hResData; }

// There is nothing to free; FALSE is what Win32 returns from FreeResource on success.
BOOL WINAPI FreeResource(HGLOBAL) { return FALSE; }

// Returns 0 for an unknown or removed handle, the same as for an empty resource.
DWORD WINAPI SizeofResource(HMODULE, HRSRC hResInfo) {
  Table& t = GetTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  Entry* e = AliveEntry(hResInfo);
  return e == nullptr ? 0 : static_cast<DWORD>(e->data.size());
}

namespace mfc_internal {

// A string table block (name = id / 16 + 1) holds 16 strings, each a
// 16-bit count of UTF-16 units followed by the units.
bool LoadStringText(HINSTANCE module, UINT id, std::wstring& text) {
  // Block and index come from the id. For example, id 117 gives block (117 >> 4) + 1 = 8 and index
  // 117 & 15 = 5. FindResourceW locks and unlocks on its own, so AliveEntry below catches a
  // resource removed in between.
  HRSRC res = FindResourceW(module, MAKEINTRESOURCEW((id >> 4) + 1), RT_STRING);
  if (res == nullptr) return false;
  Table& t = GetTable();
  std::lock_guard<std::mutex> lock(t.mutex);
  Entry* e = AliveEntry(res);
  if (e == nullptr) return false;
  const std::vector<unsigned char>& d = e->data;
  size_t pos = 0;
  // Reads a little-endian 16-bit word, and returns false rather than reading past the end.
  auto readWord = [&](WORD& w) {
    if (pos + 2 > d.size()) return false;
    w = static_cast<WORD>(d[pos] | (d[pos + 1] << 8));
    pos += 2;
    return true;
  };
  WORD count = 0;
  // Skips the strings before this one, checking each length against the data size.
  for (UINT i = 0; i < (id & 15); ++i) {
    if (!readWord(count) || pos + 2u * count > d.size()) return false;
    pos += 2u * count;
  }
  // A count of 0 marks a string that is absent from the block, so the call reports it as not
  // found. For example, IDS_GREETING + 1 makes LoadStringW return 0.
  if (!readWord(count) || count == 0 || pos + 2u * count > d.size()) return false;
  std::wstring out;
  for (WORD i = 0; i < count; ++i) {
    WORD u = 0;
    readWord(u);
    // wchar_t holds a whole code point here, so a UTF-16 pair becomes one character. For example,
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (u >= 0xD800 && u < 0xDC00 && i + 1 < count) {
      WORD low = 0;
      size_t save = pos;
      readWord(low);
      if (low >= 0xDC00 && low < 0xE000) {
        out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++i;
        continue;
      }
      // A high surrogate without a low one is kept as it is, and the word read ahead is read again
      // as the next unit.
      pos = save;
    }
    out += static_cast<wchar_t>(u);
  }
  text = out;
  return true;
}

}  // namespace mfc_internal

int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
  if (lpBuffer == nullptr || cchBufferMax <= 0) {
    // The read-only pointer form (cchBufferMax 0) is not offered: the table
    // is stored as UTF-16, not as this platform's wchar_t.
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring text;
  if (!mfc_internal::LoadStringText(hInstance, uID, text)) {
    // On failure the buffer is set to an empty string, which the string test relies on.
    lpBuffer[0] = L'\0';
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // Text is cut to fit the buffer, and the number of characters copied is returned. For example,
  // "Hello, world" with cchBufferMax 6 gives "Hello" and 5.
  size_t n = std::min(text.size(), static_cast<size_t>(cchBufferMax - 1));
  std::wmemcpy(lpBuffer, text.data(), n);
  lpBuffer[n] = L'\0';
  return static_cast<int>(n);
}
