#include "engine/log/RotatingFile.h"

namespace engine {

namespace fs = std::filesystem;

RotatingFile::RotatingFile(fs::path path, uintmax_t maxBytes, int keptFiles)
    : _path(std::move(path)), _maxBytes(maxBytes), _keptFiles(keptFiles) {
  Open();
}

fs::path RotatingFile::Older(const fs::path& path, int n) {
  fs::path older = path;
  older += "." + std::to_string(n);
  return older;
}

void RotatingFile::Open() {
  _out.close();
  _out.clear();
  std::error_code ignored;
  if (_path.has_parent_path()) fs::create_directories(_path.parent_path(), ignored);
  _out.open(_path, std::ios::app | std::ios::binary);
  std::error_code error;
  const uintmax_t size = fs::file_size(_path, error);
  _size = error ? 0 : size;
}

void RotatingFile::Rotate() {
  _out.close();
  std::error_code ignored;
  fs::remove(Older(_path, _keptFiles), ignored);
  for (int n = _keptFiles - 1; n >= 1; --n) fs::rename(Older(_path, n), Older(_path, n + 1), ignored);
  if (_keptFiles > 0)
    fs::rename(_path, Older(_path, 1), ignored);
  else
    fs::remove(_path, ignored);
  Open();
}

bool RotatingFile::Append(std::string_view text) {
  if (!IsOpen()) Open();
  if (_size > 0 && _size + text.size() > _maxBytes) Rotate();
  if (!IsOpen()) return false;
  _out.write(text.data(), static_cast<std::streamsize>(text.size()));
  _out.flush();
  if (!_out) {
    // Part of the text may have reached the file (a disk that filled up on the way): it goes,
    // as half a line would spoil the next one too, and the file is opened again at the next.
    _out.close();
    std::error_code ignored;
    if (fs::file_size(_path, ignored) > _size) fs::resize_file(_path, _size, ignored);
    return false;
  }
  _size += text.size();
  return true;
}

}  // namespace engine
