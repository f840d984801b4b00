// File handling of WriteDxf and ReadDxf: UTF-8 paths, opened and saved by
// the rules of standin/file_io.h; reads in chunks into one reused buffer.
#include "dxf/dxf_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "database_content.h"
#include "document_reader.h"
#include "document_writer.h"
#include "dxf_text.h"
#include "standin/file_io.h"

namespace dxf {

namespace {

void SetError(std::wstring* error, const std::wstring& path, const std::wstring& text) {
    if (error) *error = L"\"" + path + L"\": " + text;
}

std::wstring ErrnoText(int err) { return FromUtf8(std::strerror(err)); }

// The document writer's sink over a save's output.
class OutputSink : public ByteSink {
public:
    explicit OutputSink(standin::file::Output* out) : out_(out) {}
    bool Write(const char* data, size_t size) override { return out_->Write(data, size); }

private:
    standin::file::Output* out_;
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
    // Opened by the rule of every file reader: what is no regular file (a
    // FIFO, whose open waits for a writer, or a device) is refused at once.
    struct stat st;
    standin::file::FileError error;
    int fd = standin::file::OpenRegular(name, &st, &error);
    if (fd < 0) {
        *open_errno = error.err != 0 ? error.err : EISDIR;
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

    // Saved by the one safe routine of every file written (see
    // standin/file_io.h): links written through, mode and owner kept, a
    // read-only target refused, an exclusive temporary file synced and
    // renamed, nothing left behind on failure.
    standin::file::FileError failure;
    const bool saved = standin::file::SaveFile(
        ToUtf8(path),
        [&](standin::file::Output* out) {
            OutputSink sink(out);
            // 256 KB a write: large enough that system calls cost nothing
            // measurable, small enough that small drawings do not pay for it.
            GroupWriter w(&sink, size_t{256} << 10);
            return WriteDocument(tables, &source, w);
        },
        &failure);
    if (!saved) {
        using Step = standin::file::FileError::Step;
        if (failure.step == Step::kAborted) {
            if (source.status() != Acad::eOk) {
                SetError(error, path, source.error());
                return source.status();
            }
            SetError(error, path, L"the drawing changed while it was saved");
            return Acad::eFileInternalErr;
        }
        SetError(error, path, FromUtf8(failure.text));
        switch (failure.step) {
            case Step::kReadOnly:
            case Step::kReplace:
                return Acad::eFileAccessErr;
            case Step::kWrite:
                return failure.err == ENOSPC || failure.err == EDQUOT ? Acad::eOutOfDisk
                                                                      : Acad::eFileSystemErr;
            default:
                return Acad::eCantOpenFile;
        }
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
