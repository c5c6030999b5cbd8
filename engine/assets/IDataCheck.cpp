/*
 * Turns a complaint about one field into a Diagnostics entry at the component's pointer plus the
 * field name: "_speed" under "/components/0" becomes "/components/0/_speed". Both severities count
 * in Reported.
 */
#include "engine/assets/IDataCheck.h"

#include "engine/assets/Diagnostics.h"

namespace Engine {

void DataCheck::Warning(std::string_view field, std::string_view expected, std::string_view found) {
    ++_reported;
    _diagnostics.Warning(_file, _pointer + "/" + std::string(field),
                         "expected " + std::string(expected) + ", found " + std::string(found));
}

void DataCheck::Error(std::string_view field, std::string_view expected, std::string_view found) {
    ++_reported;
    _diagnostics.Error(_file, _pointer + "/" + std::string(field), expected, found);
}

} // namespace Engine
