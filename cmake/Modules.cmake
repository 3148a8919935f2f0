# SPDX-License-Identifier: GPL-3.0-or-later
include(${CMAKE_CURRENT_LIST_DIR}/ModuleRules.cmake)

# valdrask_module(NAME SOURCES ... DEPS ...): one static library per module folder,
# with the module's own dependency list. Headers are included as "module/file.h".
function(valdrask_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${M_SOURCES})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${M_DEPS} PRIVATE valdrask_options)
  valdrask_record_module(${name} "${CMAKE_CURRENT_SOURCE_DIR}" "${M_SOURCES}" "${M_DEPS}")
endfunction()
