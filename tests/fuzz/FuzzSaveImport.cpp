// Any bytes as a file given to `save import` (read as a save code, or as a save file when they
// start as one), through the whole of the import: either it replaces the save (keeping a
// backup of it), or it refuses and the save and its backups stay exactly as they were.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/SaveTransfer.h"
#include "engine/log/Log.h"
#include "engine/prefs/SaveBackups.h"
#include "engine/prefs/SqlitePrefStore.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), size);
}

// Every file beside the save, with its bytes: what a refused import must leave as it was.
std::string Folder(const fs::path& folder) {
  std::string all;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && !entry.path().filename().string().starts_with("import.save"))
      all += entry.path().string() + "\n" + Bytes(entry.path()) + "\n";
  return all;
}

struct Workplace {
  Workplace() {
    char pattern[] = "/tmp/energy-idle-fuzz-import-XXXXXX";
    if (!mkdtemp(pattern)) std::abort();
    root = pattern;
    static const fs::path removed = root;  // libFuzzer ends the process without running destructors
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(removed, ignored);
    });
    folder = root / "game";
    save = folder / "save.db";
    file = folder / "import.save";
    engine::Log log;
    log.Capture();
    engine::SqlitePrefStore store(save, log);
    store.SetInt("level", 12);
    store.SetString("energy", "123456789012345678901234567890");
    store.SetFloat("MusicVolume", 0.25f);
    store.Flush();
  }
  fs::path root, folder, save, file;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Workplace place;
  static const std::string original = Bytes(place.save);
  Write(place.file, data, size);
  const std::string before = Folder(place.folder);
  std::istringstream in;
  std::ostringstream out, err;
  const int status = app::ImportSave(place.save, place.file, 1'700'000'000, in, out, err);
  if (status == 0) {
    // Back to the one save for the next input; the backup made goes.
    std::error_code ignored;
    fs::remove_all(engine::SaveBackups(place.save).folder(), ignored);
    for (const char* suffix : {"-wal", "-shm"}) fs::remove(place.save.string() + suffix, ignored);
    std::ofstream(place.save, std::ios::binary | std::ios::trunc) << original;
    return 0;
  }
  if (status != 2 || err.str().find("the save is unchanged") == std::string::npos) {
    std::fprintf(stderr, "a refusal that is not one: status %d, %s\n", status, err.str().c_str());
    std::abort();
  }
  if (Folder(place.folder) != before) {
    std::fprintf(stderr, "the import refused (%s) but the save or its backups changed\n", err.str().c_str());
    std::abort();
  }
  return 0;
}
