/*
 * Puts a layer between SQLite and the platform's file system that can return errors, stall syncs
 * and keep records. SQLite calls the functions in gVfs and gMethods; they count the call, return a
 * fault if one is set, and otherwise pass it to the platform's file. The static FaultyVfs methods
 * change the shared state from the test's thread while a store may be working on another, hence
 * the atomics and the mutex. Install must run before a store is opened with this VFS.
 */
#include "prefs/FaultyVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace prefs_test {

namespace {

// Each fault is the SQLite result code to return, with 0 for none.
std::atomic<int> gOpenFault{0};
std::atomic<int> gWriteFault{0};
std::atomic<int> gShmFault{0};
std::atomic<uint64_t> gCalls{0};
// Guards gHold, gHeld and the two time lists.
std::mutex gMutex;
std::condition_variable gReleased;
bool gHold = false;
int gHeld = 0;
std::vector<FaultyVfs::Clock::time_point> gMainOpens;
std::vector<FaultyVfs::Clock::time_point> gSyncs;
// SQLite keeps pointers to this and to gMethods after registration, so both are static.
sqlite3_vfs gVfs{};
sqlite3_io_methods gMethods{};

sqlite3_vfs* Real() { return static_cast<sqlite3_vfs*>(gVfs.pAppData); }

// Our file record, with the platform's file right behind it.
struct File {
  // Must stay first: SQLite's sqlite3_file pointer is cast to File and back.
  sqlite3_file base;
};

// Adding 1 steps over one File, to the extra room that szOsFile reserves in Install.
sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<File*>(file) + 1); }

void Record(std::vector<FaultyVfs::Clock::time_point>& times) {
  std::lock_guard lock(gMutex);
  times.push_back(FaultyVfs::Clock::now());
}

// The method is looked up in the inner file's own table at call time, since the platform may use
// different tables for different files. It gets the inner file, not ours.
template <class Method, class... Args>
int Forward(Method method, sqlite3_file* file, Args... args) {
  ++gCalls;
  sqlite3_file* inner = Inner(file);
  return (inner->pMethods->*method)(inner, args...);
}

