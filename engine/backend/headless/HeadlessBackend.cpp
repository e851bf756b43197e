/*
 * Stands in for a real platform by keeping records. Pictures become map entries with a size and,
 * for text, a layout. Between `beginTarget` and `endTarget` each draw is reduced to a
 * `DrawRecord`: window draws gather in `m_recording` and become `m_lastFrame` when the window
 * target ends, while draws into other targets pile up in `m_targetDraws`. Sound calls are logged
 * through `noteSound`, and music calls also update the state that the getters report.
 */
#include "engine/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/ImageFile.h"
#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine {

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend& HeadlessBackend::shared() {
  // Created on first use and not destroyed at exit, so destructors of static objects can still
  // reach it.
  static HeadlessBackend* s_backend = new HeadlessBackend();
  return *s_backend;
}

TextureInfo HeadlessBackend::add(TextureEntry entry) {
  // Ids count up from 1, leaving 0 for no picture; releasing a picture does not free its id for
  // the next.
  const TextureId id = m_nextId++;
  TextureInfo info{id, entry.width, entry.height};
  m_textures.emplace(id, std::move(entry));
  return info;
}

TextureInfo HeadlessBackend::loadTexture(const std::string& path) {
  TextureEntry entry;
  if (!ImageFile::readSize(path, entry.width, entry.height)) return {};
  return add(std::move(entry));
}

TextureInfo HeadlessBackend::createTexture(int width, int height, const std::uint8_t* /*rgba*/) {
  if (width <= 0 || height <= 0) return {};
  TextureEntry entry;
  entry.width = width;
  entry.height = height;
  return add(std::move(entry));
}

TextureInfo HeadlessBackend::createTextTexture(const FontSpec& /*font*/, const TextLayout& layout) {
  TextureEntry entry;
  // Rounded up, and at least 1, so empty text still makes a picture: a box of 10.2 x 0 becomes 11
  // x 1.
  entry.width = std::max(1, static_cast<int>(std::ceil(layout.size.width)));
  entry.height = std::max(1, static_cast<int>(std::ceil(layout.size.height)));
  entry.isText = true;
  entry.layout = layout;
  return add(std::move(entry));
}

TextureInfo HeadlessBackend::createRenderTarget(int width, int height) { return createTexture(width, height, nullptr); }

bool HeadlessBackend::reloadTexture(TextureId id, const std::string& path) {
  auto found = m_textures.find(id);
  if (found == m_textures.end()) return false;
  // The new size goes straight into the entry, so the id stays valid.
  return ImageFile::readSize(path, found->second.width, found->second.height);
}

void HeadlessBackend::releaseTexture(TextureId id) { m_textures.erase(id); }

float HeadlessBackend::measureText(const FontSpec& font, const std::string& utf8) {
  float width = 0.0f;
  // Narrow below U+0300 (Latin and friends), full width above; a bad byte is a narrow character of its own.
  for (std::size_t at = 0; at < utf8.size();) {
    // The call itself moves `at` forward. At size 20, one Latin letter and one Chinese character
    // give 10 + 20 = 30.
    width += nextCodePointOrByte(utf8, at) < 0x300 ? font.size * 0.5f : font.size;
  }
  return width;
}

// Rounded up to whole pixels: size 12 gives 14.4, so 15.
float HeadlessBackend::lineHeight(const FontSpec& font) { return std::ceil(font.size * 1.2f); }

void HeadlessBackend::beginTarget(TextureId target, const Color4B* /*clear*/) {
  if (!m_saidNoPixels) {
    log("headless backend: frames are recorded, no pixels are drawn");
    m_saidNoPixels = true;
  }
  // After the swap in `endTarget` this list holds an older frame's draws, which must not leak into
  // the new one.
  if (target == 0) m_recording.clear();
  m_targets.push_back(target);
}

void HeadlessBackend::draw(const DrawCall& call) {
  // The first vertex is read below to start the bounds and give the colour.
  if (call.vertexCount <= 0) return;
  DrawRecord record;
  record.node = call.source;
  record.texture = call.texture;
  record.textureId = call.textureId;
  record.target = m_targets.empty() ? 0 : m_targets.back();
  float minX = call.vertices[0].x, maxX = minX, minY = call.vertices[0].y, maxY = minY;
  for (int i = 1; i < call.vertexCount; ++i) {
    minX = std::min(minX, call.vertices[i].x);
    maxX = std::max(maxX, call.vertices[i].x);
    minY = std::min(minY, call.vertices[i].y);
    maxY = std::max(maxY, call.vertices[i].y);
  }
  // Corners (10, 20), (50, 20) and (10, 60) give origin (10, 20) and size 40 x 40.
  record.bounds = Rect(minX, minY, maxX - minX, maxY - minY);
  record.color = call.vertices[0].color;
  record.vertexCount = call.vertexCount;
  record.clipped = m_clipped;
  record.clip = m_clip;
  if (record.target == 0) {
    m_recording.push_back(record);
  } else {
    m_targetDraws.push_back(record);
  }
}

