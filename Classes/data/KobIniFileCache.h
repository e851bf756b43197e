#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/KobIniFile.h"
#include "engine/base/Geometry.h"
#include "engine/base/MemberCallback.h"
#include "engine/base/Ref.h"

namespace kob {

/// Called on the main thread with a file loaded in the background.
using IniFileLoadedCallback = engine::MemberCallback<KobIniFile*>;

/// A pending background load.
struct _AsyncStruct {
  std::string filename;  ///< as the caller gave it
  engine::Ref* target;  ///< retained while the load is pending; may be null
  IniFileLoadedCallback callback;
};

/// A finished background load, waiting for the main thread.
struct _IniFileInfo {
  _AsyncStruct* asyncStruct;
  KobIniFile* iniFile;  ///< the creation reference; null when the file was rejected
};

/// The process-wide cache of data files by full path: each file is read once,
/// at once or on a loader thread whose results reach the main thread through
/// the per-frame hook, one per frame, in request order. Everything but the
/// loader thread's own work happens on the main thread.
class KobIniFileCache : public engine::Ref {
 public:
  /// The instance, created on first use and never destroyed.
  static KobIniFileCache* sharedKobIniFileCache();
  /// A cache of its own, autoreleased (the shared one is what the game uses).
  static KobIniFileCache* create();

  KobIniFileCache();
  virtual bool init();

  /// The cached file for `path`, or the file read and cached now. A missing
  /// or rejected file is cached empty, so every lookup in it yields "" or 0.
  /// A null path is a failed check and gives null. The cache keeps the file
  /// alive.
  KobIniFile* addFile(const char* path);
  /// `addFile` for a path that cannot be null.
  KobIniFile* getIniFileByPath(const std::string& path);

  // The file's getters, loading the file on demand.
  std::string getString(const std::string& path, const std::string& section, const std::string& key);
  int getInt(const std::string& path, const std::string& section, const std::string& key);
  float getFloat(const std::string& path, const std::string& section, const std::string& key);
  double getDouble(const std::string& path, const std::string& section, const std::string& key);
  engine::Rect getRect(const std::string& path, const std::string& section, const std::string& key);
  engine::Point getPoint(const std::string& path, const std::string& section, const std::string& key);
  engine::Size getSize(const std::string& path, const std::string& section, const std::string& key);
  bool getImageInfo(const std::string& path, const std::string& section, const std::string& key,
                    std::string& name, engine::Point& pos);
  int getIntByIndex(const std::string& path, const std::string& section, const std::string& key,
                    unsigned index);
  std::vector<std::string> getSectionList(const std::string& path);
  std::vector<std::string> getStringList(const std::string& path, const std::string& section,
                                         const std::string& key);

  /// Calls `target->callback(file)` with the file for `path`: at once when it
  /// is cached, else on the main thread in a later frame once the loader
  /// thread has read it. A rejected or missing file gives no call. The target
  /// is retained until then. A null path is a failed check.
  void addFileAsync(const char* path, engine::Ref* target, IniFileLoadedCallback callback);

  /// Forgets every cached file, so each is read again on its next use (memory
  /// warnings, and measuring a cold start). Pointers handed out before stay
  /// valid only while their holders retain them.
  void removeAllFiles();

  /// The per-frame hook: hands at most one loaded file to its requester.
  void addIniFileAsyncCallBack(float deltaSeconds);

 protected:
  /// Stops the loader thread once it has emptied its queue, and drops the
  /// results nobody collected.
  ~KobIniFileCache() override;

 private:
  struct Loader;

  void startLoader();
  void thread_main();
  /// Caches `file` under `fullPath` unless a file is there already, and
  /// returns the cached one.
  KobIniFile* store(const std::string& fullPath, KobIniFile* file);
  /// Releases what a finished request holds, without a callback.
  static void discard(_IniFileInfo* info);

  std::map<std::string, KobIniFile*> m_files;  ///< by full path; each retained
  std::unique_ptr<Loader> m_loader;  ///< made on the first background request
};

}  // namespace kob
