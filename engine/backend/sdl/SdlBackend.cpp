/*
 * Carries out the engine's backend calls with SDL, keeping loaded pictures, fonts and sounds in
 * maps until they are released or the backend goes. Drawing runs from beginTarget through draw and
 * setScissor to endTarget; vertices gather in one batch, which flush sends before the picture,
 * clip or target changes. Target 0 is the canvas, and ending it as the outermost target shows the
 * frame in the window. Sound depends on openAudio having succeeded; otherwise the play calls
 * return without playing and the rest carries on.
 */
#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace engine {
namespace {

// The surface stays with the caller, who frees it. A null surface gives a null texture, so callers
// can pass on a failed load unchecked.
SDL_Texture* textureFromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

/// Reads the pixels of the renderer's current target into a PNG file.
bool saveCurrentTarget(SDL_Renderer* renderer, int width, int height, const std::string& path) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
  if (!surface) return false;
  // The PNG is written only if the pixels could be read; the surface is freed either way.
  bool saved = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0 &&
               IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::create(const SdlWindowOptions& options, std::string& error) {
  // The constructor is private, which rules out make_unique. If start fails halfway, the pointer
  // destroys the partly built backend, and the destructor tests the window, renderer and canvas
  // before destroying them.
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  if (!backend->start(options, error)) return nullptr;
  return backend;
}

// Each step needs the one before it: video, window, renderer, canvas. A failure up to the canvas
// fills `error` and returns false; sound comes last and cannot make the start fail.
bool SdlBackend::start(const SdlWindowOptions& options, std::string& error) {
  m_width = std::max(1, options.width);
  m_height = std::max(1, options.height);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    error = std::string("SDL video: ") + SDL_GetError();
    return false;
  }
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf: ") + TTF_GetError();
    return false;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  m_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, m_width,
                              m_height, flags);
  if (!m_window) {
    error = std::string("SDL window: ") + SDL_GetError();
    return false;
  }
  m_renderer = createRenderer(m_window, options.renderer, error);
  if (!m_renderer) return false;
  // The canvas keeps this size when the window is resized, so drawing and scissor code can go on
  // using window units.
  m_canvas.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, m_width, m_height);
  if (!m_canvas.texture) {
    error = std::string("SDL canvas: ") + SDL_GetError();
    return false;
  }
  m_canvas.width = m_width;
  m_canvas.height = m_height;
  // SDL 2 can start with text input switched on; here it waits for setTextInputActive.
  SDL_StopTextInput();
  openAudio();
  log("sdl backend: renderer %s, video driver %s, audio %s", name().c_str(), videoDriver().c_str(),
      m_audioOpen ? audioDriver().c_str() : "off");
  return true;
}

void SdlBackend::openAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log("sdl backend: no sound device (%s); the game runs silent", SDL_GetError());
    // Marks the message as given, so noteNoSound does not log it again at the first play call.
    m_saidNoSound = true;
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    log("sdl backend: cannot open sound (%s); the game runs silent", Mix_GetError());
    m_saidNoSound = true;
    // Undone here because the destructor quits the audio subsystem only when m_audioOpen is set.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // At most sixteen effects sound at once; with no channel free, playEffect returns 0.
  Mix_AllocateChannels(16);
  m_audioOpen = true;
}

SdlBackend::~SdlBackend() {
  // Playback is halted before its data is freed, and the data is freed before the mixer closes.
  if (m_audioOpen) {
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& entry : m_music) Mix_FreeMusic(entry.second);
    for (auto& entry : m_chunks) Mix_FreeChunk(entry.second);
    Mix_CloseAudio();
    Mix_Quit();
  }
  for (auto& entry : m_fonts) TTF_CloseFont(entry.second);
  // Textures belong to the renderer and the renderer to the window, so they are destroyed in that
  // order. The other way round, these calls would get textures already freed with their renderer.
  for (auto& entry : m_pictures) SDL_DestroyTexture(entry.second.texture);
  if (m_canvas.texture) SDL_DestroyTexture(m_canvas.texture);
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
  if (TTF_WasInit()) TTF_Quit();
  IMG_Quit();
  if (m_audioOpen) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // SDL's video stays up until the process ends: quitting it unloads the GL
  // driver, which gains nothing just before exit and would hide the driver's
  // own leftovers from the leak checker of the sanitizer builds.
}

std::string SdlBackend::name() const {
  SDL_RendererInfo info;
  if (m_renderer && SDL_GetRendererInfo(m_renderer, &info) == 0) return info.name;
  return "sdl";
}

std::string SdlBackend::videoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "none";
}

