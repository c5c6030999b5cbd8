/*
 * Turns JSON values into colours, rotations, layers, masks, curves and gradients, and picks the
 * component that a reference points at. The readers share one pattern: check the shape of the
 * value, report a mismatch through the ReadContext, build the result in a local and assign `out`
 * only once the whole value has been read. Readers made of several parts note ErrorCount() first
 * and compare it afterwards, since the nested Read calls return nothing. ReadScope objects mark
 * which element or member is being read while they live, so their block structure matters.
 */
#include "engine/core/FieldCodec.h"

#include "engine/core/Rotation.h"
#include "engine/core/TypeRegistry.h"

#include <cctype>

namespace Engine {
namespace {

// Gives 0..15 for a hex digit in either case and -1 for any other character, so callers test for a
// negative result.
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') {
        return ch - '0';
    }
    // std::tolower is undefined for negative values other than EOF, so a char that may be signed
    // goes through unsigned char first.
    const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

} // namespace

bool ReadFloatValue(const nlohmann::json& value, float& out, ReadContext& context) {
    if (!value.is_number()) {
        context.Expected("a number", value);
        return false;
    }
    const double wide = value.get<double>();
    // The range is tested on the double, before narrowing, because converting a double beyond
    // float's range is undefined. 1e39, for example, is a finite double but exceeds the float
    // maximum of about 3.4e38, so it is refused.
    if (!std::isfinite(wide) || std::fabs(wide) > static_cast<double>(std::numeric_limits<float>::max())) {
        context.Expected("a number within the range of a float", value);
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}

bool ReadColorValue(const nlohmann::json& value, Vector4& out, ReadContext& context) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#';
        // Alpha starts at 1, so the six-digit form yields an opaque colour.
        Vector4 color(1.0f);
        // Takes two digits per step, with i at 1, 3, 5 and, for nine characters, 7. The accepted
        // lengths are odd, so text[i + 1] always exists; a wrong shape skips the loop and is
        // reported below.
        for (size_t i = 1; shapeOk && i + 1 < text.size() + 1 && i < text.size(); i += 2) {
            const int high = HexDigit(text[i]);
            const int low = HexDigit(text[i + 1]);
            if (high < 0 || low < 0) {
                context.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", value);
                return false;
            }
            // For "#FF8000", i = 1 fills component 0 with 255 / 255 = 1, i = 3 fills component 1
            // with 128 / 255, about 0.5, and i = 5 fills component 2 with 0.
            color[static_cast<int>((i - 1) / 2)] = static_cast<float>(high * 16 + low) / 255.0f;
        }
        if (!shapeOk) {
            context.Expected("a colour \"#RRGGBB\" or \"#RRGGBBAA\"", value);
            return false;
        }
        out = color;
        return true;
    }
    if (value.is_array() && (value.size() == 3 || value.size() == 4)) {
        Vector4 color(1.0f);
        // Array components are kept as given, so unlike hex pairs they may lie outside 0..1. A
        // missing fourth number leaves alpha at 1.
        for (size_t i = 0; i < value.size(); ++i) {
            ReadScope scope(context, i);
            if (!ReadFloatValue(value[i], color[static_cast<int>(i)], context)) {
                return false;
            }
        }
        out = color;
        return true;
    }
    context.Expected("an array of 4 numbers or a colour \"#RRGGBBAA\"", value);
    return false;
}

void FieldCodec<Quaternion>::Read(const nlohmann::json& value, Quaternion& out, ReadContext& context) {
    Vector3 degrees(0.0f);
    const int errors = context.ErrorCount();
    if (!value.is_array() || value.size() != 3) {
        context.Expected("Euler degrees [x, y, z]", value);
        return;
    }
    FieldCodec<Vector3>::Read(value, degrees, context);
    // On failure `degrees` is still zero, and converting it would overwrite the field with an
    // unrotated value; an unchanged error count proves that all three numbers were read.
    if (context.ErrorCount() == errors) {
        out = Rotation::Euler(degrees);
    }
}

