// libFuzzer entry: reads any byte string as a DXF file into a drawing with
// content and checks what every read must keep (dxf_read_check.h): a failed
// read changes nothing, a successful one saves and reads back unchanged.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "dxf_read_check.h"

namespace {

// A folder of the process's own for the input and the saved files; in
// memory where /dev/shm exists.
const std::string& Folder() {
    static const std::string folder = [] {
        std::string pattern =
            (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/dxffuzz-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) abort();
        return pattern;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = Folder() + "/input.dxf";
    FILE* f = std::fopen(input.c_str(), "wb");
    if (f == nullptr) abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) abort();
    std::fclose(f);
    const std::string failure = dxf::CheckRead(input, Folder());
    if (!failure.empty()) {
        std::fprintf(stderr, "DXF read check failed: %s\n", failure.c_str());
        abort();
    }
    return 0;
}