std::string SdlBackend::audioDriver() const {
  const char* driver = SDL_GetCurrentAudioDriver();
  return driver ? driver : "none";
}

// Reverses the stretch endTarget applies: with a canvas 800 wide in a window 1600 wide, x = 400
// becomes 200. The y axis still points down. The lower bound of 1 avoids a division by zero.
void SdlBackend::windowToView(int x, int y, float& viewX, float& viewY) const {
  int windowWidth = m_width, windowHeight = m_height;
  SDL_GetWindowSize(m_window, &windowWidth, &windowHeight);
  viewX = static_cast<float>(x) * static_cast<float>(m_width) / static_cast<float>(std::max(1, windowWidth));
  viewY = static_cast<float>(y) * static_cast<float>(m_height) / static_cast<float>(std::max(1, windowHeight));
}

// Takes over the texture and files it under a new id. A null texture gives an empty TextureInfo
// and uses up no id, so loaders can return the result directly. Ids count up from 1, which leaves
// 0 free to mean the canvas as a target and no picture in a draw.
TextureInfo SdlBackend::keep(SDL_Texture* texture, int width, int height) {
  if (!texture) return {};
  const TextureId id = m_nextId++;
  m_pictures[id] = Picture{texture, width, height};
  return {id, width, height};
}

TextureInfo SdlBackend::loadTexture(const std::string& path) {
  SDL_Surface* surface = IMG_Load(path.c_str());
  if (!surface) return {};
  SDL_Texture* texture = textureFromSurface(m_renderer, surface);
  // The size has to be read before the surface is freed on the next line.
  const int width = surface->w, height = surface->h;
  SDL_FreeSurface(surface);
  return keep(texture, width, height);
}

TextureInfo SdlBackend::createTexture(int width, int height, const std::uint8_t* rgba) {
  if (width <= 0 || height <= 0 || !rgba) return {};
  // The surface borrows the caller's pixels instead of copying them, so they must stay valid until
  // the texture is made; freeing the surface leaves them alone. Rows must be packed without gaps,
  // four bytes a pixel. The cast is there because SDL's parameter is not const, though the pixels
  // are only read.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_ABGR8888);
  SDL_Texture* texture = textureFromSurface(m_renderer, surface);
  if (surface) SDL_FreeSurface(surface);
  return keep(texture, width, height);
}

_TTF_Font* SdlBackend::font(const FontSpec& spec) {
  // Sizes are rounded to whole numbers before the lookup, so 15.6 and 16.2 share one font opened
  // at 16.
  const int size = std::max(1, static_cast<int>(std::lround(spec.size)));
  const auto key = std::make_tuple(spec.path, spec.faceIndex, size);
  auto found = m_fonts.find(key);
  if (found != m_fonts.end()) return found->second;
  TTF_Font* opened = TTF_OpenFontIndex(spec.path.c_str(), size, spec.faceIndex);
  if (!opened) log("sdl backend: cannot open the font %s: %s", spec.path.c_str(), TTF_GetError());
  // A failed open is stored as null too, so the file is tried and logged once, not at every
  // measurement.
  m_fonts[key] = opened;
  return opened;
}

float SdlBackend::measureText(const FontSpec& spec, const std::string& utf8) {
  TTF_Font* opened = font(spec);
  int width = 0, height = 0;
  if (!opened || utf8.empty() || TTF_SizeUTF8(opened, utf8.c_str(), &width, &height) != 0) return 0.0f;
  return static_cast<float>(width);
}

float SdlBackend::lineHeight(const FontSpec& spec) {
  TTF_Font* opened = font(spec);
  // Without a font the height is estimated: size 16 gives 19.2, rounded up to 20.
  return opened ? static_cast<float>(TTF_FontLineSkip(opened)) : std::ceil(spec.size * 1.2f);
}

TextureInfo SdlBackend::createTextTexture(const FontSpec& spec, const TextLayout& layout) {
  const int width = std::max(1, static_cast<int>(std::ceil(layout.size.width)));
  const int height = std::max(1, static_cast<int>(std::ceil(layout.size.height)));
  SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!box) return {};
  // The box starts fully transparent but white, the colour of the text, so smoothing at the edges
  // finds no darker colour to mix in. White text can then be tinted by the vertex colours in draw.
  SDL_FillRect(box, nullptr, SDL_MapRGBA(box->format, 255, 255, 255, 0));
  TTF_Font* opened = font(spec);
  const SDL_Color white{255, 255, 255, 255};
  for (const TextLayout::Line& line : layout.lines) {
    // Without a font the lines are skipped, but the caller still gets a transparent picture of the
    // layout's size.
    if (!opened || line.text.empty()) continue;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(opened, line.text.c_str(), white);
    if (!rendered) continue;
    // A straight copy: blending onto the transparent box would darken the edges.
    SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_NONE);
    SDL_Rect where{static_cast<int>(line.x), static_cast<int>(line.y), rendered->w, rendered->h};
    SDL_BlitSurface(rendered, nullptr, box, &where);
    SDL_FreeSurface(rendered);
  }
  SDL_Texture* texture = textureFromSurface(m_renderer, box);
  SDL_FreeSurface(box);
  return keep(texture, width, height);
}