void FieldCodec<Layer>::Read(const nlohmann::json& value, Layer& out, ReadContext& context) {
    if (value.is_string()) {
        // Strings are only looked up as names: "3" means a layer called 3, not index 3.
        if (auto layer = Layers::NameToLayer(value.get<std::string>())) {
            out.index = *layer;
            return;
        }
        context.Expected("the name of a layer", value);
        return;
    }
    if (value.is_number_integer() && value.get<int64_t>() >= 0 && value.get<int64_t>() < Layers::COUNT) {
        out.index = static_cast<int>(value.get<int64_t>());
        return;
    }
    context.Expected("a layer name or an index 0..31", value);
}

void FieldCodec<LayerMask>::Read(const nlohmann::json& value, LayerMask& out, ReadContext& context) {
    // These two words are the only strings accepted. A single layer still has to be written as an
    // array of one name.
    if (value.is_string() &&
        (value.get<std::string>() == "Everything" || value.get<std::string>() == "Nothing")) {
        out.bits = value.get<std::string>() == "Everything" ? 0xFFFFFFFFu : 0u;
        return;
    }
    if (!value.is_array()) {
        context.Expected("an array of layer names", value);
        return;
    }
    // Each entry sets the bit of its index, so layers 0 and 2 give 1 | 4 = 5 and duplicates change
    // nothing. An empty array gives 0, the same as "Nothing". The first bad entry ends the read
    // with the old mask intact.
    uint32_t bits = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        ReadScope scope(context, i);
        Layer layer;
        const int errors = context.ErrorCount();
        FieldCodec<Layer>::Read(value[i], layer, context);
        if (context.ErrorCount() != errors) {
            return;
        }
        bits |= 1u << layer.index;
    }
    out.bits = bits;
}

void FieldCodec<Curve>::Read(const nlohmann::json& value, Curve& out, ReadContext& context) {
    const nlohmann::json* keys = &value;
    // Optional because only the object form has a "keys" level to enter. It is declared out here
    // so that it outlives the branch and still applies while the keys are read.
    std::optional<ReadScope> scope;
    if (value.is_object()) {
        if (!value.contains("keys")) {
            context.Expected("a curve {\"keys\": [...]}", value);
            return;
        }
        keys = &value["keys"];
        scope.emplace(context, "keys");
    }
    if (!keys->is_array()) {
        context.Expected("an array of curve keys", *keys);
        return;
    }
    std::vector<KeyframeDef> defs;
    const int errors = context.ErrorCount();
    // A bad key is skipped rather than ending the loop, so one read reports problems in later keys
    // too. The keys may come in any order, as Curve sorts them.
    for (size_t i = 0; i < keys->size(); ++i) {
        ReadScope keyScope(context, i);
        const nlohmann::json& key = (*keys)[i];
        float time = 0.0f;
        float number = 0.0f;
        KeyframeDef def(0.0f, 0.0f);
        if (key.is_array() && key.size() == 2) {
            if (!ReadFloatValue(key[0], time, context) || !ReadFloatValue(key[1], number, context)) {
                continue;
            }
            def = KeyframeDef(time, number);
        } else if (key.is_object() && key.contains("time") && key.contains("value")) {
            {
                ReadScope s(context, "time");
                if (!ReadFloatValue(key["time"], time, context)) {
                    continue;
                }
            }
            {
                ReadScope s(context, "value");
                if (!ReadFloatValue(key["value"], number, context)) {
                    continue;
                }
            }
            def = KeyframeDef(time, number);
            // Each tangent is optional and independent of the other. One that is absent stays
            // unset in `def`, and Curve fills it by its linear rule once the neighbours are known.
            for (const char* tangent : {"in", "out"}) {
                if (key.contains(tangent)) {
                    ReadScope s(context, tangent);
                    float slope = 0.0f;
                    if (ReadFloatValue(key[tangent], slope, context)) {
                        (tangent[0] == 'i' ? def.inTangent : def.outTangent) = slope;
                    }
                }
            }
        } else {
            context.Expected("a key [time, value] or {\"time\", \"value\", \"in\", \"out\"}", key);
            continue;
        }
        defs.push_back(def);
    }
    // One bad key or tangent rejects the whole curve, so a partial set of keys never replaces the
    // old one. An empty array is valid and gives an empty curve.
    if (context.ErrorCount() == errors) {
        out = Curve(defs);
    }
}

