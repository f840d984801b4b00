// The character substitution of SAT text stored in DXF entities.
#include "acis/sat.h"

namespace acis {

// Converts SAT text line by line to and from the character substitution used in DXF group text.
// Spaces pass through, bytes 0x40 to 0x5F become 0x9F minus themselves, and other bytes are XORed
// with 0x5F. Both mappings are self-inverse, so decoding applies the same rules. encodeForDxf
// turns each line into a group 1 followed by group 3 continuations of at most 255 characters, and
// decodeFromDxf rejoins them.
std::string encodeDxfLine(std::string_view satLine) {
  std::string out;
  out.reserve(satLine.size() + satLine.size() / 8);
  for (char ch : satLine) {
    unsigned char c = static_cast<unsigned char>(ch);
    if (c == ' ') {
      out.push_back(' ');
    } else if (c >= 0x40 && c <= 0x5F) {
      out.push_back(static_cast<char>(0x9F - c));
      // A substituted 'A' ('^') is followed by a space.
      if (c == 'A') out.push_back(' ');
    } else {
      out.push_back(static_cast<char>(c ^ 0x5F));
    }
  }
  return out;
}

std::string decodeDxfLine(std::string_view dxfLine) {
  std::string out;
  out.reserve(dxfLine.size());
  for (size_t i = 0; i < dxfLine.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(dxfLine[i]);
    if (c == ' ') {
      out.push_back(' ');
    } else if (c >= 0x40 && c <= 0x5F) {
      out.push_back(static_cast<char>(0x9F - c));
      // Drops the one space that follows a '^', which encoding inserts after each substituted 'A'.
      if (c == '^' && i + 1 < dxfLine.size() && dxfLine[i + 1] == ' ') ++i;
    } else {
      out.push_back(static_cast<char>(c ^ 0x5F));
    }
  }
  return out;
}

std::vector<DxfTextGroup> encodeForDxf(std::string_view satText) {
  std::vector<DxfTextGroup> groups;
  while (!satText.empty()) {
    size_t nl = satText.find('\n');
    std::string_view line = satText.substr(0, nl);
    // Without a newline the whole rest is taken, so a trailing newline adds no empty group.
    satText.remove_prefix(nl == std::string_view::npos ? satText.size() : nl + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    std::string coded = encodeDxfLine(line);
    // A coded line of 600 characters gives a group 1 of 255, then groups 3 of 255 and 90; an empty
    // line still gives one empty group 1.
    groups.push_back({1, coded.substr(0, 255)});
    for (size_t at = 255; at < coded.size(); at += 255)
      groups.push_back({3, coded.substr(at, 255)});
  }
  return groups;
}

Status decodeFromDxf(const std::vector<DxfTextGroup>& groups, std::string* satText) {
  satText->clear();
  std::string line;
  bool open = false;
  for (const DxfTextGroup& g : groups) {
    if (g.code == 1) {
      if (open) *satText += decodeDxfLine(line) + "\n";
      line = g.text;
      open = true;
    } else if (g.code == 3 && open) {
      line += g.text;
    } else {
      satText->clear();
      return Status::kMalformed;
    }
  }
  if (open) *satText += decodeDxfLine(line) + "\n";
  return Status::kOk;
}

}  // namespace acis
