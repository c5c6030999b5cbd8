#pragma once
// IDataCheck: what a component checks of its designer values beyond one field's range: points
// and anchors it needs, curves with keys, how its references are wired. `vornly --validate-data`
// builds every template and calls CheckData on each component of the prototype that implements
// this interface (no game code has run: Awake has not been called); each problem names the file,
// the JSON pointer of the component's field, what was expected and what was found. At run time
// the component itself must still cope with the same data (hold still, log once), because a
// game started without validation meets it too.
#include <string>
#include <string_view>

namespace Engine {

class Diagnostics;

/// Where a component's problems go: the file and the JSON pointer of the component.
class DataCheck {
public:
    DataCheck(Diagnostics& diagnostics, std::string file, std::string componentPointer)
        : _diagnostics(diagnostics), _file(std::move(file)), _pointer(std::move(componentPointer)) {}

    /// A value the game copes with but a designer should mend (counted by --validate-data).
    void Warning(std::string_view field, std::string_view expected, std::string_view found);
    /// A value the game cannot use at all.
    void Error(std::string_view field, std::string_view expected, std::string_view found);

    const std::string& File() const { return _file; }
    /// The pointer of the component ("/children/2/components/0"); a field's is this + "/" + field.
    const std::string& Pointer() const { return _pointer; }
    /// How many problems were reported through this check.
    int Reported() const { return _reported; }

private:
    Diagnostics& _diagnostics;
    std::string _file;
    std::string _pointer;
    int _reported = 0;
};

class IDataCheck {
public:
    virtual ~IDataCheck() = default;
    /// Reports every problem of this component's designer values to `check`.
    virtual void CheckData(DataCheck& check) const = 0;
};

} // namespace Engine