TextureInfo SdlBackend::createRenderTarget(int width, int height) {
  if (width <= 0 || height <= 0) return {};
  SDL_Texture* texture =
      SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return keep(texture, width, height);
}

bool SdlBackend::reloadTexture(TextureId id, const std::string& path) {
  auto found = m_pictures.find(id);
  if (found == m_pictures.end()) return false;
  SDL_Surface* surface = IMG_Load(path.c_str());
  // The new picture is made before the old one is touched, so an unreadable file returns false and
  // leaves the old one in use. The id stays the same for whoever holds it.
  SDL_Texture* texture = textureFromSurface(m_renderer, surface);
  if (surface) SDL_FreeSurface(surface);
  if (!texture) return false;
  // The batch knows its picture only by id; vertices still waiting would otherwise be drawn with
  // the new picture.
  if (m_batchTexture == id) flush();
  SDL_DestroyTexture(found->second.texture);
  found->second.texture = texture;
  return true;
}

void SdlBackend::releaseTexture(TextureId id) {
  auto found = m_pictures.find(id);
  if (found == m_pictures.end()) return;
  // After the erase, flush would no longer find the picture and would draw the waiting vertices
  // without a texture.
  if (m_batchTexture == id) flush();
  SDL_DestroyTexture(found->second.texture);
  m_pictures.erase(found);
}

// The height that draw and applyScissor use to turn y over. With no target open, or one no longer
// known, it is the canvas height.
int SdlBackend::currentTargetHeight() const {
  if (m_targets.empty() || m_targets.back() == 0) return m_height;
  auto found = m_pictures.find(m_targets.back());
  return found == m_pictures.end() ? m_height : found->second.height;
}

void SdlBackend::beginTarget(TextureId target, const Color4B* clear) {
  // Waiting vertices belong to the target that is still current, so they go out before the switch.
  flush();
  SDL_Texture* texture = m_canvas.texture;
  if (target != 0) {
    auto found = m_pictures.find(target);
    if (found == m_pictures.end()) return;
    texture = found->second.texture;
  }
  m_targets.push_back(target);
  SDL_SetRenderTarget(m_renderer, texture);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  m_clipped = false;
  // A null clear keeps what the target already holds, and new drawing goes on top of it.
  if (clear) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, clear->r, clear->g, clear->b, clear->a);
    SDL_RenderClear(m_renderer);
  }
}

void SdlBackend::draw(const DrawCall& call) {
  if (m_targets.empty() || call.vertexCount <= 0) return;
  // Only a change of picture sends the batch: calls with pictures 1, 1, 2 put the first two
  // together and flush before the third. The vertices are copied, so the caller's array is not
  // needed after the call.
  if (call.textureId != m_batchTexture) flush();
  m_batchTexture = call.textureId;
  const float height = static_cast<float>(currentTargetHeight());
  const std::size_t at = m_batch.size();
  // Five floats a vertex: a call with 6 vertices adds 30. Calls are joined without a separator and
  // flush reads every three vertices as a triangle, so each call must bring whole triangles or it
  // shifts those after it.
  m_batch.resize(at + static_cast<std::size_t>(call.vertexCount) * 5);
  float* out = m_batch.data() + at;
  for (int i = 0; i < call.vertexCount; ++i) {
    const Vertex& v = call.vertices[i];
    // SDL_Vertex: position (y down), colour bytes packed into the third float slot, texture coordinates.
    out[0] = v.x;
    // The engine's y points up and SDL's down: in a target 480 high, y = 100 becomes 380.
    out[1] = height - v.y;
    SDL_Color color{v.color.r, v.color.g, v.color.b, v.color.a};
    // The four colour bytes are copied as they are; converting them to a number would change the
    // bits SDL reads back.
    std::memcpy(&out[2], &color, sizeof color);
    out[3] = v.u;
    out[4] = v.v;
    out += 5;
  }
}

