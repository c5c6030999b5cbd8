#include "engine/render/PreviewRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

PreviewRenderer* currentPreviews = nullptr;
bool reportedNoPreviews = false;

constexpr float FIELD_OF_VIEW = 25.0f; // narrow: little perspective, like a product shot
constexpr float PITCH_DEGREES = 8.0f;  // looking down a little onto the figure

// Straight alpha from the premultiplied edges the resolve leaves: a covered share k of a pixel
// reads (colour * k, k) over the transparent black background.
void Unpremultiply(Image& image) {
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        const int alpha = image.rgba[i + 3];
        if (alpha == 0 || alpha == 255) {
            continue;
        }
        for (size_t c = 0; c < 3; ++c) {
            image.rgba[i + c] =
                static_cast<uint8_t>(std::min(255, (image.rgba[i + c] * 255 + alpha / 2) / alpha));
        }
    }
}

// Restores the framebuffers and viewport bound before a picture was drawn.
class BoundFramebuffers {
public:
    BoundFramebuffers() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_draw);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &_read);
        glGetIntegerv(GL_VIEWPORT, _viewport.data());
    }
    ~BoundFramebuffers() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(_draw));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(_read));
        glViewport(_viewport[0], _viewport[1], _viewport[2], _viewport[3]);
    }
    BoundFramebuffers(const BoundFramebuffers&) = delete;
    BoundFramebuffers& operator=(const BoundFramebuffers&) = delete;

private:
    GLint _draw = 0;
    GLint _read = 0;
    std::array<GLint, 4> _viewport{};
};

} // namespace

PreviewRenderer::PreviewRenderer(Renderer& renderer)
    : _renderer(renderer), _white(std::make_shared<Material>("preview white")) {
    if (currentPreviews == nullptr) {
        currentPreviews = this;
    }
}

PreviewRenderer::~PreviewRenderer() {
    if (currentPreviews == this) {
        currentPreviews = nullptr;
    }
}

PreviewRenderer* PreviewRenderer::Current() {
    return currentPreviews;
}

std::shared_ptr<const Image> PreviewRenderer::Render(const std::shared_ptr<Mesh>& mesh,
                                                     const std::shared_ptr<Material>& material, int width,
                                                     int height) {
    if (mesh == nullptr) {
        return nullptr;
    }
    width = std::clamp(width, 1, MAX_SIZE);
    height = std::clamp(height, 1, MAX_SIZE);
    const std::shared_ptr<Material>& used = material != nullptr ? material : _white;
    const Key key{mesh.get(), used.get(), width, height};
    const auto found = _pictures.find(key);
    if (found != _pictures.end()) {
        return found->second.picture;
    }
    std::shared_ptr<const Image> picture = Draw(mesh, *used, width, height);
    // A failed picture is remembered too: asking again every frame would fail again every frame.
    _pictures.emplace(key, Entry{mesh, used, picture});
    return picture;
}

std::shared_ptr<const Image> PreviewRenderer::RenderWithCurrent(const std::shared_ptr<Mesh>& mesh,
                                                                const std::shared_ptr<Material>& material,
                                                                int width, int height) {
    if (currentPreviews == nullptr) {
        if (!reportedNoPreviews) {
            reportedNoPreviews = true;
            Log::Info("No GL in this run: mesh previews are not drawn (plain cells instead)");
        }
        return nullptr;
    }
    return currentPreviews->Render(mesh, material, width, height);
}

std::shared_ptr<const Image> PreviewRenderer::Draw(const std::shared_ptr<Mesh>& mesh,
                                                   const Material& material, int width, int height) {
    ++_renders;
    if (!_renderer.IsReady()) {
        Log::Error("Cannot draw a mesh preview: the renderer did not start");
        return nullptr;
    }
    // The figure faces +Z; the eye looks along +Z, so turn it round to face the eye, and a little
    // further for a three-quarter view.
    const Matrix4x4 model =
        glm::rotate(Matrix4x4(1.0f), glm::radians(180.0f + TURN_DEGREES), Vector3(0.0f, 1.0f, 0.0f));
    const Quaternion eyeRotation = glm::angleAxis(glm::radians(PITCH_DEGREES), Vector3(1.0f, 0.0f, 0.0f));
    const Vector3 forward = eyeRotation * Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 up = eyeRotation * Vector3(0.0f, 1.0f, 0.0f);
    const Vector3 right = glm::cross(up, forward);

    // The bounds' corners in the eye's axes, about the bounds' centre.
    const Bounds& bounds = mesh->GetBounds();
    const Vector3 centre = Vector3(model * Vector4(bounds.Center(), 1.0f));
    std::array<Vector3, 8> corners{};
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector3 corner((i & 1) != 0 ? bounds.max.x : bounds.min.x,
                             (i & 2) != 0 ? bounds.max.y : bounds.min.y,
                             (i & 4) != 0 ? bounds.max.z : bounds.min.z);
        const Vector3 offset = Vector3(model * Vector4(corner, 1.0f)) - centre;
        corners[i] = {glm::dot(offset, right), glm::dot(offset, up), glm::dot(offset, forward)};
    }
    // The nearest eye distance at which every corner is inside FILL of the picture.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float tanY = std::tan(glm::radians(FIELD_OF_VIEW) * 0.5f) * FILL;
    const float tanX = tanY * aspect;
    float distance = 0.01f;
    for (const Vector3& c : corners) {
        distance = std::max({distance, std::abs(c.x) / tanX - c.z, std::abs(c.y) / tanY - c.z});
    }
    float nearest = std::numeric_limits<float>::max();
    float farthest = 0.0f;
    for (const Vector3& c : corners) {
        nearest = std::min(nearest, c.z + distance);
        farthest = std::max(farthest, c.z + distance);
    }

    StillView view;
    view.eyePosition = centre - forward * distance;
    view.eyeForward = forward;
    view.view = ViewMatrixOf(view.eyePosition, eyeRotation);
    view.projection =
        PerspectiveOf(FIELD_OF_VIEW, aspect, std::max(nearest * 0.5f, 0.001f), farthest * 2.0f + 0.01f);
    // A sun from above, in front and to the viewer's left, as on the road.
    view.lightDirection = glm::normalize(Vector3(0.45f, -0.75f, 0.5f));
    view.lightColour = Vector3(1.0f, 0.97f, 0.92f);
    view.ambientSky = Color(0.62f, 0.66f, 0.74f, 1.0f);
    view.ambientGround = Color(0.38f, 0.36f, 0.36f, 1.0f);

    const BoundFramebuffers restore;
    const RenderTarget target(width, height);
    if (!target.IsValid()) {
        return nullptr; // the target logged why
    }
    target.Bind();
    _renderer.RenderStill({0, 0, width, height}, view, {StillItem{mesh, &material, model, Color(1.0f)}});
    auto picture = std::make_shared<Image>(target.ReadPixels());
    Unpremultiply(*picture);
    return picture;
}

} // namespace Engine
