#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace engine {

// A text file that only grows at its end, bounded in size: once a write would take it past
// `maxBytes` it becomes "NAME.1" (the older ones move up to ".2", ...), keeping `keptFiles`
// older files; the oldest goes. A file that is not empty moves aside before the write, so that
// a write never splits over two files. The log and the analytics events rotate this way.
class RotatingFile {
 public:
  static constexpr uintmax_t kDefaultMaxBytes = 1 << 20;
  static constexpr int kDefaultKeptFiles = 3;

  explicit RotatingFile(std::filesystem::path path, uintmax_t maxBytes = kDefaultMaxBytes,
                        int keptFiles = kDefaultKeptFiles);

  // Appends `text` and flushes it. A file that could not be opened or written (a folder that
  // cannot be made, a full disk) is opened again first, so writing resumes once it can. False
  // when the text could not be written; then none of it is left in the file.
  bool Append(std::string_view text);
  bool IsOpen() const { return _out.is_open() && _out.good(); }

  const std::filesystem::path& path() const { return _path; }
  // The `n`th older file of `path` ("NAME.n").
  static std::filesystem::path Older(const std::filesystem::path& path, int n);

 private:
  void Open();
  void Rotate();

  std::filesystem::path _path;
  uintmax_t _maxBytes;
  int _keptFiles;
  uintmax_t _size = 0;
  std::ofstream _out;
};

}  // namespace engine
