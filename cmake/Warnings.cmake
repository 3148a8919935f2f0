# Compiler warnings and sanitizers shared by every target of the project.
add_library(valdrask_options INTERFACE)
target_compile_options(valdrask_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align
  -Woverloaded-virtual -Wimplicit-fallthrough -Wformat=2 -Wmisleading-indentation
  -Wduplicated-cond -Wlogical-op)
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
