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
    /// Deepest nesting of arrays and objects read (a document needs 3); deeper text is not parsed.
    static constexpr int DEPTH_LIMIT = 32;
    /// Skipped entries named one per line; beyond this one line gives the rest's count.
    static constexpr int MAX_SKIP_LINES = 20;

    enum class ReadResult { Read, NotADocument, NewerVersion };

    /// The whole document for the given values. Floats must be finite and strings valid UTF-8.
    static std::string Write(const Values& values);

    /// Reads a document into `values` (replacing what was there). NotADocument, with the reason
    /// in `error` (short, untrusted bytes escaped), when the text is not a document at all: not
    /// JSON, nested deeper than DEPTH_LIMIT, no object, no `"version"` or no "values" object;
    /// NewerVersion when its version is above VERSION (nothing read). Otherwise Read. An entry
    /// whose value can be read without loss is kept (an int written as 2.0 or "2", a float as
    /// "0.5"); each other entry (an int outside 32 bits or with a fraction, a float that is not a
    /// finite 32-bit number, a string that is not UTF-8, an unknown kind, a JSON type that does
    /// not match the kind) is skipped with one warning naming `fileName`, the key and a short
    /// excerpt of the value, and counted in `skipped`.
    static ReadResult Read(std::string_view text, std::string_view fileName, Values& values,
                           std::string& error, int& skipped);
};

} // namespace Engine