int Close(sqlite3_file* file) { return Forward(&sqlite3_io_methods::xClose, file); }
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  return Forward(&sqlite3_io_methods::xRead, file, buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  // Read once into a local, so a Heal() between the test and the return cannot turn the fault into
  // a 0.
  if (const int fault = gWriteFault) {
    ++gCalls;
    return fault;
  }
  return Forward(&sqlite3_io_methods::xWrite, file, buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  if (const int fault = gWriteFault) {
    ++gCalls;
    return fault;
  }
  return Forward(&sqlite3_io_methods::xTruncate, file, size);
}
int Sync(sqlite3_file* file, int flags) {
  {
    // The wait comes before the fault check, so a sync held here meets the faults in force when it
    // is released. The block ends before the real sync, which keeps HeldSyncs() from waiting on
    // the disk and lets Record take the same mutex.
    std::unique_lock lock(gMutex);
    ++gHeld;
    gReleased.wait(lock, [] { return !gHold; });
    --gHeld;
  }
  if (const int fault = gWriteFault) {
    ++gCalls;
    return fault;
  }
  const int result = Forward(&sqlite3_io_methods::xSync, file, flags);
  // Failed syncs leave no time behind.
  if (result == SQLITE_OK) Record(gSyncs);
  return result;
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) { return Forward(&sqlite3_io_methods::xFileSize, file, size); }
int Lock(sqlite3_file* file, int level) { return Forward(&sqlite3_io_methods::xLock, file, level); }
int Unlock(sqlite3_file* file, int level) { return Forward(&sqlite3_io_methods::xUnlock, file, level); }
int CheckReservedLock(sqlite3_file* file, int* out) {
  return Forward(&sqlite3_io_methods::xCheckReservedLock, file, out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
  return Forward(&sqlite3_io_methods::xFileControl, file, op, arg);
}
int SectorSize(sqlite3_file* file) { return Forward(&sqlite3_io_methods::xSectorSize, file); }
int DeviceCharacteristics(sqlite3_file* file) { return Forward(&sqlite3_io_methods::xDeviceCharacteristics, file); }
int ShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out) {
  if (const int fault = gShmFault) {
    ++gCalls;
    return fault;
  }
  return Forward(&sqlite3_io_methods::xShmMap, file, page, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
  return Forward(&sqlite3_io_methods::xShmLock, file, offset, n, flags);
}
// Returns nothing, so it cannot go through Forward, which returns an int.
void ShmBarrier(sqlite3_file* file) {
  ++gCalls;
  Inner(file)->pMethods->xShmBarrier(Inner(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) { return Forward(&sqlite3_io_methods::xShmUnmap, file, deleteFlag); }
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
  return Forward(&sqlite3_io_methods::xFetch, file, offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
  return Forward(&sqlite3_io_methods::xUnfetch, file, offset, page);
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  ++gCalls;
  // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the open
  // has succeeded.
  file->pMethods = nullptr;
  // Journal and WAL files lack this flag and are not recorded. Recording comes before the fault,
  // so refused attempts count.
  if (flags & SQLITE_OPEN_MAIN_DB) Record(gMainOpens);
  if (const int fault = gOpenFault) return fault;
  sqlite3_file* inner = Inner(file);
  const int result = Real()->xOpen(Real(), name, inner, flags, outFlags);
  // A failed platform open may still have set its own pMethods and need closing. SQLite sees only
  // our null one, so it is closed here.
  if (result == SQLITE_OK)
    file->pMethods = &gMethods;
  else if (inner->pMethods)
    inner->pMethods->xClose(inner);
  return result;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
  ++gCalls;
  return Real()->xDelete(Real(), name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
  ++gCalls;
  return Real()->xAccess(Real(), name, flags, out);
}
// From here down the calls are passed on without being counted.
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return Real()->xFullPathname(Real(), name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return Real()->xDlOpen(Real(), name); }
void DlError(sqlite3_vfs*, int size, char* out) { Real()->xDlError(Real(), size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return Real()->xDlSym(Real(), handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { Real()->xDlClose(Real(), handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return Real()->xRandomness(Real(), size, out); }
int Sleep(sqlite3_vfs*, int micros) { return Real()->xSleep(Real(), micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return Real()->xCurrentTime(Real(), out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return Real()->xGetLastError(Real(), size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return Real()->xCurrentTimeInt64(Real(), out); }

}  // namespace

void FaultyVfs::Install() {
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    // Version 3 of the method table covers the shared memory calls WAL uses and the Fetch pair.
    gMethods = {3,
                Close,
                Read,
                Write,
                Truncate,
                Sync,
                FileSize,
                Lock,
                Unlock,
                CheckReservedLock,
                FileControl,
                SectorSize,
                DeviceCharacteristics,
                ShmMap,
                ShmLock,
                ShmBarrier,
                ShmUnmap,
                Fetch,
                Unfetch};
    // Version 2 reaches up to xCurrentTimeInt64; the system call hooks of version 3 are not
    // provided.
    gVfs.iVersion = 2;
    // SQLite allocates this many bytes per file: our record plus the platform's.
    gVfs.szOsFile = static_cast<int>(sizeof(File)) + real->szOsFile;
    gVfs.mxPathname = real->mxPathname;
    gVfs.zName = kName;
    gVfs.pAppData = real;
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gVfs.xDlOpen = DlOpen;
    gVfs.xDlError = DlError;
    gVfs.xDlSym = DlSym;
    gVfs.xDlClose = DlClose;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = Sleep;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = GetLastError;
    gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 0 keeps the platform's VFS as the default, so only connections that ask for kName come
    // through here.
    sqlite3_vfs_register(&gVfs, 0);
  });
  // Outside call_once, so every Install starts without faults or holds. gCalls runs on, so compare
  // two readings of Calls().
  Heal();
  std::lock_guard lock(gMutex);
  gMainOpens.clear();
  gSyncs.clear();
}

void FaultyVfs::FailOpens(int code) { gOpenFault = code; }

void FaultyVfs::FailWrites(int code) { gWriteFault = code; }

void FaultyVfs::FailShmMaps(int code) { gShmFault = code; }

void FaultyVfs::HoldSyncs() {
  std::lock_guard lock(gMutex);
  gHold = true;
}

void FaultyVfs::Heal() {
  // Faults are cleared before the syncs are let go, so a released sync reaches the disk instead of
  // failing.
  gOpenFault = 0;
  gWriteFault = 0;
  gShmFault = 0;
  {
    // Changed under the mutex so that a sync cannot check gHold, miss the notify and then sleep
    // for good.
    std::lock_guard lock(gMutex);
    gHold = false;
  }
  gReleased.notify_all();
}

int FaultyVfs::HeldSyncs() {
  std::lock_guard lock(gMutex);
  return gHeld;
}

uint64_t FaultyVfs::Calls() { return gCalls; }

std::vector<FaultyVfs::Clock::time_point> FaultyVfs::MainOpens() {
  // Returns a copy made under the lock, which later opens do not change.
  std::lock_guard lock(gMutex);
  return gMainOpens;
}

std::vector<FaultyVfs::Clock::time_point> FaultyVfs::Syncs() {
  std::lock_guard lock(gMutex);
  return gSyncs;
}

}  // namespace prefs_test
