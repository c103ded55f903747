# cmake -DNINJA=<ninja> -DBUILD=<build folder> -DFILES=<a|b|...> -P UserFilesAreNoBuildOutputs.cmake
# Fails when a step of the build names one of the files (paths in the build folder) as its output: the step would
# write the file again whenever something it depends on is rebuilt, and a clean would remove it. The files beside
# the programs that hold the user's connections, settings and rows must be no such output. Reads the build rules
# only: it builds nothing and writes nothing.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${NINJA}" -C "${BUILD}" -t targets all
  OUTPUT_VARIABLE listing RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${NINJA} -t targets all failed in ${BUILD}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(outputs "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE ": [^:]*$" "" output "${line}")
  list(APPEND outputs "${output}")
endforeach()
string(REPLACE "|" ";" files "${FILES}")
set(found "")
foreach(file IN LISTS files)
  if(file IN_LIST outputs OR "${BUILD}/${file}" IN_LIST outputs)
    list(APPEND found "${file}")
  endif()
endforeach()
if(found)
  list(JOIN found ", " text)
  message(FATAL_ERROR "A build step writes these files of the user's: ${text}")
endif()
list(LENGTH files count)
message(STATUS "No build step writes the ${count} files")
