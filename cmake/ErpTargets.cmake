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
#   erp_test_sanitizado(<name> LIBRARY <target> SOURCES ... [DEPS ...])
#       A GoogleTest executable built with AddressSanitizer and UndefinedBehaviorSanitizer: the
#       sources of the area library <target> are compiled into it with them (its shared library
#       is not linked), what the library links is linked as it is. Any report fails the test.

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

# Registers a test program with CTest, with the environment every test runs in.
function(erp_registra_teste name db)
  add_test(NAME ${name} COMMAND ${name})
  # Each test program keeps its settings (QSettings, user scope) to itself, so tests running in
  # parallel never see each other's switches, and none touches the user's own settings.
  # Its temporary files (the user's private folder of PDFs, XML and remittances among them) stay
  # in the build tree, a folder per program, instead of piling up in the machine's /tmp.
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/test-tmp/${name}")
  set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8" "TZ=America/Sao_Paulo"
          "XDG_CONFIG_HOME=${CMAKE_BINARY_DIR}/test-settings/${name}"
          "TMPDIR=${CMAKE_BINARY_DIR}/test-tmp/${name}" ${ARGN})
  if(db)
    list(APPEND env "ERP_PGHOST=${ERP_PG_DIR}/sock")
    set_tests_properties(${name} PROPERTIES LABELS db)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()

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
  erp_registra_teste(${name} "${T_DB}")
endfunction()

function(erp_test_sanitizado name)
  if(NOT ERP_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "LIBRARY" "SOURCES;DEPS" ${ARGN})
  get_target_property(relativas ${T_LIBRARY} SOURCES)
  get_target_property(pasta ${T_LIBRARY} SOURCE_DIR)
  set(fontes "")
  foreach(f IN LISTS relativas)
    if(IS_ABSOLUTE "${f}")
      list(APPEND fontes "${f}")
    else()
      list(APPEND fontes "${pasta}/${f}")
    endif()
  endforeach()
  get_target_property(bibliotecas ${T_LIBRARY} LINK_LIBRARIES)
  add_executable(${name} ${T_SOURCES} ${fontes})
  target_include_directories(${name} PRIVATE ${pasta})
  target_link_libraries(${name} PRIVATE ${bibliotecas} ${T_DEPS} erp_testsupport)
  set(sanitizadores -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(${name} PRIVATE ${sanitizadores})
  target_link_options(${name} PRIVATE ${sanitizadores})
  # Its debug information is kept (no --strip-debug): it names the lines of a report.
  erp_registra_teste(${name} FALSE
                     "ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1"
                     "UBSAN_OPTIONS=print_stacktrace=1")
endfunction()
