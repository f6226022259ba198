#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PrefBatch.h"

struct sqlite3_file;
struct sqlite3_vfs;

namespace engine {

// The change log beside a save (`save.db-changes`): each commit appends the keys it changed as
// one record, written at once (what a killed game keeps) and synced with the rest once a second
// (what a power loss keeps). Now and then the SQLite file takes the log's content in one
// transaction, and the log starts a new round from the start of the file, over the last one
// (PrefDatabase). A record holds whole values, so one replayed over a file that already took
// it changes nothing; the records of earlier rounds are in the file already and are passed over.
//
// A record: u32 magic, u32 CRC-32 of what follows it, u32 the length of its body, then the body:
// u8 1 when it is the whole store (every key before it goes) else 0, varint its round, varint
// how many keys, then each: u8 kind ('i' int, 'f' float, 't' text, 'd' deleted), the key
// (varint length and bytes), the value (4 bytes, or varint length and bytes; none when
// deleted). Numbers are big-endian. Zero bytes between records are skipped.
class ChangeLog {
 public:
  // What a log holds.
  struct Replay {
    // Every whole record of the last round, merged in order.
    PrefBatch changes;
    size_t records = 0;
    // Whole records of the last round left out because damage lies before them.
    size_t damaged = 0;
    // The last round written (0: none).
    uint64_t round = 0;
    uintmax_t bytes = 0;
  };

  static std::filesystem::path PathFor(const std::filesystem::path& save);
  // What the log beside `save` holds; nothing when there is none. Throws PrefDbError when it
  // exists and cannot be read.
  static Replay Read(const std::filesystem::path& save);
  static Replay Parse(std::string_view bytes);
  // `batch` as one record of `round`.
  static std::string Encode(const PrefBatch& batch, uint64_t round);

  // Opens (creates) the log beside `save` through the SQLite VFS `vfs` (empty: the platform's)
  // for the round `round`, written from the start of the file on: a round after every one the
  // file holds. Throws PrefDbError.
  ChangeLog(const std::filesystem::path& save, const std::string& vfs, uint64_t round);
  ~ChangeLog();
  ChangeLog(const ChangeLog&) = delete;
  ChangeLog& operator=(const ChangeLog&) = delete;

  // Writes `batch` as one record. On failure (PrefDbError) the next append writes over
  // whatever part of it got in.
  void Append(const PrefBatch& batch);
  // Puts everything appended on the device; the next record starts on a device page of its own.
  void Sync();
  // Starts the next round: what the log held is in the SQLite file for good.
  void StartAgain();
  // What this round has written.
  uint64_t Size() const { return _end; }

 private:
  void Check(int code, const char* doing) const;
  // Sets space aside for the log to grow to `size` without growing the file.
  void Reserve(uint64_t size);

  std::string _name;  // kept for the VFS, which holds on to it while the file is open
  sqlite3_vfs* _vfs = nullptr;
  std::unique_ptr<char[]> _storage;
  sqlite3_file* _file = nullptr;
  uint64_t _round;
  uint64_t _end = 0;
  uint64_t _reserved = 0;
  std::string _record;
};

}  // namespace engine
