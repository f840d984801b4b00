// libFuzzer entry: reads any byte string as a DXF file into a drawing with
// content and checks what every read must keep (dxf_read_check.h): a failed
// read changes nothing, a successful one saves and reads back unchanged.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "dxf_read_check.h"

namespace {

// A folder of the process's own for the input and the saved files; in
// memory where /dev/shm exists. Removed when the process ends normally (a
// fuzzing run starts many processes).
class Folder {
public:
    Folder() {
        path_ =
            (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/dxffuzz-XXXXXX");
        if (mkdtemp(path_.data()) == nullptr) abort();
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

const std::string& FolderPath() {
    static const Folder folder;
    return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input = FolderPath() + "/input.dxf";
    FILE* f = std::fopen(input.c_str(), "wb");
    if (f == nullptr) abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) abort();
    std::fclose(f);
    const std::string failure = dxf::CheckRead(input, FolderPath());
    if (!failure.empty()) {
        std::fprintf(stderr, "DXF read check failed: %s\n", failure.c_str());
        abort();
    }
    return 0;
}
