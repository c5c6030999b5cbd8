#pragma once
// ParseJson: text of a data file to a JSON document, with the depth cap against hostile files.
//
// Every loader of designer JSON goes through here (or AssetDatabase::ReadJson, which reads the
// file first), so malformed files read the same everywhere:
//   "data/tuning.json: is not valid JSON (byte 17): parse error at line 2, column 5: ..."
//   "data/x.json: nests deeper than the limit of 128 (byte 4096)"
// Byte positions count from 1 (the first byte of the file is byte 1). The depth check runs before parsing, so
// code that walks the document recursively may rely on the cap. Any thread.
#include "engine/assets/Diagnostics.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Default deepest nesting of arrays and objects accepted (the whole document is depth 1).
inline constexpr int JSON_DEPTH_LIMIT = 128;

/// The document in `text`, or nullopt with one problem reported under `file` (pointer "").
std::optional<nlohmann::json> ParseJson(std::string_view text, const std::string& file,
                                        Diagnostics& diagnostics, int depthLimit = JSON_DEPTH_LIMIT);

} // namespace Engine
