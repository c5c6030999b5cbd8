#pragma once
// Gradient: a colour that varies over [0, 1], from colour keys and alpha keys (as designers draw
// them). Evaluate blends linearly between neighbouring keys (or holds the earlier key in Fixed
// mode) and clamps outside the keys. No keys evaluate to opaque white.
#include "engine/core/MathTypes.h"

#include <vector>

namespace Engine {

class Gradient {
public:
    enum class Mode { Blend, Fixed };
    struct ColorKey {
        float time = 0.0f;
        Vector3 color{1.0f};
    };
    struct AlphaKey {
        float time = 0.0f;
        float alpha = 1.0f;
    };

    Gradient() = default;
    /// Keys are sorted by time here.
    Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys, Mode mode = Mode::Blend);
    /// A gradient that is the same colour everywhere.
    static Gradient Constant(const Color& color);

    Color Evaluate(float time) const;

    const std::vector<ColorKey>& ColorKeys() const { return _colorKeys; }
    const std::vector<AlphaKey>& AlphaKeys() const { return _alphaKeys; }
    Mode GetMode() const { return _mode; }
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    void SetMode(Mode mode) { _mode = mode; }

private:
    std::vector<ColorKey> _colorKeys;
    std::vector<AlphaKey> _alphaKeys;
    Mode _mode = Mode::Blend;
};

} // namespace Engine
