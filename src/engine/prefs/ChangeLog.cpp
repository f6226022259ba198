#include "engine/prefs/ChangeLog.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <vector>
#include <iterator>

#include "engine/prefs/ByteCoding.h"
#include "engine/prefs/PrefDbError.h"
#include "engine/prefs/SaveFiles.h"

namespace engine {

namespace {

constexpr uint32_t kMagic = 0xE1D0C4A7u;
constexpr std::string_view kMagicBytes{"\xE1\xD0\xC4\xA7", 4};
constexpr size_t kHeaderBytes = 12;
// No record of a save comes near this (a whole store is a few kilobytes): a longer length is damage.
constexpr uint32_t kLongestBody = 64u << 20;

constexpr char kDeleted = 'd';
#ifdef __EMSCRIPTEN__
// The browser keeps its files in memory and stores each one whole: there is no device page to
// spare, and space set aside would only be stored as zeros.
constexpr bool kOnADevice = false;
#else
constexpr bool kOnADevice = true;
#endif
// The unit in which the system writes a file to the device.
constexpr uint64_t kDevicePage = 4096;
// Space is set aside for the log this much at a time: about a minute of syncs.
constexpr int kReserveStep = 256 * 1024;

// A whole record read from the log.
struct Found {
  uint64_t round = 0;
  PrefBatch changes;
  size_t length = 0;  // with its header
};

// The record's body; a ByteCodingError when it ends too soon.
void ReadBody(std::string_view body, Found& found) {
  ByteReader reader(body);
  const auto whole = reader.Take(1)[0];
  found.changes.replaceAll = whole == 1;
  found.round = reader.Varint();
  const uint64_t count = reader.Varint();
  for (uint64_t i = 0; i < count; ++i) {
    const char kind = reader.Take(1)[0];
    const std::string_view key = reader.Bytes();
    PrefValue value;
    switch (kind) {
      case 'i':
        value = static_cast<int32_t>(static_cast<uint32_t>(reader.BigEndian(4)));
        break;
      case 'f':
        value = FloatOf(static_cast<uint32_t>(reader.BigEndian(4)));
        break;
      case 't':
        value = std::string(reader.Bytes());
        break;
      case kDeleted:
        found.changes.Note(key, nullptr);
        continue;
      default:
        throw ByteCodingError("a value of an unknown kind");
    }
    found.changes.Note(key, &value);
  }
  if (!reader.AtEnd()) throw ByteCodingError("bytes after its last key");
}

// The whole record that starts at `at`, if one does.
std::optional<Found> RecordAt(std::string_view bytes, size_t at) {
  if (bytes.size() - at < kHeaderBytes) return std::nullopt;
  ByteReader header(bytes.substr(at, kHeaderBytes));
  if (header.BigEndian(4) != kMagic) return std::nullopt;
  const auto crc = static_cast<uint32_t>(header.BigEndian(4));
  const uint64_t length = header.BigEndian(4);
  if (length > kLongestBody || length > bytes.size() - at - kHeaderBytes) return std::nullopt;
  const std::string_view checked = bytes.substr(at + 8, 4 + length);
  if (Crc32(checked) != crc) return std::nullopt;
  Found found;
  found.length = kHeaderBytes + length;
  try {
    ReadBody(checked.substr(4), found);
  } catch (const ByteCodingError&) {
    return std::nullopt;  // sound to its checksum, yet not a record this game writes
  }
  return found;
}

}  // namespace

std::filesystem::path ChangeLog::PathFor(const std::filesystem::path& save) { return WithSuffix(save, kChangeLogSuffix); }

ChangeLog::Replay ChangeLog::Parse(std::string_view bytes) {
  // Each whole record in the order of the file, and before each whether bytes other than zeros
  // were passed over to reach it.
  std::vector<std::pair<Found, bool>> found;
  bool skippedData = false;
  size_t at = 0;
  while (at < bytes.size()) {
    if (auto record = RecordAt(bytes, at)) {
      at += record->length;
      found.emplace_back(std::move(*record), skippedData);
      skippedData = false;
      continue;
    }
    // Not a record here: on to the next place one may start, past zeros and damage alike.
    const size_t next = std::min(bytes.find(kMagicBytes, at + 1), bytes.size());
    skippedData = skippedData || bytes.substr(at, next - at).find_first_not_of('\0') != std::string_view::npos;
    at = next;
  }
  Replay replay;
  replay.bytes = bytes.size();
  for (const auto& [record, after] : found) replay.round = std::max(replay.round, record.round);
  // The last round was written from the start of the file on, whole records and zeros: what
  // else lies before its last record is damage (bytes that are no record, or a record of an
  // earlier round where a page of this one never reached the device). After it lie what is
  // left of earlier rounds, which the file took before this round began, and a record cut short.
  // Its records are taken in order up to the first damage and none after it: a later record
  // without the one before would make a game that never was (a collection kept, the purchase
  // before it lost), where stopping there is the game as it stood a moment earlier.
  size_t last = found.size();
  for (size_t i = 0; i < found.size(); ++i)
    if (found[i].first.round == replay.round) last = i;
  bool damaged = false;
  for (size_t i = 0; i < found.size() && i <= last; ++i) {
    auto& [record, afterDamage] = found[i];
    damaged = damaged || afterDamage || record.round != replay.round;
    if (record.round != replay.round) continue;
    if (damaged) {
      ++replay.damaged;
      continue;
    }
    ++replay.records;
    replay.changes.Merge(record.changes);
  }
  return replay;
}

ChangeLog::Replay ChangeLog::Read(const std::filesystem::path& save) {
  const std::filesystem::path path = PathFor(save);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return {};
  std::ifstream in(path, std::ios::binary);
  std::string bytes(std::istreambuf_iterator<char>(in), {});
  if (in.bad() || !in.is_open())
    throw PrefDbError(SQLITE_IOERR_READ, fmt::format("cannot read its change log {}", path.string()));
  return Parse(bytes);
}

std::string ChangeLog::Encode(const PrefBatch& batch, uint64_t round) {
  std::string body;
  body += static_cast<char>(batch.replaceAll ? 1 : 0);
  PutVarint(body, round);
  PutVarint(body, batch.changes.size());
  for (const auto& [key, value] : batch.changes) {
    if (!value) {
      body += kDeleted;
      PutBytes(body, key);
      continue;
    }
    const char kind = std::holds_alternative<int32_t>(*value) ? 'i' : std::holds_alternative<float>(*value) ? 'f' : 't';
    body += kind;
    PutBytes(body, key);
    if (const auto* number = std::get_if<int32_t>(&*value)) PutBigEndian(body, static_cast<uint32_t>(*number), 4);
    if (const auto* real = std::get_if<float>(&*value)) PutBigEndian(body, BitsOf(*real), 4);
    if (const auto* text = std::get_if<std::string>(&*value)) PutBytes(body, *text);
  }
  std::string length;
  PutBigEndian(length, body.size(), 4);
  std::string record;
  PutBigEndian(record, kMagic, 4);
  PutBigEndian(record, Crc32(length + body), 4);
  return record + length + body;
}

ChangeLog::ChangeLog(const std::filesystem::path& save, const std::string& vfs, uint64_t round)
    : _name(PathFor(save).string()), _round(round) {
  _vfs = sqlite3_vfs_find(vfs.empty() ? nullptr : vfs.c_str());
  if (!_vfs) throw PrefDbError(SQLITE_ERROR, fmt::format("no file system named {}", vfs));
  // The VFS reads parameters after a file's name, which end with two zero bytes.
  _name.push_back('\0');
  _storage = std::make_unique<char[]>(static_cast<size_t>(_vfs->szOsFile));
  auto* file = reinterpret_cast<sqlite3_file*>(_storage.get());
  int opened = 0;
  // Opened as a journal: the file takes the save's owner and permissions.
  Check(_vfs->xOpen(_vfs, _name.c_str(), file,
                    SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_MAIN_JOURNAL, &opened),
        "open its change log");
  _file = file;
  sqlite3_int64 size = 0;
  Check(_file->pMethods->xFileSize(_file, &size), "read the size of its change log");
  _reserved = static_cast<uint64_t>(size);
}

ChangeLog::~ChangeLog() {
  auto* file = reinterpret_cast<sqlite3_file*>(_storage.get());
  if (file && file->pMethods) file->pMethods->xClose(file);
}

void ChangeLog::Append(const PrefBatch& batch) {
  _record = Encode(batch, _round);
  Reserve(_end + _record.size());
  // The platform's VFS writes at most 128 KiB a call (SQLite's pages are smaller).
  constexpr size_t kLongestWrite = 64 * 1024;
  for (size_t done = 0; done < _record.size(); done += kLongestWrite) {
    const size_t part = std::min(kLongestWrite, _record.size() - done);
    Check(_file->pMethods->xWrite(_file, _record.data() + done, static_cast<int>(part),
                                  static_cast<sqlite3_int64>(_end + done)),
          "write its change log");
  }
  _end += _record.size();
}

void ChangeLog::Sync() {
  // The next record starts on a device page of its own: the page that holds the end of this
  // one is clean once synced, and writing after it would make the next sync write it again.
  // The rest of the page is written with zeros now, while it is dirty anyway, so that nothing
  // of an earlier round lies between this round's records.
  const uint64_t pageEnd = kOnADevice ? (_end + kDevicePage - 1) / kDevicePage * kDevicePage : _end;
  if (pageEnd > _end) {
    _record.assign(static_cast<size_t>(pageEnd - _end), '\0');
    Check(_file->pMethods->xWrite(_file, _record.data(), static_cast<int>(_record.size()),
                                  static_cast<sqlite3_int64>(_end)),
          "write its change log");
    _end = pageEnd;
  }
  Check(_file->pMethods->xSync(_file, SQLITE_SYNC_NORMAL), "sync its change log");
}

void ChangeLog::StartAgain() {
  // Overwritten from the start rather than cut short: a sync of a write that makes the file
  // longer writes two device pages (the page and the file's new length), one in place.
  ++_round;
  _end = 0;
}

void ChangeLog::Reserve(uint64_t size) {
  if (!kOnADevice || size <= _reserved) return;
  // A sync of a write that makes the file longer writes two device pages (the page and the
  // file's new length); space set aside beforehand (read as zeros) takes one. Where the file
  // system cannot set space aside, or has none left, the write goes on without it and says
  // itself whether it fits.
  int step = kReserveStep;
  auto wanted = static_cast<sqlite3_int64>((size + kReserveStep - 1) / kReserveStep * kReserveStep);
  _file->pMethods->xFileControl(_file, SQLITE_FCNTL_CHUNK_SIZE, &step);
  if (_file->pMethods->xFileControl(_file, SQLITE_FCNTL_SIZE_HINT, &wanted) == SQLITE_OK)
    _reserved = static_cast<uint64_t>(wanted);
}

void ChangeLog::Check(int code, const char* doing) const {
  if (code != SQLITE_OK)
    throw PrefDbError(code, fmt::format("cannot {} {}: {}", doing, _name.c_str(), sqlite3_errstr(code)));
}

}  // namespace engine
