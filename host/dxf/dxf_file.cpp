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
    int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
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

    const std::string target = ToUtf8(path);
    const std::string temp = target + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetError(error, path, L"cannot create the file: " + ErrnoText(errno));
        return Acad::eCantOpenFile;
    }
    FdSink sink(fd);
    bool written;
    {
        GroupWriter w(&sink);
        written = WriteDocument(tables, &source, w);
    }
    int err = sink.err();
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
        for (const UnreadKind& u : pending.dropped()) CountUnread(unread, u.dxf_name, u.count);
    }
    return es;
}

}  // namespace dxf