void HeadlessBackend::setScissor(const Rect* windowRect) {
  // Without clipping `m_clip` keeps its old value, so a record's `clip` counts only when `clipped`
  // is set.
  m_clipped = windowRect != nullptr;
  if (windowRect) m_clip = *windowRect;
}

void HeadlessBackend::endTarget() {
  if (m_targets.empty()) return;
  const TextureId target = m_targets.back();
  m_targets.pop_back();
  // Only a finished frame is published; `lastFrame` stays whole while the next one is recorded.
  if (target == 0) m_lastFrame.swap(m_recording);
  m_clipped = false;
}

bool HeadlessBackend::savePicture(TextureId target, const std::string& path) {
  // The window has no entry, as ids start at 1, so it is saved as a single pixel.
  int width = 1, height = 1;
  auto found = m_textures.find(target);
  if (found != m_textures.end()) {
    width = found->second.width;
    height = found->second.height;
  }
  // Widened to `size_t` first, so the byte count is not computed in `int`.
  return ImageFile::writePng(path, width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4, 0));
}

// Textures, music state and a frame still being recorded are kept.
void HeadlessBackend::clearRecords() {
  m_lastFrame.clear();
  m_targetDraws.clear();
  m_soundLog.clear();
}

Size HeadlessBackend::textureSize(TextureId id) const {
  auto found = m_textures.find(id);
  if (found == m_textures.end()) return Size();
  return Size(static_cast<float>(found->second.width), static_cast<float>(found->second.height));
}

const TextLayout* HeadlessBackend::textLayout(TextureId id) const {
  auto found = m_textures.find(id);
  // Points into the map entry: it survives adding other textures but not the release of this one.
  return found == m_textures.end() || !found->second.isText ? nullptr : &found->second.layout;
}

void HeadlessBackend::noteSound(const char* call, const std::string& path) {
  if (!m_saidNoSound) {
    log("headless backend: sound calls are recorded, nothing is played");
    m_saidNoSound = true;
  }
  m_soundLog.push_back({call, path});
}

bool HeadlessBackend::preloadMusic(const std::string& path) {
  noteSound("preloadMusic", path);
  return true;
}

void HeadlessBackend::playMusic(const std::string& path, bool loop) {
  noteSound("playMusic", path);
  m_music = path;
  m_musicLoop = loop;
  m_musicPlaying = true;
  m_musicPaused = false;
}

void HeadlessBackend::stopMusic(bool releaseData) {
  noteSound("stopMusic", releaseData ? "release" : "");
  m_musicPlaying = false;
  m_musicPaused = false;
  // A plain stop keeps the name, so `currentMusic` still reports it.
  if (releaseData) m_music.clear();
}

void HeadlessBackend::pauseMusic() {
  noteSound("pauseMusic", m_music);
  // Without this check `isMusicPaused` would be true with no music started.
  if (m_musicPlaying) m_musicPaused = true;
}

void HeadlessBackend::resumeMusic() {
  noteSound("resumeMusic", m_music);
  m_musicPaused = false;
}

void HeadlessBackend::rewindMusic() { noteSound("rewindMusic", m_music); }

void HeadlessBackend::setMusicVolume(float volume) {
  // The record's `path` field carries the argument as text: 0.5 is logged as "0.500000".
  noteSound("setMusicVolume", std::to_string(volume));
  m_musicVolume = volume;
}

bool HeadlessBackend::preloadEffect(const std::string& path) {
  noteSound("preloadEffect", path);
  return true;
}

void HeadlessBackend::unloadEffect(const std::string& path) { noteSound("unloadEffect", path); }

unsigned int HeadlessBackend::playEffect(const std::string& path, bool loop) {
  // The record has no loop field, so the call name tells the two apart.
  noteSound(loop ? "playEffectLooped" : "playEffect", path);
  // Starts at 1, since effect ids are never 0.
  return m_nextEffectId++;
}

void HeadlessBackend::stopEffect(unsigned int id) { noteSound("stopEffect", std::to_string(id)); }
void HeadlessBackend::pauseEffect(unsigned int id) { noteSound("pauseEffect", std::to_string(id)); }
void HeadlessBackend::resumeEffect(unsigned int id) { noteSound("resumeEffect", std::to_string(id)); }
void HeadlessBackend::stopAllEffects() { noteSound("stopAllEffects", ""); }
void HeadlessBackend::pauseAllEffects() { noteSound("pauseAllEffects", ""); }
void HeadlessBackend::resumeAllEffects() { noteSound("resumeAllEffects", ""); }

void HeadlessBackend::setEffectsVolume(float volume) {
  noteSound("setEffectsVolume", std::to_string(volume));
  m_effectsVolume = volume;
}

}  // namespace engine
