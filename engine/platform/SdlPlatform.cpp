#include "engine/platform/SdlPlatform.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace Engine {

namespace {

void SetContextAttributes(bool es) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 4);
}

} // namespace

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const PlatformDef& def, std::string& why) {
    // Touches arrive as finger events; the mouse events SDL makes from them are dropped later.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // SDL's last resort without a display draws into nothing: fine for offscreen rendering
    // (EGL without a window system), no use for a window someone should see.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (def.visible && driver != nullptr && std::string(driver) == "offscreen") {
        why = "no display (only SDL's offscreen video driver)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The GL library stays loaded for the rest of the process (SDL would unload it with the last
    // window): the driver keeps process-lifetime allocations that must stay reachable.
    static const bool glLibraryPinned = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!glLibraryPinned) {
        why = std::string("no GL library: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= def.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= def.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Desktop core first, with and without multisampling, then ES 3.0.
    for (int attempt = 0; attempt < 3 && context == nullptr; ++attempt) {
        SetContextAttributes(attempt == 2);
        if (attempt == 1) {
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        }
        window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  def.width, def.height, flags);
        if (window == nullptr) {
            why = std::string("no window: ") + SDL_GetError();
            continue;
        }
        context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            why = std::string("no OpenGL 3.3 core or ES 3.0 context: ") + SDL_GetError();
            SDL_DestroyWindow(window);
            window = nullptr;
        }
    }
    if (context == nullptr) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    const int version = epoxy_gl_version();
    if (version < (epoxy_is_desktop_gl() ? 33 : 30)) {
        why =
            "the GL context is version " + std::to_string(version / 10) + "." + std::to_string(version % 10);
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform(def, window, context));
    platform->SetVSync(def.vsync);
    SDL_DisableScreenSaver();
    SDL_SetWindowMinimumSize(window, 180, 320);
    Log::Info("Window {}x{} ({} video) with {}", def.width, def.height, SDL_GetCurrentVideoDriver(),
              platform->GlVersion());
    return platform;
}

SdlPlatform::SdlPlatform(const PlatformDef& def, SDL_Window* window, void* context)
    : Platform(def.aspect), _window(window), _context(context) {
    UpdateGeometry();
}

SdlPlatform::~SdlPlatform() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_EnableScreenSaver();
    // SDL's video stays up until the process ends: closing it unloads the GL driver, whose
    // process-lifetime allocations would then read as leaks nobody can name. A later Open reuses it.
}

void SdlPlatform::UpdateGeometry() {
    Vector2Int points;
    SDL_GetWindowSize(_window, &points.x, &points.y);
    _translator.SetGeometry(points, DrawableSize(), GameViewport());
}

void SdlPlatform::PumpEvents(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                              event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            UpdateGeometry();
        }
        _translator.Translate(event, &world);
    }
}

void SdlPlatform::Present() {
    SDL_GL_SwapWindow(_window);
}

Vector2Int SdlPlatform::DrawableSize() const {
    Vector2Int size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

void SdlPlatform::SetVSync(bool vsync) {
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) {
        Log::Info("The display offers no vsync: frames are paced by the target frame rate");
    }
}

std::string SdlPlatform::GlVersion() const {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return text != nullptr ? text : "unknown GL";
}

} // namespace Engine