void SdlBackend::flush() {
  if (m_batch.empty()) return;
  SDL_Texture* texture = nullptr;
  // Picture 0 leaves the texture null, and SDL then fills the triangles with the vertex colours
  // alone.
  if (m_batchTexture != 0) {
    auto found = m_pictures.find(m_batchTexture);
    if (found != m_pictures.end()) texture = found->second.texture;
  }
  static_assert(sizeof(SDL_Vertex) == 5 * sizeof(float), "SDL_Vertex is two floats, a colour and two floats");
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  // The count is in vertices, so 30 floats make 6. With no index list, SDL takes them three by
  // three.
  SDL_RenderGeometry(m_renderer, texture, reinterpret_cast<const SDL_Vertex*>(m_batch.data()),
                     static_cast<int>(m_batch.size() / 5), nullptr, 0);
  m_batch.clear();
}

void SdlBackend::setScissor(const Rect* windowRect) {
  // Vertices already waiting were drawn under the old clip and must be sent before it changes.
  flush();
  m_clipped = windowRect != nullptr;
  // Copied, because savePicture may need to apply the clip again after the caller's rectangle is
  // gone.
  if (windowRect) m_clip = *windowRect;
  applyScissor();
}

void SdlBackend::applyScissor() {
  if (!m_clipped) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    return;
  }
  // SDL wants the top edge measured from above: in a target 480 high, a clip at y = 100 with
  // height 50 starts at 480 - 100 - 50 = 330. Origins are rounded down and sizes up to whole
  // pixels.
  const float height = static_cast<float>(currentTargetHeight());
  SDL_Rect clip{static_cast<int>(std::floor(m_clip.origin.x)),
                static_cast<int>(std::floor(height - m_clip.origin.y - m_clip.size.height)),
                static_cast<int>(std::ceil(m_clip.size.width)), static_cast<int>(std::ceil(m_clip.size.height))};
  SDL_RenderSetClipRect(m_renderer, &clip);
}

