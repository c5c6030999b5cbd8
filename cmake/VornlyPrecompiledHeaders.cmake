# Precompiled headers: the standard library and the third-party headers most sources include are
# parsed once per build instead of once per source. Every project target reuses one of two headers
# (vornly_target_warnings adds it): the one for the game and its tools, and the one for the tests
# (the same plus GoogleTest). Only outside headers go in, never the project's own, so that a change
# to a project header rebuilds only what includes it. A source that forgets an include of a header
# listed here still compiles: the build without them (-DVORNLY_PRECOMPILED_HEADERS=OFF, which CI's
# release build uses) catches that.
option(VORNLY_PRECOMPILED_HEADERS "Build with precompiled headers of the standard and third-party headers" ON)

set(VORNLY_PCH_HEADERS
    <algorithm> <array> <cmath> <cstddef> <cstdint> <filesystem> <functional> <map> <memory> <optional>
    <string> <string_view> <unordered_map> <utility> <vector>
    <fmt/format.h> <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/matrix_transform.hpp> <glm/gtc/quaternion.hpp>)

# The engine's definitions (engine/core), and _REENTRANT, which SDL's pkg-config flags add to what
# builds with SDL: a precompiled header is only used where the same macros are defined, so every
# project target defines it (g++ defines _GNU_SOURCE, which implies it, so it changes nothing). A
# target built with other feature macros (engine/audio, with SDL_mixer's) sets
# DISABLE_PRECOMPILE_HEADERS.
set(VORNLY_PCH_FEATURE_MACROS _REENTRANT)
set(VORNLY_PCH_DEFINITIONS GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL SPDLOG_FMT_EXTERNAL ${VORNLY_PCH_FEATURE_MACROS})

if(VORNLY_PRECOMPILED_HEADERS)
  # The holders: object libraries with one empty source, built with the same options and the same
  # third-party targets as the code that reuses their header (the compiler refuses a header built
  # with other options, and -Winvalid-pch with -Werror turns that into an error).
  set(_vornly_pch_source ${CMAKE_BINARY_DIR}/vornly_pch.cpp)
  file(CONFIGURE OUTPUT ${_vornly_pch_source} CONTENT "// The holder of the shared precompiled header.\n")
  add_library(vornly_pch OBJECT ${_vornly_pch_source})
  target_link_libraries(vornly_pch PRIVATE fmt::fmt spdlog::spdlog glm::glm nlohmann_json::nlohmann_json)
  target_compile_definitions(vornly_pch PRIVATE ${VORNLY_PCH_DEFINITIONS})
  target_compile_options(vornly_pch PRIVATE -Wall -Wextra -Wpedantic -Werror)
  target_precompile_headers(vornly_pch PRIVATE ${VORNLY_PCH_HEADERS})
endif()

# The tests' holder is made once GoogleTest is found (tests/CMakeLists.txt).
function(vornly_add_test_pch)
  if(NOT VORNLY_PRECOMPILED_HEADERS)
    return()
  endif()
  add_library(vornly_test_pch OBJECT ${_vornly_pch_source})
  target_link_libraries(vornly_test_pch PRIVATE fmt::fmt spdlog::spdlog glm::glm nlohmann_json::nlohmann_json
                                                GTest::gtest GTest::gmock)
  target_compile_definitions(vornly_test_pch PRIVATE ${VORNLY_PCH_DEFINITIONS})
  target_compile_options(vornly_test_pch PRIVATE -Wall -Wextra -Wpedantic -Werror)
  target_precompile_headers(vornly_test_pch PRIVATE ${VORNLY_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
endfunction()

# vornly_target_pch(<target> [TEST]): the target reuses the shared header (the tests' with TEST).
function(vornly_target_pch target)
  if(NOT VORNLY_PRECOMPILED_HEADERS)
    return()
  endif()
  target_compile_definitions(${target} PRIVATE ${VORNLY_PCH_FEATURE_MACROS})
  if(ARGV1 STREQUAL "TEST")
    target_precompile_headers(${target} REUSE_FROM vornly_test_pch)
  else()
    target_precompile_headers(${target} REUSE_FROM vornly_pch)
  endif()
endfunction()
