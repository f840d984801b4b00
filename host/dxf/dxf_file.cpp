// File handling of WriteDxf and ReadDxf: POSIX calls with UTF-8 paths,
// reads in chunks into one reused buffer, writes through a temporary file
// and a rename.
#include "dxf/dxf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "database_content.h"
#include "document_reader.h"
#include "document_writer.h"
#include "dxf_text.h"

namespace dxf {

namespace {

void SetError(std::wstring* error, const std::wstring& path, const std::wstring& text) {
    if (error) *error = L"\"" + path + L"\": " + text;
}

std::wstring ErrnoText(int err) { return FromUtf8(std::strerror(err)); }

// Writes to a file descriptor, remembering the first failure's errno.
class FdSink : public ByteSink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    bool Write(const char* data, size_t size) override {
        while (size > 0) {
            ssize_t n = ::write(fd_, data, size);
            if (n < 0) {
                if (errno == EINTR) continue;
                err_ = errno;
                return false;
            }
            data += n;
            size -= static_cast<size_t>(n);
        }
        return true;
    }
    int err() const { return err_; }

private:
    int fd_;
    int err_ = 0;
};

// The file a path names after its symbolic links (up to 40 of them, as
// the kernel follows), so that saving updates the linked file rather
// than replacing the link. A dangling link gives the file it would name.
// 0, or the errno of the failure.
int ResolveLinks(std::string path, std::string* target) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            *target = path;
            return 0;
        }
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
        if (n < 0) return errno;
        if (static_cast<size_t>(n) >= link.size()) return ENAMETOOLONG;
        link.resize(static_cast<size_t>(n));
        const size_t slash = path.rfind('/');
        path =
            link[0] == '/' || slash == std::string::npos ? link : path.substr(0, slash + 1) + link;
    }
    return ELOOP;
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

Acad::ErrorStatus StatusOfFault(Fault fault) {
    switch (fault) {
        case Fault::kBadCode:
            return Acad::eInvalidDxfCode;
        case Fault::kBadValue:
            return Acad::eBadDxfFile;
        case Fault::kTruncated:
            return Acad::eDxfReadAborted;
        case Fault::kBadStructure:
            return Acad::eBadDxfSequence;
        case Fault::kBadFaceIndex:
            return Acad::eInvalidFaceVertexIndex;
        case Fault::kUnsupported:
            return Acad::eUnknownDxfFileFormat;
        case Fault::kIo:
            return Acad::eFileSystemErr;
        case Fault::kRefused:
            return Acad::eDxfReadAborted;
        case Fault::kNone:
            break;
    }
    return Acad::eOk;
}

// Reads a file descriptor for the tokenizer.
class FdSource : public ByteSource {
public:
    explicit FdSource(int fd) : fd_(fd) {}
    long Read(char* data, size_t size) override {
        for (;;) {
            ssize_t n = ::read(fd_, data, size);
            if (n < 0 && errno == EINTR) continue;
            return static_cast<long>(n);
        }
    }

private:
    int fd_;
};

// Parses the file at name into c (tables) and hands the entities to sink.
ParseResult ParseFile(const std::string& name, Content* c, EntitySink* sink, int* open_errno) {
    // Opened without blocking, so that a FIFO (whose open waits for a
    // writer) or a device is refused at once; regular files then read as
    // usual.
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        *open_errno = errno;
        return {Fault::kIo, ""};
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        *open_errno = EISDIR;
        return {Fault::kIo, ""};
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FdSource source(fd);
    ParseResult result;
    {
        // Chunks of 8 MB, or the whole of a smaller file.
        size_t chunk = std::min<size_t>(static_cast<size_t>(st.st_size) + 1, size_t{8} << 20);
        GroupReader r(&source, std::max<size_t>(chunk, 4096));
        result = ParseDocument(r, c, sink);
    }
    ::close(fd);
    return result;
}

}  // namespace

