# Helpers shared by every component, program and test folder.

# Adds every direct subfolder of DIR that holds a CMakeLists.txt, in name order; folders named in
# ROMO_SKIP_DIRS (a list of folder names) are left out, to build part of the tree.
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

# romo_add_test(NAME name SOURCES a.cpp ... LIBS lib ...)
# One GoogleTest program per tests/ folder; every test case becomes a CTest test.
function(romo_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tests")
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock TestSupport)
  gtest_discover_tests(${T_NAME}
    WORKING_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}"
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Adds the tests/ folder of the current component when it exists.
macro(romo_add_tests_folder)
  if(EXISTS "${CMAKE_CURRENT_SOURCE_DIR}/tests/CMakeLists.txt")
    add_subdirectory(tests)
  endif()
endmacro()
