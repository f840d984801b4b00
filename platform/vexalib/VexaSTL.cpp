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

  // On failure returns false with the reason in *fault.
  bool Open(const std::string& name, std::string* fault) {
    fd_ = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return Fail(errno, fault);
    if (fstat(fd_, &st_) != 0) return Fail(errno, fault);
    if (S_ISDIR(st_.st_mode)) {
      *fault = "it is a folder, not a file";
      return false;
    }
    if (!S_ISREG(st_.st_mode)) {  // a device or pipe could be endless
      *fault = "it is not a regular file";
      return false;
    }
    return true;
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

// Reads and parses the file. An ASCII file is parsed while it is read, in
// pieces, so that it never sits in memory whole; any other file, and an
// ASCII reading that fails, goes through ParseBuffer on the whole file,
// which knows every form and gives the fault.
bool ReadStl(const std::string& name, std::vector<standin::stl::Mesh>* parsed, std::string* fault) {
  File file;
  if (!file.Open(name, fault)) return false;
  const size_t known = file.KnownSize();
  unsigned char head[512];
  size_t head_size = 0;
  if (known) {
    while (head_size < sizeof head) {
      const long n = file.Read(head + head_size, sizeof head - head_size, fault);
      if (n < 0) return false;
      if (n == 0) break;
      head_size += static_cast<size_t>(n);
    }
    uint32_t count = 0;
    if (head_size >= 84) std::memcpy(&count, head + 80, 4);
    const bool exact_binary = head_size >= 84 && known == 84 + 50 * static_cast<uint64_t>(count);
    if (!file.Rewind()) return File::Fail(errno, fault);
    if (!exact_binary && standin::stl::BeginsLikeAscii(head, head_size)) {
      FileSource source(&file);
      std::string stream_fault;
      if (standin::stl::ParseAsciiStream(&source, known, parsed, &stream_fault)) return true;
      if (!file.Rewind()) return File::Fail(errno, fault);
    }
  }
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
