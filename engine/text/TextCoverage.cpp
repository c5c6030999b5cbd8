/*
 * Finds characters in asset text that no known font can draw. Check first reads the documents and
 * gathers the font chains, then passes each document to CheckDocument, which walks its JSON and
 * tests every string value. A character passes if any of the fonts covers it, whichever font the
 * text itself would use.
 */
#include "engine/text/TextCoverage.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8Decoder.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

constexpr AssetKind CHECKED_KINDS[] = {AssetKind::Template, AssetKind::Scene, AssetKind::Material,
                                       AssetKind::Anim, AssetKind::Data};

bool Covered(char32_t c, const std::vector<const Font*>& fonts) {
    for (const Font* font : fonts) {
        if (font->Covers(c)) {
            return true;
        }
    }
    return false;
}

// Reports at most one error per string, listing its missing characters, so a long text in an
// unsupported script does not flood the diagnostics.
void CheckString(const std::string& text, const std::string& file,
                 const nlohmann::json::json_pointer& pointer, const std::vector<const Font*>& fonts,
                 Diagnostics& diagnostics) {
    std::string missing;
    int count = 0;
    for (const char32_t c : Utf8Decoder::Decode(text)) {
        // Control characters, such as line breaks and tabs, are skipped because they need no
        // glyph. The space, 0x20, is still checked.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || Covered(c, fonts)) {
            continue;
        }
        // Padded to at least four hex digits, so é is named U+00E9.
        const std::string name = fmt::format("U+{:04X}", static_cast<uint32_t>(c));
        if (missing.find(name) == std::string::npos) {
            missing += (missing.empty() ? "" : ", ") + name;
            ++count;
        }
    }
    if (count > 0) {
        diagnostics.Error(file, pointer.to_string(),
                          missing + (count == 1 ? " is" : " are") + " in no font's faces");
    }
}

// Extends the pointer at each level, so an error names its exact place, such as /items/0/text.
// Object keys are not checked, and numbers, booleans and null end the walk silently.
void Walk(const nlohmann::json& value, const std::string& file, const nlohmann::json::json_pointer& pointer,
          const std::vector<const Font*>& fonts, Diagnostics& diagnostics) {
    if (value.is_string()) {
        CheckString(value.get_ref<const std::string&>(), file, pointer, fonts, diagnostics);
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            Walk(item, file, pointer / key, fonts, diagnostics);
        }
    } else if (value.is_array()) {
        for (size_t i = 0; i < value.size(); ++i) {
            Walk(value[i], file, pointer / i, fonts, diagnostics);
        }
    }
}

} // namespace

void TextCoverage::CheckDocument(const nlohmann::json& document, const std::string& file,
                                 const std::vector<const Font*>& fonts, Diagnostics& diagnostics) {
    Walk(document, file, nlohmann::json::json_pointer(), fonts, diagnostics);
}

void TextCoverage::Check(AssetDatabase& assets, FontLibrary& fonts, Diagnostics& diagnostics) {
    // Read every file once; the fonts are known only when all data records have been seen.
    std::vector<LoadedJson> files;
    // The pointers stay valid because the library owns its fonts for its whole life. The default
    // font may appear twice if its own asset is listed, which only repeats a lookup.
    std::vector<const Font*> chains{&fonts.DefaultFont()};
    Diagnostics unreadable; // the data validator reports files that do not read or parse
    for (const AssetKind kind : CHECKED_KINDS) {
        for (const AssetId& id : assets.ListIds(kind, unreadable)) {
            std::optional<LoadedJson> file = assets.ReadJson(id, unreadable);
            if (!file) {
                continue;
            }
            // is_object must come first, because value() throws on JSON that is not an object. A
            // FontAsset that fails to load yields a copy of the default font, which adds no
            // coverage.
            if (kind == AssetKind::Data && file->document.is_object() &&
                file->document.value("type", "") == "FontAsset") {
                chains.push_back(&fonts.GetFont(id.ToString()));
            }
            // Moved only after the type test above, which still needs the document.
            files.push_back(std::move(*file));
        }
    }
    // A second loop, because a scene read early may use characters covered only by a font found
    // later among the Data records.
    for (const LoadedJson& file : files) {
        CheckDocument(file.document, file.file, chains, diagnostics);
    }
}

} // namespace Engine
