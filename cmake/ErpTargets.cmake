# Helpers shared by every area.
#
#   erp_area(<target> SOURCES ... [DEPS ...])
#       The shared library of one area; DEPS are linked PUBLIC. The host, its screens and both
#       plug-ins load it once per process, so its state (statement names, caches, the session,
#       settings, translators, the event hub) exists once: a static library linked into each of
#       them would give every one its own copy of every static, all on the one connection.
#   erp_test(<name> SOURCES ... [DEPS ...] [DB] [GUI])
#       A GoogleTest executable registered as one CTest test. DB marks a test that needs the
#       private PostgreSQL cluster (scripts/db); GUI runs it on the offscreen Qt platform.

# Properties of a library shared by the host and the plug-ins: every name visible (the plug-ins
# and the host link against it), calls inside the library bound to the library itself (no PLT
# hop, inlined as a static library's were), beside the plug-ins in ${CMAKE_BINARY_DIR}/modules.
function(erp_biblioteca_compartilhada target)
  set_target_properties(${target} PROPERTIES
    CXX_VISIBILITY_PRESET default
    VISIBILITY_INLINES_HIDDEN OFF
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/modules)
  target_compile_options(${target} PRIVATE -fno-semantic-interposition)
  target_link_options(${target} PRIVATE LINKER:-Bsymbolic-functions)
endfunction()

function(erp_area target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} SHARED ${A_SOURCES})
  erp_biblioteca_compartilhada(${target})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  if(A_DEPS)
    target_link_libraries(${target} PUBLIC ${A_DEPS})
  endif()
endfunction()

option(ERP_TEST_DEBUG_INFO "Keep the debug information of the test programs" OFF)

set(ERP_PG_DIR "${CMAKE_BINARY_DIR}/pg" CACHE PATH "Private PostgreSQL cluster of this build")

function(erp_test name)
  if(NOT ERP_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "DB;GUI" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_DEPS} erp_testsupport)
  # Two hundred test programs with their debug information fill a good part of a build tree.
  # They keep their symbols (backtraces still name the functions); ERP_TEST_DEBUG_INFO=ON keeps
  # the rest for a debugger.
  if(NOT ERP_TEST_DEBUG_INFO)
    target_link_options(${name} PRIVATE "-Wl,--strip-debug")
  endif()
  add_test(NAME ${name} COMMAND ${name})
  # Each test program keeps its settings (QSettings, user scope) to itself, so tests running in
  # parallel never see each other's switches, and none touches the user's own settings.
  # Its temporary files (the user's private folder of PDFs, XML and remittances among them) stay
  # in the build tree, a folder per program, instead of piling up in the machine's /tmp.
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/test-tmp/${name}")
  set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8" "TZ=America/Sao_Paulo"
          "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-settings/${name}"
          "TMPDIR=${CMAKE_BINARY_DIR}/test-tmp/${name}")
  if(T_DB)
    list(APPEND env "ERP_PGHOST=${ERP_PG_DIR}/sock")
    set_tests_properties(${name} PROPERTIES LABELS db)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()