Acad::ErrorStatus WriteDxf(AcDbDatabase* db, const std::wstring& path, std::wstring* error,
                           size_t* left_out) {
    if (db == nullptr) {
        SetError(error, path, L"no drawing to save");
        return Acad::eNullObjectPointer;
    }
    DatabaseSource source(db);
    Content tables;
    if (source.CollectTables(&tables) != Acad::eOk) {
        SetError(error, path, source.error());
        return source.status();
    }

    std::string target;
    int err = ResolveLinks(ToUtf8(path), &target);
    if (err != 0) {
        SetError(error, path, L"cannot follow the link: " + ErrnoText(err));
        return Acad::eCantOpenFile;
    }
    // An existing target keeps its permissions (and owner, where allowed);
    // one that is read-only or no regular file is refused.
    struct stat st;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        SetError(error, path, L"not a regular file");
        return Acad::eCantOpenFile;
    }
    if (exists && ((st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0)) {
        SetError(error, path, L"the file is read-only and was not changed");
        return Acad::eFileAccessErr;
    }
    // The temporary file: created exclusively (mkstemp) under a random name
    // in the target's folder, whatever the target name's length.
    const size_t slash = target.rfind('/');
    std::string temp = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
                       ".dxfsave-XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, path, L"cannot create the file: " + ErrnoText(errno));
        return Acad::eCantOpenFile;
    }
    if (exists) {
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
            // Not the owner: the file becomes ours, its group if we may.
            (void)::fchown(fd, static_cast<uid_t>(-1), st.st_gid);
        }
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        ::fchmod(fd, 0666 & ~CurrentUmask());
    }
    FdSink sink(fd);
    bool written;
    {
        // 256 KB a write: large enough that system calls cost nothing
        // measurable, small enough that small drawings do not pay for it.
        GroupWriter w(&sink, size_t{256} << 10);
        written = WriteDocument(tables, &source, w);
    }
    err = sink.err();
    // On disk before the rename: a crash just after it must not leave an
    // empty or partial file in place of the drawing. File systems that
    // cannot sync at all are no fault.
    if (written && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) {
        written = false;
        err = errno;
    }
    if (::close(fd) != 0 && written) {
        written = false;
        err = errno;
    }
    if (!written) {
        ::unlink(temp.c_str());
        if (source.status() != Acad::eOk) {
            SetError(error, path, source.error());
            return source.status();
        }
        if (err == 0) {
            SetError(error, path, L"the drawing changed while it was saved");
            return Acad::eFileInternalErr;
        }
        SetError(error, path, L"cannot write the file: " + ErrnoText(err));
        return err == ENOSPC || err == EDQUOT ? Acad::eOutOfDisk : Acad::eFileSystemErr;
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(temp.c_str());
        SetError(error, path, L"cannot replace the file: " + ErrnoText(err));
        return Acad::eFileAccessErr;
    }
    if (left_out) *left_out = source.left_out();
    return Acad::eOk;
}

Acad::ErrorStatus ReadDxf(AcDbDatabase* db, const std::wstring& path, std::wstring* error,
                          ReadMode mode, std::vector<UnreadKind>* unread) {
    if (db == nullptr) {
        SetError(error, path, L"no drawing to read into");
        return Acad::eNullObjectPointer;
    }
    const std::string name = ToUtf8(path);

    // The whole file is read first, into the layer and linetype tables and
    // into new entities that are in no drawing yet; the drawing is changed
    // only when all of it was sound.
    Content tables;
    PendingEntities pending;
    int open_errno = 0;
    ParseResult parsed = ParseFile(name, &tables, &pending, &open_errno);
    if (open_errno != 0) {
        SetError(error, path,
                 open_errno == EISDIR ? L"not a regular file"
                                      : L"cannot open the file: " + ErrnoText(open_errno));
        return open_errno == ENOENT ? Acad::eFileNotFound : Acad::eCantOpenFile;
    }
    if (parsed.fault == Fault::kRefused) {
        SetError(error, path, pending.error());
        return pending.status();
    }
    if (!parsed.ok()) {
        SetError(error, path, FromUtf8(parsed.message));
        return StatusOfFault(parsed.fault);
    }
    Acad::ErrorStatus es = pending.AddTo(db, tables, mode == ReadMode::kOpen);
    if (es != Acad::eOk) {
        SetError(error, path, pending.error());
    } else if (unread) {
        *unread = tables.unread;
        for (const UnreadKind& u : pending.dropped())
            CountUnread(unread, u.dxf_name, u.count, u.why, u.kept);
    }
    return es;
}

std::wstring FileNameFromBytes(std::string_view bytes) { return FromUtf8(bytes); }

std::string FileNameToBytes(std::wstring_view name) { return ToUtf8(name); }

}  // namespace dxf