void FieldCodec<Gradient>::Read(const nlohmann::json& value, Gradient& out, ReadContext& context) {
    std::vector<Gradient::ColorKey> colorKeys;
    std::vector<Gradient::AlphaKey> alphaKeys;
    Gradient::Mode mode = Gradient::Mode::Blend;
    const int errors = context.ErrorCount();
    // Shared by both forms. With `alphaFromColor`, each colour also produces an alpha key at the
    // same time; without it the colour's alpha is dropped, because the object form lists alpha
    // separately.
    auto readColorKeys = [&](const nlohmann::json& keys, bool alphaFromColor) {
        if (!keys.is_array()) {
            context.Expected("an array of colour keys", keys);
            return;
        }
        for (size_t i = 0; i < keys.size(); ++i) {
            ReadScope scope(context, i);
            const nlohmann::json& key = keys[i];
            float time = 0.0f;
            Vector4 color(1.0f);
            if (!key.is_object() || !key.contains("time") || !key.contains("color")) {
                context.Expected("a key {\"time\", \"color\"}", key);
                continue;
            }
            if (!ReadFloatValue(key["time"], time, context) ||
                !ReadColorValue(key["color"], color, context)) {
                continue;
            }
            colorKeys.push_back({time, Vector3(color)});
            if (alphaFromColor) {
                alphaKeys.push_back({time, color.w});
            }
        }
    };
    if (value.is_array()) {
        readColorKeys(value, true);
    } else if (value.is_object()) {
        // Members may come in any order and may be left out: `mode` then stays Blend and a missing
        // key list stays empty.
        for (const auto& [key, item] : value.items()) {
            ReadScope scope(context, key);
            if (key == "mode") {
                // Comparing JSON with a string literal is false for non-strings, so a number here
                // reaches the error branch instead of throwing.
                if (item == "Blend" || item == "Fixed") {
                    mode = item == "Blend" ? Gradient::Mode::Blend : Gradient::Mode::Fixed;
                } else {
                    context.Expected("\"Blend\" or \"Fixed\"", item);
                }
            } else if (key == "colorKeys") {
                readColorKeys(item, false);
            } else if (key == "alphaKeys") {
                if (!item.is_array()) {
                    context.Expected("an array of alpha keys", item);
                    continue;
                }
                for (size_t i = 0; i < item.size(); ++i) {
                    ReadScope keyScope(context, i);
                    float time = 0.0f;
                    float alpha = 1.0f;
                    if (!item[i].is_object() || !item[i].contains("time") || !item[i].contains("alpha")) {
                        context.Expected("a key {\"time\", \"alpha\"}", item[i]);
                        continue;
                    }
                    if (ReadFloatValue(item[i]["time"], time, context) &&
                        ReadFloatValue(item[i]["alpha"], alpha, context)) {
                        alphaKeys.push_back({time, alpha});
                    }
                }
            } else {
                // Unknown members are reported instead of ignored, so a misspelt name does not
                // silently lose its keys.
                context.Error("expected mode, colorKeys or alphaKeys, found unknown member \"" + key + "\"");
            }
        }
    } else {
        context.Expected("a gradient object or an array of colour keys", value);
        return;
    }
    if (context.ErrorCount() == errors) {
        out = Gradient(std::move(colorKeys), std::move(alphaKeys), mode);
    }
}

// Offers the object's components to `take` in index order and stops at the first one it accepts.
// Ref<T> passes a `take` that casts to T and stores the result, so acceptance also fills the
// reference.
bool ResolveComponentReference(GameObject& object, std::string_view componentType,
                               const std::type_info& wanted, const std::function<bool(Component&)>& take) {
    // An empty name means no filter: any component `take` accepts will do. A name the registry
    // does not know fails before `take` is called.
    const TypeInfo* named = componentType.empty() ? nullptr : TypeRegistry::Find(componentType);
    if (!componentType.empty() && named == nullptr) {
        return false;
    }
    (void)wanted;
    for (int i = 0; i < object.GetComponentCount(); ++i) {
        Component& component = object.GetComponentAt(i);
        if (named != nullptr && !named->IsInstance(component)) {
            continue;
        }
        if (take(component)) {
            return true;
        }
    }
    return false;
}

} // namespace Engine
