// VexaSTL: reads and parses the file with the parser of standin/stl_parse.h,
// and hands the result to the caller's openNURBS meshes only when the whole
// file was good.

#include "VexaSTL.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include "standin/file_io.h"
#include "standin/stl_parse.h"
#include "standin/utf8.h"

namespace {

std::mutex& ErrorMutex() {
  static std::mutex m;
  return m;
}

CString& LastError() {
  static CString text;
  return text;
}

void SetError(const CString& path, const std::string& fault) {
  CString text(L"Cannot read the STL file \"");
  text += path;
  text += L"\": ";
  text += standin::FromUtf8(fault).c_str();
  text += L".";
  std::lock_guard<std::mutex> lock(ErrorMutex());
  LastError() = text;
}

// An open file, closed on destruction.
class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() {
    if (fd_ >= 0) close(fd_);
  }

  // Opens a regular file; anything else is refused before it can block
  // (a FIFO's open waits for a writer, a device may never end). On failure
  // returns false with the reason in *fault.
  bool Open(const std::string& name, std::string* fault) {
    standin::file::FileError error;
    fd_ = standin::file::OpenRegular(name, &st_, &error);
    if (fd_ < 0) *fault = error.text;
    return fd_ >= 0;
  }

  int fd() const { return fd_; }
  // The size that fstat gives, or 0 when it does not know (/proc files).
  size_t KnownSize() const { return st_.st_size > 0 ? static_cast<size_t>(st_.st_size) : 0; }
  bool Rewind() { return lseek(fd_, 0, SEEK_SET) == 0; }

  // Reads up to `size` bytes; -1 with the reason on an error.
  long Read(void* buffer, size_t size, std::string* fault) {
    for (;;) {
      const ssize_t n = read(fd_, buffer, size);
      if (n >= 0) return static_cast<long>(n);
      if (errno != EINTR) {
        Fail(errno, fault);
        return -1;
      }
    }
  }

  static bool Fail(int err, std::string* fault) {
    *fault = std::generic_category().message(err);
    return false;
  }

 private:
  int fd_ = -1;
  struct stat st_ = {};
};

// The whole file in one buffer (huge pages for large files: far fewer page
// faults, which cost more than the copy from the page cache).
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes() { std::free(data_); }

  // Reads from the current position to the end. On failure returns false
  // with the reason in *fault.
  bool Read(File* file, std::string* fault) {
    const size_t known = file->KnownSize();
    size_t capacity = known ? known : (1u << 16);
    try {
      data_ = static_cast<unsigned char*>(standin::stl::AllocateBuffer(capacity));
      for (;;) {
        if (size_ == capacity) {
          if (known) break;  // as much as fstat said
          unsigned char* bigger =
              static_cast<unsigned char*>(standin::stl::AllocateBuffer(capacity * 2));
          std::memcpy(bigger, data_, size_);
          std::free(data_);
          data_ = bigger;
          capacity *= 2;
        }
        const long n = file->Read(data_ + size_, capacity - size_, fault);
        if (n < 0) return false;
        if (n == 0) break;
        size_ += static_cast<size_t>(n);
      }
    } catch (const std::bad_alloc&) {
      *fault = "not enough memory to read the file";
      return false;
    }
    return true;
  }

  const unsigned char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  unsigned char* data_ = nullptr;
  size_t size_ = 0;
};

// The file as a ByteSource for the ASCII parser.
class FileSource : public standin::stl::ByteSource {
 public:
  explicit FileSource(File* file) : file_(file) {}
  long Read(char* buffer, size_t size, std::string* error) override {
    return file_->Read(buffer, size, error);
  }

 private:
  File* file_;
};

