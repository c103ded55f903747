# Helpers shared by every component, program and test folder, and the build settings they all share.

option(ROMO_WERROR "Treat compiler warnings as errors (switch off to try a newer compiler)" ON)
option(ROMO_PCH "Precompile the Qt and standard library headers" ON)
option(ROMO_UNITY "Compile the sources of each target in batches (unity build)" ON)

add_compile_options(-Wall -Wextra -Wpedantic)
# Line tables and function names are the debug information a backtrace of a failed run needs; the full set (types
# and variables) would make every object and every precompiled header a quarter larger. A Debug build keeps it.
string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
string(REGEX REPLACE "(^| )-g( |$)" "\\1-g1\\2" CMAKE_C_FLAGS_RELWITHDEBINFO "${CMAKE_C_FLAGS_RELWITHDEBINFO}")
# The code is optimised as a Release build optimises it (-O3, as a packager builds it), so that the one build CI
# makes meets the warnings that only the deeper optimisation gives (GCC's -Wstringop-overflow, -Wrestrict, ...).
string(REGEX REPLACE "(^| )-O2( |$)" "\\1-O3\\2" CMAKE_CXX_FLAGS_RELWITHDEBINFO "${CMAKE_CXX_FLAGS_RELWITHDEBINFO}")
string(REGEX REPLACE "(^| )-O2( |$)" "\\1-O3\\2" CMAKE_C_FLAGS_RELWITHDEBINFO "${CMAKE_C_FLAGS_RELWITHDEBINFO}")
if(ROMO_WERROR)
  add_compile_options(-Werror)
endif()

# Unity build: each target compiles its sources a batch at a time, so a batch parses the Qt, GoogleTest and
# precompiled headers once instead of once per file.
if(ROMO_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE 8)
endif()

# ccache caches a compilation that uses a precompiled header only when told that the header's macros and
# time stamps may be trusted.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  if(ROMO_PCH)
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CMAKE_COMMAND}" -E env
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime" "${CCACHE_PROGRAM}")
  else()
    set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  endif()
endif()

# The precompiled headers: what most files include. A target that does not link the widgets itself gets only the
# core set, so a header it forgets cannot come from a widget header. GoogleTest stays out: a test file spends its
# time instantiating the test macros, which a precompiled header does not save, and the header would grow by half.
set(ROMO_PCH_CORE
  <algorithm> <array> <functional> <map> <memory> <optional> <stdexcept> <string> <utility> <vector>
  <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QObject>
  <QRegularExpression> <QString> <QStringList> <QVariant>)
set(ROMO_PCH_WIDGETS ${ROMO_PCH_CORE}
  <QApplication> <QComboBox> <QDialog> <QFrame> <QKeyEvent> <QLabel> <QLineEdit> <QPushButton> <QTableWidget>
  <QTimer> <QVBoxLayout> <QWidget>)

# One target compiles each set; every other target reuses the one that fits it. Reuse needs the same compile
# flags, so a target that defines its own QT_ macros compiles a set of its own.
function(romo_add_pch_provider name headers)
  # A library needs a source of its own; the precompiled header is added to it.
  set(source "${CMAKE_BINARY_DIR}/pch/${name}.cpp")
  file(CONFIGURE OUTPUT "${source}" CONTENT "")
  add_library(${name} OBJECT "${source}")
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${${headers}})
endfunction()

function(romo_collect_targets dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    romo_collect_targets("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(romo_precompile_headers)
  romo_add_pch_provider(RomoPchCore ROMO_PCH_CORE Qt6::Core)
  romo_add_pch_provider(RomoPchWidgets ROMO_PCH_WIDGETS Qt6::Widgets)
  romo_collect_targets("${CMAKE_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY)$")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    if("Qt6::Widgets" IN_LIST links)
      set(kind WIDGETS)
      set(provider RomoPchWidgets)
    else()
      set(kind CORE)
      set(provider RomoPchCore)
    endif()
    get_target_property(definitions ${target} COMPILE_DEFINITIONS)
    if(definitions MATCHES "(^|;)QT_")
      target_precompile_headers(${target} PRIVATE ${ROMO_PCH_${kind}})
    else()
      target_precompile_headers(${target} REUSE_FROM ${provider})
    endif()
  endforeach()
endfunction()

if(ROMO_PCH)
  cmake_language(DEFER CALL romo_precompile_headers)
endif()

# Adds every direct subfolder of DIR that holds a CMakeLists.txt, in name order; folders named in
# ROMO_SKIP_DIRS (a list of folder names) are left out, to build part of the tree. "tests" in it leaves out every
# component's tests, "bench" the benchmarks: "tests;TestSupport;bench" builds the programs alone.
function(romo_add_children dir)
  file(GLOB children LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*")
  list(SORT children)
  foreach(child IN LISTS children)
    get_filename_component(name "${child}" NAME)
    if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt" AND NOT name IN_LIST ROMO_SKIP_DIRS)
      add_subdirectory("${child}")
    endif()
  endforeach()
endfunction()

# The compile options of test code: a test file's time goes on instantiating the test macros, and light
# optimisation without debug information halves it, while the code under test keeps the build's own flags. A Debug
# build keeps full debug information. A MinSizeRel build keeps its -Os, as light: the compiler takes a precompiled
# header only under the size optimisation it was made with.
function(romo_test_compile_options target)
  target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-g0>
    $<$<NOT:$<OR:$<CONFIG:Debug>,$<CONFIG:MinSizeRel>>>:-O1>)
endfunction()

# romo_add_test_support(NAME name SOURCES a.cpp ... LIBS lib ...)
# Fixtures that several test programs share, compiled once into a static library that they link.
function(romo_add_test_support)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_library(${T_NAME} STATIC ${T_SOURCES})
  target_link_libraries(${T_NAME} PUBLIC ${T_LIBS} GTest::gtest GTest::gmock TestSupport)
  romo_test_compile_options(${T_NAME})
endfunction()

# romo_add_test(NAME name SOURCES a.cpp ... LIBS lib ...)
# One GoogleTest program per tests/ folder; every test case becomes a CTest test.
function(romo_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock TestSupport)
  # Data files are found by this path, wherever the test program is started from.
  target_compile_definitions(${T_NAME} PRIVATE ROMO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  romo_test_compile_options(${T_NAME})
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Adds the tests/ folder of the current component when it exists and ROMO_SKIP_DIRS does not name "tests".
macro(romo_add_tests_folder)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt" AND NOT "tests" IN_LIST ROMO_SKIP_DIRS)
    add_subdirectory(tests)
  endif()
endmacro()
