/*
 * Defines the virtual destructor through which a DataAsset pointer deletes any subclass.
 */
#include "engine/assets/DataAsset.h"

namespace Engine {

DataAsset::~DataAsset() = default;

} // namespace Engine
