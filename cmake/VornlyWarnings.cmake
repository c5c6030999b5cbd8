# Strict warnings for the project's own targets only; system headers are included as SYSTEM.
function(vornly_target_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Werror)
endfunction()
