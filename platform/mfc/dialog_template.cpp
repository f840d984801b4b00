// Reader of dialog templates in the Windows binary layout
// (standin/dialog_template.h).
#include <standin/dialog_template.h>

namespace standin {
namespace {

// Cursor over the template bytes: each read checks the bounds, advances only on success and
// returns false when the data runs out, so the parser can chain reads with &&.
class Reader {
 public:
  Reader(const unsigned char* data, size_t size) : data_(data), size_(size) {}

  bool Word(WORD& v) {
    if (pos_ + 2 > size_) return false;
    // Little-endian: bytes 0x34 0x12 give 0x1234.
    v = static_cast<WORD>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool Dword(DWORD& v) {
    WORD lo, hi;
    if (!Word(lo) || !Word(hi)) return false;
    v = static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
    return true;
  }
  bool Short(short& v) {
    WORD w;
    if (!Word(w)) return false;
    v = static_cast<short>(w);
    return true;
  }
  bool Byte(BYTE& v) {
    if (pos_ + 1 > size_) return false;
    v = data_[pos_++];
    return true;
  }
  // A zero-terminated UTF-16 text.
  bool Text(std::wstring& out) {
    out.clear();
    for (;;) {
      WORD u;
      if (!Word(u)) return false;
      if (u == 0) return true;
      // A high surrogate followed by a low one becomes a single character: D800 DC00 gives
      // 0x10000. Without a low surrogate the position is restored and the high surrogate is kept
      // as it is.
      if (u >= 0xD800 && u < 0xDC00) {
        size_t save = pos_;
        WORD low;
        if (Word(low) && low >= 0xDC00 && low < 0xE000) {
          out += static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
          continue;
        }
        pos_ = save;
      }
      out += static_cast<wchar_t>(u);
    }
  }
  bool NameOrOrd(NameOrOrdinal& n) {
    WORD first;
    size_t save = pos_;
    if (!Word(first)) return false;
    // 0xFFFF marks an ordinal in the next word; anything else starts a text, so the position is
    // rewound and that word is read again as its first character.
    if (first == 0xFFFF) {
      n.isOrdinal = true;
      return Word(n.ordinal);
    }
    n.isOrdinal = false;
    pos_ = save;
    return Text(n.text);
  }
  bool Skip(size_t n) {
    if (pos_ + n > size_) return false;
    pos_ += n;
    return true;
  }
  // Rounds up to a multiple of four: 5 becomes 8, 8 stays 8. No bounds check here; the next read
  // makes it.
  void AlignDword() { pos_ = (pos_ + 3) & ~static_cast<size_t>(3); }
  size_t Pos() const { return pos_; }
  const unsigned char* At() const { return data_ + pos_; }

 private:
  const unsigned char* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace

bool ParseDialogTemplate(const void* data, size_t size, DialogTemplate& t, std::wstring& error) {
  // t is cleared first so nothing from an earlier parse remains; on failure it may be partly
  // filled and error says which part ran short.
  t = DialogTemplate();
  if (data == nullptr) {
    error = L"no template data";
    return false;
  }
  Reader r(static_cast<const unsigned char*>(data), size);
  WORD version = 0, signature = 0, count = 0;
  bool ok;
  // An extended template has 0xFFFF as its second word, checked here before any read; its version
  // must then be 1.
  if (size >= 4 && static_cast<const unsigned char*>(data)[2] == 0xFF &&
      static_cast<const unsigned char*>(data)[3] == 0xFF) {
    t.extended = true;
    ok = r.Word(version) && r.Word(signature) && r.Dword(t.helpId) && r.Dword(t.exStyle) &&
         r.Dword(t.style) && r.Word(count);
    if (ok && version != 1) {
      error = L"unknown extended dialog template version";
      return false;
    }
  } else {
    ok = r.Dword(t.style) && r.Dword(t.exStyle) && r.Word(count);
  }
  ok = ok && r.Short(t.x) && r.Short(t.y) && r.Short(t.cx) && r.Short(t.cy) &&
       r.NameOrOrd(t.menu) && r.NameOrOrd(t.windowClass) && r.Text(t.title);
  if (!ok) {
    error = L"dialog template header is truncated";
    return false;
  }
  // The font block is present only when DS_SETFONT or DS_FIXEDSYS is set; extended templates add
  // weight, italic and charset.
  if (t.style & (DS_SETFONT | DS_FIXEDSYS)) {
    t.hasFont = true;
    ok = r.Word(t.pointSize);
    if (ok && t.extended) ok = r.Word(t.weight) && r.Byte(t.italic) && r.Byte(t.charset);
    ok = ok && r.Text(t.typeface);
    if (!ok) {
      error = L"dialog template font is truncated";
      return false;
    }
  }
  for (WORD i = 0; i < count; ++i) {
    // Each item starts on a four-byte boundary counted from the data's start.
    r.AlignDword();
    DialogItemTemplate item;
    if (t.extended) {
      ok = r.Dword(item.helpId) && r.Dword(item.exStyle) && r.Dword(item.style) &&
           r.Short(item.x) && r.Short(item.y) && r.Short(item.cx) && r.Short(item.cy) &&
           r.Dword(item.id);
    } else {
      WORD id = 0;
      ok = r.Dword(item.style) && r.Dword(item.exStyle) && r.Short(item.x) && r.Short(item.y) &&
           r.Short(item.cx) && r.Short(item.cy) && r.Word(id);
      // A 16-bit id of 0xFFFF becomes -1 in the 32-bit field, so both forms give -1 for it.
      item.id = id == 0xFFFF ? static_cast<DWORD>(-1) : id;
    }
    WORD extra = 0;
    // The extra word counts bytes of creation data, which are copied into item.extra.
    ok = ok && r.NameOrOrd(item.windowClass) && r.NameOrOrd(item.title) && r.Word(extra);
    if (ok && extra > 0) {
      const unsigned char* at = r.At();
      ok = r.Skip(extra);
      if (ok) item.extra.assign(at, at + extra);
    }
    if (!ok) {
      // Items are numbered from 1 in the message.
      error = L"dialog template item " + std::to_wstring(i + 1) + L" is truncated";
      return false;
    }
    t.items.push_back(item);
  }
  return true;
}

}  // namespace standin
