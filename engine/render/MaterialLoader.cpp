/*
 * Builds a Material from a JSON object by walking its members and overwriting the defaults they
 * name. Errors go through a ReadContext that forwards them to the caller's diagnostics, and
 * reading carries on with the next member, so one pass can report several problems and a material
 * comes back either way. Textures are fetched from the ArtLibrary while their member is read.
 */
#include "engine/render/MaterialLoader.h"

#include "engine/core/FieldCodec.h"
#include "engine/render/ArtLibrary.h"

#include <nlohmann/json.hpp>

VORNLY_ENUM_NAMES(Engine::RenderMode, {"Opaque", Engine::RenderMode::Opaque},
                  {"Transparent", Engine::RenderMode::Transparent});
VORNLY_ENUM_NAMES(Engine::CullMode, {"Off", Engine::CullMode::Off}, {"Front", Engine::CullMode::Front},
                  {"Back", Engine::CullMode::Back});

namespace Engine {

Material MaterialLoader::Read(const nlohmann::json& document, const std::string& file, ArtLibrary& art,
                              Diagnostics& diagnostics) {
    Material material;
    ReadContext context(
        file, [&diagnostics](std::string_view f, std::string_view pointer, std::string_view message) {
            diagnostics.Error(std::string(f), std::string(pointer), std::string(message));
        });
    if (!document.is_object()) {
        context.Expected("a material object", document);
        return material;
    }
    // A default nlohmann object keeps its keys sorted, so "color" is handled before "colors", and
    // a "_Color" entry in the latter wins.
    for (const auto& [key, value] : document.items()) {
        // Lives for one iteration, so an error raised anywhere in it is reported at this member.
        ReadScope scope(context, key);
        if (key == "$comment") {
            continue;
        }
        if (key == "color") {
            Vector4 color = material.GetColor();
            FieldCodec<Vector4>::Read(value, color, context);
            material.SetColor(color);
        } else if (key == "mainTexture") {
            // A value that is not a string never reaches Parse; it becomes an empty id and is
            // refused below with the same message as a malformed one. Sprite ids pass as well as
            // texture ids.
            std::optional<AssetId> id =
                value.is_string() ? AssetId::Parse(value.get<std::string>()) : std::nullopt;
            if (!id || (id->Kind() != AssetKind::Texture && id->Kind() != AssetKind::Sprite)) {
                context.Expected("a texture id \"texture:...\"", value);
                continue;
            }
            // A local list catches the art library's problems so they can be folded into one error
            // at this member's pointer; only the first is quoted.
            Diagnostics problems;
            material.SetMainTexture(art.GetTexture(*id, problems));
            if (!problems.Empty()) {
                context.Error("expected a texture that loads, found " + id->ToString() +
                              " failing: " + problems.Entries().front().ToString());
            }
        } else if (key == "mainTextureOffset") {
            FieldCodec<Vector2>::Read(value, material.mainTextureOffset, context);
        } else if (key == "mainTextureScale") {
            FieldCodec<Vector2>::Read(value, material.mainTextureScale, context);
        } else if (key == "renderMode") {
            FieldCodec<RenderMode>::Read(value, material.renderMode, context);
        } else if (key == "cull") {
            FieldCodec<CullMode>::Read(value, material.cull, context);
        } else if (key == "lit") {
            FieldCodec<bool>::Read(value, material.lit, context);
        } else if (key == "colors" || key == "floats") {
            if (!value.is_object()) {
                context.Expected("an object of named values", value);
                continue;
            }
            for (const auto& [name, item] : value.items()) {
                ReadScope itemScope(context, name);
                if (key == "colors") {
                    Vector4 color(1.0f);
                    // Comparing the counts before and after tells whether this one item failed. A
                    // bad colour then adds no property, and GetColor keeps answering white for a
                    // name not set before.
                    const int errors = context.ErrorCount();
                    FieldCodec<Vector4>::Read(item, color, context);
                    if (context.ErrorCount() == errors) {
                        material.SetColor(name, color);
                    }
                } else {
                    float number = 0.0f;
                    if (ReadFloatValue(item, number, context)) {
                        material.SetFloat(name, number);
                    }
                }
            }
        } else {
            context.Error(
                "expected one of color, mainTexture, mainTextureOffset, mainTextureScale, renderMode, "
                "cull, lit, colors, floats, found unknown member \"" +
                key + "\"");
        }
    }
    return material;
}

} // namespace Engine
