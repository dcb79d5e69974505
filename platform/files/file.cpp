#include "platform/files/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/path.h"

CFile::~CFile() { Close(); }

BOOL CFile::Fail(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR: error_ = FileError::kNoFolder; break;
    case EACCES:
    case EPERM:
    case EROFS: error_ = FileError::kDenied; break;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: error_ = FileError::kFull; break;
    case EISDIR: error_ = FileError::kNotAFile; break;
    default: error_ = FileError::kOther; break;
  }
  return FALSE;
}

BOOL CFile::Open(std::string_view path, UINT flags) {
  Close();
  error_ = FileError::kNone;
  std::string p = NormalizePath(path);
  if (p.empty()) return Fail(ENOENT);
  int access = (flags & modeReadWrite) ? O_RDWR : ((flags & modeWrite) ? O_WRONLY : O_RDONLY);
  int oflags = access | O_CLOEXEC;
  if (flags & modeCreate) {
    oflags |= O_CREAT;
    if (!(flags & modeNoTruncate)) oflags |= O_TRUNC;
  }
  int fd;
  do {
    fd = ::open(p.c_str(), oflags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return Fail(errno);
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail(EISDIR);
  }
  fd_ = fd;
  text_ = (flags & typeText) != 0;
  writable_ = access != O_RDONLY;
  path_ = std::move(p);
  return TRUE;
}

void CFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

ULONGLONG CFile::GetLength() const {
  struct stat st;
  if (fd_ < 0 || ::fstat(fd_, &st) != 0) return 0;
  return static_cast<ULONGLONG>(st.st_size);
}

ULONGLONG CFile::GetPosition() const {
  if (fd_ < 0) return 0;
  off_t at = ::lseek(fd_, 0, SEEK_CUR);
  return at < 0 ? 0 : static_cast<ULONGLONG>(at);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
  if (fd_ < 0 || from > end) return static_cast<ULONGLONG>(-1);
  int whence = from == begin ? SEEK_SET : (from == current ? SEEK_CUR : SEEK_END);
  off_t at = ::lseek(fd_, static_cast<off_t>(offset), whence);
  if (at < 0) return static_cast<ULONGLONG>(-1);
  if (writable_) {
    // At the end, writes append atomically; anywhere else they are positioned.
    int fl = ::fcntl(fd_, F_GETFL);
    bool append = from == end && offset == 0;
    if (fl >= 0) ::fcntl(fd_, F_SETFL, append ? (fl | O_APPEND) : (fl & ~O_APPEND));
  }
  return static_cast<ULONGLONG>(at);
}

UINT CFile::Read(void* buf, UINT count) {
  if (fd_ < 0 || buf == nullptr) return 0;
  size_t got = 0;
  char* p = static_cast<char*>(buf);
  while (got < count) {
    ssize_t n = ::read(fd_, p + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  return static_cast<UINT>(got);
}

BOOL CFile::WriteAll(const char* p, size_t n) {
  while (n > 0) {
    ssize_t w = ::write(fd_, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return Fail(w < 0 ? errno : ENOSPC);
    p += w;
    n -= static_cast<size_t>(w);
  }
  return TRUE;
}

BOOL CFile::Write(const void* buf, UINT count) {
  if (fd_ < 0 || !writable_ || (buf == nullptr && count > 0)) return FALSE;
  const char* p = static_cast<const char*>(buf);
  if (!text_) return WriteAll(p, count);
  std::string out;
  out.reserve(count + count / 16 + 2);
  for (UINT i = 0; i < count; ++i) {
    if (p[i] == '\n') out += '\r';
    out += p[i];
  }
  return WriteAll(out.data(), out.size());
}

BOOL CFile::Flush() { return fd_ >= 0 && ::fsync(fd_) == 0 ? TRUE : FALSE; }
