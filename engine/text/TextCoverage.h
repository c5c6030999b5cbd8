#pragma once
// TextCoverage: finds strings in the data that a player could never read — characters that no
// face of any font has (`vornly --validate-data` reports them).
//
// Every JSON file of the asset roots (templates, scenes, materials, animator controllers and data
// records) is read and each string value (not keys) is checked against the faces of the default
// font and of every FontAsset in the data; control characters are ignored. Each string with an
// uncovered character is one problem at its JSON pointer:
//   "data/templates/ui/title.json: /components/0/text: U+1F600 is in no font's faces"
// Main thread only.
#include "engine/assets/Diagnostics.h"
#include "engine/text/Font.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Engine {

class AssetDatabase;
class FontLibrary;

class TextCoverage {
public:
    /// Checks every JSON file under the roots of `assets` with the fonts of `fonts`.
    static void Check(AssetDatabase& assets, FontLibrary& fonts, Diagnostics& diagnostics);
    /// Checks the strings of one document against `fonts`.
    static void CheckDocument(const nlohmann::json& document, const std::string& file,
                              const std::vector<const Font*>& fonts, Diagnostics& diagnostics);
};

} // namespace Engine
