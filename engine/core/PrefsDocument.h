#pragma once
// PrefsDocument: the text of `prefs.json`, version 1:
//
//   {
//     "version": 1,
//     "values": {
//       "Coins": {"int":120},
//       "Music": {"float":0.75},
//       "Name": {"string":"Ada"}
//     }
//   }
//
// Each value is an object with exactly one member, named after its kind, so an int 1 and a float
// 1.0 stay apart. Ints are 32-bit; floats are written with enough digits that they read back
// bit-identical (-0.0 and denormals included); strings are UTF-8. Keys are written sorted, one per
// line, so the file diffs well. Main thread only (reading logs).
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class PrefsDocument {
public:
    using Value = std::variant<int32_t, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    static constexpr int VERSION = 1;

    /// The whole document for the given values. Floats must be finite and strings valid UTF-8.
    static std::string Write(const Values& values);

    /// Reads a document into `values` (replacing what was there). False, with the reason in
    /// `error`, when the text is not a document at all: not JSON, no object, no `"version": 1`, or
    /// no "values" object. Otherwise true; each entry of a wrong kind (an int outside 32 bits, a
    /// float that is not a finite 32-bit number, a string that is not UTF-8, an unknown kind, a
    /// JSON type that does not match the kind) is skipped with one warning naming `fileName` and
    /// the key, and the others are kept.
    static bool Read(std::string_view text, std::string_view fileName, Values& values, std::string& error);
};

} // namespace Engine
