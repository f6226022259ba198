/*
 * Reads a save from either of two kinds of file, and writes one out as text. Reading compares the
 * first 16 bytes with the SQLite header: a match goes to ReadWholeSave, anything else is checked
 * for size, read again from the start and parsed by ReadSaveCode. Writing fills a temporary file
 * first and renames it only once the flush has succeeded.
 */
#include "engine/prefs/TransferFile.h"

#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "engine/prefs/PrefDbError.h"
#include "engine/prefs/SaveFile.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The length is given to keep the closing zero byte; a view of the bare literal would end after 15
// characters.
constexpr std::string_view kSqliteHeader{"SQLite format 3\0", 16};

int64_t WrittenAt(const fs::path& file) {
  struct stat status {};
  if (stat(file.c_str(), &status) != 0) return 0;
  return static_cast<int64_t>(status.st_mtime);
}

}  // namespace

SaveCode ReadTransferFile(const fs::path& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error))
    throw PrefDbError(SQLITE_CANTOPEN, fmt::format("{} is not a file", file.string()));
  std::ifstream in(file, std::ios::binary);
  std::string start(kSqliteHeader.size(), '\0');
  in.read(start.data(), static_cast<std::streamsize>(start.size()));
  start.resize(static_cast<size_t>(in.gcount()));
  if (start == kSqliteHeader) return SaveCode{.madeAt = WrittenAt(file), .values = ReadWholeSave(file)};

  const uintmax_t size = fs::file_size(file, error);
  if (error || size > SaveCode::kLargest)
    throw SaveCodeError(SaveCodeError::Fault::notACode,
                        fmt::format("{}: it is not a save code of this game (too large to be one)", file.string()));
  // A file shorter than 16 bytes has set the eof and fail bits above, and seekg does not move a
  // failed stream.
  in.clear();
  in.seekg(0);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (!in.eof() && in.fail()) throw PrefDbError(SQLITE_IOERR, fmt::format("cannot read {}", file.string()));
  try {
    return ReadSaveCode(text);
  } catch (const SaveCodeError& e) {
    throw SaveCodeError(e.fault(), fmt::format("{}: {}", file.string(), e.what()));
  }
}

void WriteTransferFile(const fs::path& file, const std::string& text) {
  std::error_code error;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), error);
  fs::path partial = file;
  // Beside the target, so that the rename stays within one folder; the process id keeps two
  // running copies off each other's partial file.
  partial += fmt::format(".partial-{}", getpid());
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    out.flush();
    if (!out) {
      fs::remove(partial, error);
      throw PrefDbError(SQLITE_CANTOPEN, fmt::format("cannot write {}", file.string()));
    }
  }
  fs::rename(partial, file, error);
  if (error) {
    // A second code, so that the removal cannot overwrite the rename's error before its message is
    // used.
    std::error_code ignored;
    fs::remove(partial, ignored);
    throw PrefDbError(SQLITE_CANTOPEN, fmt::format("cannot write {}: {}", file.string(), error.message()));
  }
}

}  // namespace engine
