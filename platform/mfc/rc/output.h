// standin_rc's output: the resources in the binary layout of the Windows
// resource compiler, and the C++ source that registers them for the module
// it is linked into (standin/resources.h).
#ifndef STANDIN_RC_OUTPUT_H_
#define STANDIN_RC_OUTPUT_H_

#include <string>
#include <vector>

#include "parser.h"

namespace standin_rc {

struct Resource {
  unsigned type;  // 5 dialog, 6 string block, 240 dialog initialisation data
  unsigned id;
  unsigned language;
  std::vector<unsigned char> data;
};

// Dialogs as DLGTEMPLATEEX, little-endian with UTF-16 texts; strings in
// blocks of sixteen; DLGINIT data as written.
std::vector<Resource> Encode(const Script& script);

// The registering source; input names the script in its first comment.
std::string Generate(const std::vector<Resource>& resources, const std::string& input);

}  // namespace standin_rc

#endif  // STANDIN_RC_OUTPUT_H_
