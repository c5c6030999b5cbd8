#pragma once
// The reflected types of the platform-service facades (analytics, ads).
namespace Tavrel {

void RegisterServicesTypes();

} // namespace Tavrel
