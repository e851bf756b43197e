#include "data/KobIniFileCache.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "data/KobSemaphore.h"
#include "engine/base/Assert.h"
#include "engine/base/Create.h"
#include "engine/base/FileUtils.h"
#include "engine/base/FrameHook.h"
#include "engine/base/Log.h"

namespace kob {
namespace {

/// Reads and parses the file at `fullPath` into `file`. A file that cannot
/// be used is logged, once per load, with the reason: its lookups all give ""
/// and 0, which the data otherwise lets pass (a level with pass score 0).
bool loadIniFile(const std::string& fullPath, KobIniFile& file) {
  std::vector<unsigned char> bytes;
  std::string rejection;
  if (!engine::FileUtils::getFileData(fullPath, bytes)) {
    rejection = "cannot be read (no such file in the resource folders)";
  } else if (file.parseBytes(bytes.data(), bytes.size(), rejection)) {
    return true;
  }
  engine::log("INI file %s not used, every value in it reads as empty: %s", fullPath.c_str(), rejection.c_str());
  return false;
}

}  // namespace

/// What the background loading needs: made on the first request, it lives as
/// long as the cache. The two mutexes are never held together.
struct KobIniFileCache::Loader {
  std::deque<_AsyncStruct*> requests;
  std::mutex requestMutex;
  std::deque<_IniFileInfo*> results;
  std::mutex resultMutex;
  KobSemaphore pending;  ///< one count per request posted, one more to stop
  std::atomic<bool> quit{false};
  std::thread thread;
};

KobIniFileCache* KobIniFileCache::sharedKobIniFileCache() {
  static KobIniFileCache* s_instance = [] {
    auto* cache = new KobIniFileCache();
    cache->init();
    return cache;
  }();
  return s_instance;
}

KobIniFileCache* KobIniFileCache::create() { return engine::create<KobIniFileCache>(); }

KobIniFileCache::KobIniFileCache() = default;

bool KobIniFileCache::init() {
  m_files.clear();
  return true;
}

KobIniFileCache::~KobIniFileCache() {
  if (m_loader) {
    engine::unscheduleEveryFrame(this, engine::memberCallback<&KobIniFileCache::addIniFileAsyncCallBack>());
    m_loader->quit.store(true);
    m_loader->pending.post();
    m_loader->thread.join();
    for (_IniFileInfo* info : m_loader->results) discard(info);
  }
  for (auto& entry : m_files) entry.second->release();
}

void KobIniFileCache::removeAllFiles() {
  for (auto& entry : m_files) entry.second->release();
  m_files.clear();
}

KobIniFile* KobIniFileCache::store(const std::string& fullPath, KobIniFile* file) {
  auto inserted = m_files.emplace(fullPath, file);
  if (inserted.second) file->retain();
  return inserted.first->second;
}

KobIniFile* KobIniFileCache::addFile(const char* path) {
  if (!KOB_ASSERT(path)) return nullptr;
  return getIniFileByPath(path);
}

KobIniFile* KobIniFileCache::getIniFileByPath(const std::string& path) {
  const std::string fullPath = engine::FileUtils::fullPathForFilename(path);
  const auto cached = m_files.find(fullPath);
  if (cached != m_files.end()) return cached->second;

  auto* file = new KobIniFile();
  // A rejected file stays empty and is cached all the same: it is not read again.
  loadIniFile(fullPath, *file);
  KobIniFile* cachedFile = store(fullPath, file);
  file->release();
  return cachedFile;
}

std::string KobIniFileCache::getString(const std::string& path, const std::string& section,
                                       const std::string& key) {
  return getIniFileByPath(path)->getString(section, key);
}

int KobIniFileCache::getInt(const std::string& path, const std::string& section, const std::string& key) {
  return getIniFileByPath(path)->getInt(section, key);
}

float KobIniFileCache::getFloat(const std::string& path, const std::string& section, const std::string& key) {
  return getIniFileByPath(path)->getFloat(section, key);
}

double KobIniFileCache::getDouble(const std::string& path, const std::string& section,
                                  const std::string& key) {
  return getIniFileByPath(path)->getDouble(section, key);
}

engine::Rect KobIniFileCache::getRect(const std::string& path, const std::string& section,
                                      const std::string& key) {
  return getIniFileByPath(path)->getRect(section, key);
}

engine::Point KobIniFileCache::getPoint(const std::string& path, const std::string& section,
                                        const std::string& key) {
  return getIniFileByPath(path)->getPoint(section, key);
}

engine::Size KobIniFileCache::getSize(const std::string& path, const std::string& section,
                                      const std::string& key) {
  return getIniFileByPath(path)->getSize(section, key);
}

bool KobIniFileCache::getImageInfo(const std::string& path, const std::string& section,
                                   const std::string& key, std::string& name, engine::Point& pos) {
  return getIniFileByPath(path)->getImageInfo(section, key, name, pos);
}

int KobIniFileCache::getIntByIndex(const std::string& path, const std::string& section,
                                   const std::string& key, unsigned index) {
  return getIniFileByPath(path)->getIntByIndex(section, key, index);
}

std::vector<std::string> KobIniFileCache::getSectionList(const std::string& path) {
  return getIniFileByPath(path)->getSectionList();
}

std::vector<std::string> KobIniFileCache::getStringList(const std::string& path, const std::string& section,
                                                        const std::string& key) {
  return getIniFileByPath(path)->getStringList(section, key);
}

void KobIniFileCache::addFileAsync(const char* path, engine::Ref* target, IniFileLoadedCallback callback) {
  if (!KOB_ASSERT(path)) return;
  const auto cached = m_files.find(engine::FileUtils::fullPathForFilename(path));
  if (cached != m_files.end()) {
    engine::invoke(target, callback, cached->second);
    return;
  }
  if (target) target->retain();
  if (!m_loader) startLoader();
  auto* request = new _AsyncStruct{path, target, callback};
  {
    std::lock_guard<std::mutex> lock(m_loader->requestMutex);
    m_loader->requests.push_back(request);
  }
  m_loader->pending.post();
}

void KobIniFileCache::startLoader() {
  m_loader = std::make_unique<Loader>();
  m_loader->thread = std::thread(&KobIniFileCache::thread_main, this);
  engine::scheduleEveryFrame(this, engine::memberCallback<&KobIniFileCache::addIniFileAsyncCallBack>());
}

void KobIniFileCache::thread_main() {
  Loader& loader = *m_loader;
  for (;;) {
    loader.pending.wait();
    _AsyncStruct* request = nullptr;
    {
      std::lock_guard<std::mutex> lock(loader.requestMutex);
      if (!loader.requests.empty()) {
        request = loader.requests.front();
        loader.requests.pop_front();
      }
    }
    if (!request) {
      if (loader.quit.load()) return;
      continue;
    }
    // A cache being destroyed only hands its requests back to be freed.
    KobIniFile* file = nullptr;
    if (!loader.quit.load()) {
      file = new KobIniFile();
      if (!loadIniFile(engine::FileUtils::fullPathForFilename(request->filename), *file)) {
        // The target belongs to the main thread: the request goes back there
        // to be released, and gives no callback.
        file->release();
        file = nullptr;
      }
    }
    auto* result = new _IniFileInfo{request, file};
    std::lock_guard<std::mutex> lock(loader.resultMutex);
    loader.results.push_back(result);
  }
}

void KobIniFileCache::addIniFileAsyncCallBack(float) {
  if (!m_loader) return;
  for (;;) {
    _IniFileInfo* info = nullptr;
    {
      std::lock_guard<std::mutex> lock(m_loader->resultMutex);
      if (m_loader->results.empty()) return;
      info = m_loader->results.front();
      m_loader->results.pop_front();
    }
    // A rejected file only frees its request; it does not use up the frame.
    if (!info->iniFile) {
      discard(info);
      continue;
    }
    _AsyncStruct* request = info->asyncStruct;
    // A file cached meanwhile (by addFile or a twin request) stays: pointers
    // to it may be held already.
    KobIniFile* file = store(engine::FileUtils::fullPathForFilename(request->filename), info->iniFile);
    // The callback may drop the last reference to this cache: nothing below
    // touches a member.
    engine::invoke(request->target, request->callback, file);
    discard(info);
    return;
  }
}

void KobIniFileCache::discard(_IniFileInfo* info) {
  if (info->asyncStruct->target) info->asyncStruct->target->release();
  if (info->iniFile) info->iniFile->release();
  delete info->asyncStruct;
  delete info;
}

}  // namespace kob