void SdlBackend::endTarget() {
  if (m_targets.empty()) return;
  // Has to come before the pop, while the renderer still points at the target these vertices were
  // meant for.
  flush();
  const TextureId target = m_targets.back();
  m_targets.pop_back();
  // The clip ends with the target. That of an enclosing target is not brought back, so further
  // clipped drawing there needs a new setScissor.
  m_clipped = false;
  SDL_RenderSetClipRect(m_renderer, nullptr);
  if (!m_targets.empty()) {
    // Back into the enclosing target (a picture drawn during a frame).
    const TextureId outer = m_targets.back();
    SDL_Texture* texture = outer == 0 ? m_canvas.texture : m_pictures[outer].texture;
    SDL_SetRenderTarget(m_renderer, texture);
    return;
  }
  SDL_SetRenderTarget(m_renderer, nullptr);
  // A picture drawn outside a frame ends here; only the canvas goes on to the window.
  if (target != 0) return;
  // Copied without blending, so alpha left in the canvas does not let the window's old contents
  // through. The null rectangles stretch it over the whole window.
  SDL_SetTextureBlendMode(m_canvas.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(m_renderer, m_canvas.texture, nullptr, nullptr);
  SDL_RenderPresent(m_renderer);
}

bool SdlBackend::savePicture(TextureId target, const std::string& path) {
  // Sends waiting draws first, so that the saved picture includes them.
  flush();
  Picture picture = m_canvas;
  if (target != 0) {
    auto found = m_pictures.find(target);
    if (found == m_pictures.end()) return false;
    picture = found->second;
  }
  SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
  SDL_SetRenderTarget(m_renderer, picture.texture);
  const bool saved = saveCurrentTarget(m_renderer, picture.width, picture.height, path);
  SDL_SetRenderTarget(m_renderer, previous);
  // Switching targets can lose SDL's clip rectangle, so an active one is set again for the drawing
  // that follows.
  if (m_clipped) applyScissor();
  return saved;
}

void SdlBackend::setTextInputActive(bool active) {
  if (active) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void SdlBackend::noteNoSound() {
  if (m_saidNoSound) return;
  log("sdl backend: no sound device; the game runs silent");
  m_saidNoSound = true;
}

_Mix_Music* SdlBackend::music(const std::string& path) {
  auto found = m_music.find(path);
  if (found != m_music.end()) return found->second;
  Mix_Music* loaded = Mix_LoadMUS(path.c_str());
  // Unlike a font, a failed load is not remembered: the next call tries the file again and logs
  // again.
  if (!loaded) {
    log("sdl backend: cannot load the music %s: %s", path.c_str(), Mix_GetError());
    return nullptr;
  }
  m_music[path] = loaded;
  return loaded;
}

Mix_Chunk* SdlBackend::chunk(const std::string& path) {
  auto found = m_chunks.find(path);
  if (found != m_chunks.end()) return found->second;
  Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
  if (!loaded) {
    log("sdl backend: cannot load the sound %s: %s", path.c_str(), Mix_GetError());
    return nullptr;
  }
  // Kept for later plays until unloadEffect or the destructor frees it.
  m_chunks[path] = loaded;
  return loaded;
}

bool SdlBackend::preloadMusic(const std::string& path) {
  if (!m_audioOpen) return false;
  return music(path) != nullptr;
}

void SdlBackend::playMusic(const std::string& path, bool loop) {
  if (!m_audioOpen) return noteNoSound();
  Mix_Music* piece = music(path);
  if (!piece) return;
  Mix_PlayMusic(piece, loop ? -1 : 0);
  // Remembered so that stopMusic knows which piece to free.
  m_currentMusic = path;
  m_musicPaused = false;
}

void SdlBackend::stopMusic(bool releaseData) {
  if (!m_audioOpen) return;
  Mix_HaltMusic();
  m_musicPaused = false;
  // A stop without releaseData keeps both the piece and its name, so a later stop with it can
  // still free the music. The halt above comes first because the mixer may be playing this data.
  if (releaseData && !m_currentMusic.empty()) {
    auto found = m_music.find(m_currentMusic);
    if (found != m_music.end()) {
      Mix_FreeMusic(found->second);
      m_music.erase(found);
    }
    m_currentMusic.clear();
  }
}

void SdlBackend::pauseMusic() {
  if (!m_audioOpen) return;
  Mix_PauseMusic();
  m_musicPaused = true;
}

void SdlBackend::resumeMusic() {
  if (!m_audioOpen) return;
  Mix_ResumeMusic();
  m_musicPaused = false;
}

void SdlBackend::rewindMusic() {
  if (m_audioOpen) Mix_RewindMusic();
}

// SDL_mixer counts paused music as playing, so the pause is tracked separately in m_musicPaused.
bool SdlBackend::isMusicPlaying() { return m_audioOpen && Mix_PlayingMusic() && !m_musicPaused; }

void SdlBackend::setMusicVolume(float volume) {
  // Scales 0 to 1 onto the mixer's range, 0 to 128: a volume of 0.5 gives 64.
  if (m_audioOpen) Mix_VolumeMusic(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

bool SdlBackend::preloadEffect(const std::string& path) {
  if (!m_audioOpen) return false;
  return chunk(path) != nullptr;
}

void SdlBackend::unloadEffect(const std::string& path) {
  // No test of m_audioOpen is needed: chunks are loaded only behind that test, so without a mixer
  // the map is empty.
  auto found = m_chunks.find(path);
  if (found == m_chunks.end()) return;
  // A chunk must not be freed while a channel plays it.
  for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
    // Several channels can play the same chunk, so the loop goes on after a match. Asking for -1
    // channels only returns their number.
    if (Mix_GetChunk(channel) == found->second) Mix_HaltChannel(channel);
  }
  Mix_FreeChunk(found->second);
  m_chunks.erase(found);
}

unsigned int SdlBackend::playEffect(const std::string& path, bool loop) {
  if (!m_audioOpen) {
    noteNoSound();
    return 0;
  }
  Mix_Chunk* sound = chunk(path);
  if (!sound) return 0;
  const int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
  // Ids are the channel plus one, so channel 0 becomes 1 and 0 can mean that nothing plays. An id
  // names a channel, not a sound, and refers to this effect only until the channel is used again.
  return channel < 0 ? 0 : static_cast<unsigned int>(channel) + 1;
}

void SdlBackend::stopEffect(unsigned int id) {
  // The test for 0 matters: it would become channel -1, which SDL_mixer takes as every channel.
  // The pause and resume calls below rely on the same test.
  if (m_audioOpen && id > 0) Mix_HaltChannel(static_cast<int>(id) - 1);
}

void SdlBackend::pauseEffect(unsigned int id) {
  if (m_audioOpen && id > 0) Mix_Pause(static_cast<int>(id) - 1);
}

void SdlBackend::resumeEffect(unsigned int id) {
  if (m_audioOpen && id > 0) Mix_Resume(static_cast<int>(id) - 1);
}

void SdlBackend::stopAllEffects() {
  if (m_audioOpen) Mix_HaltChannel(-1);
}

void SdlBackend::pauseAllEffects() {
  if (m_audioOpen) Mix_Pause(-1);
}

void SdlBackend::resumeAllEffects() {
  if (m_audioOpen) Mix_Resume(-1);
}

void SdlBackend::setEffectsVolume(float volume) {
  // Channel -1 sets the volume on every channel, so effects started later on them use it too.
  if (m_audioOpen) Mix_Volume(-1, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

}  // namespace engine
