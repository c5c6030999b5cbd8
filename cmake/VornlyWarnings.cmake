# Strict warnings for the project's own targets only; system headers are included as SYSTEM.
# Every project target calls this, so it also gives the target the shared precompiled header
# (cmake/VornlyPrecompiledHeaders.cmake); a test binary passes TEST for the tests' header.
function(vornly_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
  if(COMMAND vornly_target_pch)
    vornly_target_pch(${target} ${ARGN})
  endif()
endfunction()
