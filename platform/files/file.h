// CFile stand-in: one open file, binary unless typeText.
//
// Modes as the class library spells them. modeRead opens existing files only.
// modeCreate creates and truncates, unless modeNoTruncate. Share flags are
// accepted and not enforced. typeText writes "\n" as CR LF (reads stay
// binary). After SeekToEnd (or Seek(0, end)) on a writable file, every Write
// lands whole at the end even when other writers append to the same file;
// any other Seek returns to positioned writes.
//
// Errors are return values: Open gives FALSE, Read 0, Write FALSE, Seek
// (ULONGLONG)-1; LastError says why the last Open or Write failed. One
// object is used by one thread at a time.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/types.h"

// Why a file could not be opened or written.
enum class FileError {
  kNone,
  kNoFolder,   // a folder of the path does not exist
  kDenied,     // no right to write there, or a read-only medium
  kFull,       // no room left
  kNotAFile,   // the path names a folder or a device
  kOther,
};

class CFile {
 public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  CFile() = default;
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;
  ~CFile();

  BOOL Open(std::string_view path, UINT flags);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }

  ULONGLONG GetLength() const;
  ULONGLONG GetPosition() const;
  ULONGLONG Seek(LONGLONG offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }

  UINT Read(void* buf, UINT count);
  BOOL Write(const void* buf, UINT count);
  BOOL Write(std::string_view bytes) { return Write(bytes.data(), static_cast<UINT>(bytes.size())); }
  BOOL Flush();

  const std::string& GetFilePath() const { return path_; }
  FileError LastError() const { return error_; }

 private:
  BOOL WriteAll(const char* p, size_t n);
  BOOL Fail(int err);
  int fd_ = -1;
  FileError error_ = FileError::kNone;
  bool text_ = false;
  bool writable_ = false;
  std::string path_;
};
