// DXF text of blocks nested deep or wide, for the tests of nesting
// (header only, no dependencies).
#ifndef TESSIMO_TESTS_SUPPORT_NESTED_BLOCKS_DXF_H_
#define TESSIMO_TESTS_SUPPORT_NESTED_BLOCKS_DXF_H_

#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

// A drawing of `levels` blocks L0, L1, ...: each holds a line from
// (0, 0, 0) to (1, 1, 0) and places the next `copies` times side by side,
// at x = 1, 1 + w, 1 + 2w ... (w the next block's width); model space
// places L0 at the origin. The drawing's box is (0, 0, 0) to (width, 1, 0),
// width as given back: `levels` for one copy, 2^levels - 1 for two. The
// BLOCKS section lists L0 first, or the innermost block first.
inline std::string NestedBlocksDxf(int levels, int copies, bool innermost_first,
                                   double* width = nullptr) {
    std::vector<double> widths(static_cast<size_t>(levels), 1.0);
    for (int i = levels - 2; i >= 0; --i)
        widths[static_cast<size_t>(i)] = 1 + copies * widths[static_cast<size_t>(i) + 1];
    if (width) *width = levels > 0 ? widths[0] : 0;
    auto number = [](double v) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return std::string(buf);
    };
    std::string blocks;
    for (int n = 0; n < levels; ++n) {
        const int i = innermost_first ? levels - 1 - n : n;
        const std::string name = "L" + std::to_string(i);
        blocks += "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
        blocks += "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
        for (int k = 0; k < copies && i + 1 < levels; ++k) {
            blocks += "0\nINSERT\n8\n0\n2\nL" + std::to_string(i + 1) + "\n10\n" +
                      number(1 + k * widths[static_cast<size_t>(i) + 1]) + "\n20\n0\n30\n0\n";
        }
        blocks += "0\nENDBLK\n8\n0\n";
    }
    return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
           "0\nINSERT\n8\n0\n2\nL0\n10\n0\n20\n0\n30\n0\n0\nENDSEC\n0\nEOF\n";
}

}  // namespace test_support

#endif  // TESSIMO_TESTS_SUPPORT_NESTED_BLOCKS_DXF_H_