// Reads and parses the file. The form is planned from the file's start and
// size (PlanRead), so that a file that cannot be read is refused before it
// is loaded. An ASCII file is parsed while it is read, in pieces, so that it
// never sits in memory whole; only a binary file is read whole.
bool ReadStl(const std::string& name, std::vector<standin::stl::Mesh>* parsed, std::string* fault) {
  File file;
  if (!file.Open(name, fault)) return false;
  const size_t known = file.KnownSize();
  if (known) {
    unsigned char head[standin::stl::kHeadSize];
    size_t head_size = 0;
    while (head_size < sizeof head) {
      const long n = file.Read(head + head_size, sizeof head - head_size, fault);
      if (n < 0) return false;
      if (n == 0) break;
      head_size += static_cast<size_t>(n);
    }
    const standin::stl::Plan plan = standin::stl::PlanRead(head, head_size, known, fault);
    if (plan == standin::stl::Plan::kRefuse) return false;
    if (!file.Rewind()) return File::Fail(errno, fault);
    if (plan != standin::stl::Plan::kBinary) {
      FileSource source(&file);
      std::string ascii_fault;
      if (standin::stl::ParseAsciiStream(&source, known, parsed, &ascii_fault)) return true;
      if (plan == standin::stl::Plan::kAscii) {
        *fault = standin::stl::AsciiFault(head, head_size, known, ascii_fault);
        return false;
      }
      if (!file.Rewind()) return File::Fail(errno, fault);  // binary after all
    }
  }
  // A binary file, or one whose size fstat does not know (a /proc file).
  FileBytes bytes;
  if (!bytes.Read(&file, fault)) return false;
  return standin::stl::ParseBuffer(bytes.data(), bytes.size(), parsed, fault);
}

static_assert(sizeof(ON_3fPoint) == 3 * sizeof(float) &&
                  std::is_trivially_copyable<ON_3fPoint>::value,
              "a vertex buffer of floats is handed over as ON_3fPoint");
static_assert(sizeof(ON_MeshFace) == 4 * sizeof(int32_t) &&
                  std::is_trivially_copyable<ON_MeshFace>::value,
              "a face buffer of ints is handed over as ON_MeshFace");

// Hands the parsed buffers (from std::malloc) to the mesh's arrays without a
// copy: a million-facet file would otherwise be copied once more.
void MoveMesh(standin::stl::Mesh* from, ON_Mesh* to) {
  const int nv = static_cast<int>(from->VertexCount());
  const int v_capacity = static_cast<int>(from->xyz.capacity() / 3);
  to->m_V.SetArray(reinterpret_cast<ON_3fPoint*>(from->xyz.Release()), nv, v_capacity);
  const int nf = static_cast<int>(from->FaceCount());
  const int f_capacity = static_cast<int>(from->faces.capacity() / 4);
  to->m_F.SetArray(reinterpret_cast<ON_MeshFace*>(from->faces.Release()), nf, f_capacity);
}

}  // namespace

int VexaSTL::STLToMesh(CString path, ON_ClassArray<ON_Mesh>& meshes) {
  if (path.IsEmpty()) {
    SetError(path, "no file name was given");
    return 0;
  }
  std::vector<standin::stl::Mesh> parsed;
  std::string fault;
  if (!ReadStl(standin::ToUtf8(path.GetString(), static_cast<size_t>(path.GetLength())), &parsed,
               &fault)) {
    SetError(path, fault);
    return 0;
  }

  // A file without a single facet (an empty solid, a binary file that
  // counts none) is said to be so: there is nothing to import.
  size_t facets = 0;
  for (const standin::stl::Mesh& m : parsed) facets += m.FaceCount();
  if (facets == 0) {
    SetError(path, "it holds no facets");
    return 0;
  }
  for (const standin::stl::Mesh& m : parsed) {
    if (m.xyz.capacity() / 3 > INT_MAX || m.faces.capacity() / 4 > INT_MAX) {
      SetError(path, "a solid has more vertices or faces than a mesh can hold");
      return 0;
    }
  }
  const int base = meshes.Count();
  try {
    meshes.Reserve(static_cast<size_t>(base) + parsed.size());
  } catch (const std::bad_alloc&) {
    SetError(path, "not enough memory to read the file");
    return 0;
  }
  // With room reserved, appending cannot fail or move the meshes.
  for (standin::stl::Mesh& m : parsed) MoveMesh(&m, &meshes.AppendNew());
  return 1;
}

CString VexaSTL::GetError() {
  std::lock_guard<std::mutex> lock(ErrorMutex());
  return LastError();
}
