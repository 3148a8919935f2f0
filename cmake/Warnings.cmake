# SPDX-License-Identifier: GPL-3.0-or-later
# Compiler warnings and sanitizers shared by every target of the project.
add_library(valdrask_options INTERFACE)
target_compile_options(valdrask_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough -Wformat=2 -Wmisleading-indentation)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(valdrask_options INTERFACE -Wduplicated-cond -Wlogical-op)
endif()
if(VALDRASK_WERROR)
  target_compile_options(valdrask_options INTERFACE -Werror)
endif()
if(VALDRASK_SANITIZE)
  target_compile_options(valdrask_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(valdrask_options INTERFACE -fsanitize=address,undefined)
endif()
if(VALDRASK_TSAN)
  target_compile_options(valdrask_options INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(valdrask_options INTERFACE -fsanitize=thread)
endif()
if(VALDRASK_FUZZ)
  # Every library a fuzz target links is instrumented for libFuzzer's coverage; the targets
  # themselves add libFuzzer's main.
  target_compile_options(valdrask_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(valdrask_options INTERFACE -fsanitize=address,undefined)
endif()
