// While it lives, no file of this process may grow past a few bytes: a
// write beyond them fails (EFBIG) instead of raising SIGXFSZ. Tests use it
// to make a save fail midway, whatever the temporary file is called.
#ifndef TESSIMO_TESTS_SUPPORT_FILE_SIZE_LIMIT_H_
#define TESSIMO_TESTS_SUPPORT_FILE_SIZE_LIMIT_H_

#include <signal.h>
#include <sys/resource.h>

namespace test_support {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes = 16) {
        old_handler_ = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, old_handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*old_handler_)(int) = SIG_DFL;
};

}  // namespace test_support

#endif  // TESSIMO_TESTS_SUPPORT_FILE_SIZE_LIMIT_H_
