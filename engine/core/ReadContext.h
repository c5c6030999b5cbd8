#pragma once
// ReadContext: what a data loader knows while it turns JSON into objects — the file, the JSON
// pointer of the value being read, where problems go, and the references by path that can only be
// resolved once the whole tree exists.
//
// Problems are reported as "file: /json/pointer: message" through the reporter; reading goes on
// after a problem so that one pass lists them all. A value outside its field's declared range is
// no error: the field reader replaces it and reports a warning (see Clamped), through the warning
// reporter when one is given, else through the reporter. Main thread only.
#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class GameObject;

class ReadContext {
public:
    using Reporter =
        std::function<void(std::string_view file, std::string_view pointer, std::string_view message)>;

    /// A reference by path waiting for its tree: `assign` gets the object found at `path` and
    /// returns false when that object lacks what the field needs (described by `expected`).
    struct PendingReference {
        std::string pointer;
        std::string path;
        std::string expected;
        std::function<bool(GameObject&)> assign;
    };

    ReadContext(std::string file, Reporter reporter, Reporter warningReporter = {});

    const std::string& File() const { return _file; }
    /// JSON pointer of the value being read ("" for the document itself).
    std::string Pointer() const;
    void PushKey(std::string_view key);
    void PushIndex(size_t index);
    void Pop();

    /// Reports "expected <expected>, found <what the value is>" at the current pointer.
    void Expected(std::string_view expected, const nlohmann::json& found);
    /// Reports a free-form problem at the current pointer.
    void Error(std::string_view message);
    int ErrorCount() const { return _errors; }
    /// Reports a value outside its declared range that the reader replaced, as a warning:
    /// "expected <expected>, found <found>; using <used>". Not counted as an error.
    void Clamped(std::string_view expected, std::string_view found, std::string_view used);
    int WarningCount() const { return _warnings; }
    /// Passes on a warning found while reading another file (a nested template) as it was.
    void ForwardWarning(std::string_view file, std::string_view pointer, std::string_view message);

    void DeferReference(std::string path, std::string expected, std::function<bool(GameObject&)> assign);
    /// Resolves every pending reference with `find` (an object by path, or null) and forgets them.
    void ResolveReferences(const std::function<GameObject*(std::string_view path)>& find);
    size_t PendingCount() const { return _pending.size(); }

    /// Opaque services for field readers of higher layers (the asset database); may be null.
    void* services = nullptr;

    /// A JSON value as a "found" phrase: "a string \"fast\"", "the number 3", "an object", "null".
    /// Long values are cut and invalid UTF-8 replaced, so the result is always printable.
    static std::string Describe(const nlohmann::json& value);

private:
    std::string _file;
    Reporter _reporter;
    Reporter _warningReporter;
    std::vector<std::string> _segments;
    std::vector<PendingReference> _pending;
    int _errors = 0;
    int _warnings = 0;
};

/// Pushes a key or index for the lifetime of the scope.
class ReadScope {
public:
    ReadScope(ReadContext& context, std::string_view key) : _context(context) { _context.PushKey(key); }
    ReadScope(ReadContext& context, size_t index) : _context(context) { _context.PushIndex(index); }
    ~ReadScope() { _context.Pop(); }
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    ReadContext& _context;
};

} // namespace Engine
