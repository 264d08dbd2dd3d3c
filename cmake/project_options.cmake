# Compiler settings shared by every target of the project.

if(VEP_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# A fuzzing build instruments all of the project's code for libFuzzer's
# coverage, so a fuzzer that links a library reaches its code; only the
# fuzz targets themselves link libFuzzer's driver (fuzz/CMakeLists.txt).
if(VEP_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# vep_warnings(target): our own code builds warning-free.
function(vep_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# vep_hidden(target): export only what the public headers mark as exported.
function(vep_hidden target)
  set_target_properties(${target} PROPERTIES
    C_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# vep_no_undefined(target): a shared library must resolve every symbol at
# link time. Clang's sanitizer runtimes are linked into the executable
# only, so under them a library's sanitizer references stay open.
function(vep_no_undefined target)
  if(NOT (VEP_SANITIZE AND CMAKE_CXX_COMPILER_ID MATCHES "Clang"))
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
endfunction()
