# cmake -DLIBRARIES=<a.so|b.so|program|...> -P CheckNoWidgets.cmake
# Fails when one of the libraries or programs loads Qt's GUI or widget library: a process without a screen (a
# batch run, a D-Bus service) that uses them must start without a display platform, and without the cost of
# mapping those libraries.
string(REPLACE "|" ";" libraries "${LIBRARIES}")
set(failed "")
foreach(library IN LISTS libraries)
  execute_process(COMMAND ldd "${library}" OUTPUT_VARIABLE loaded RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(APPEND failed "${library} (ldd failed)")
  elseif(loaded MATCHES "libQt6(Widgets|Gui)[^ ]*")
    list(APPEND failed "${library} loads ${CMAKE_MATCH_0}")
  endif()
endforeach()
if(failed)
  list(JOIN failed "\n  " text)
  message(FATAL_ERROR "Files without widgets that load Qt GUI libraries:\n  ${text}")
endif()
list(LENGTH libraries count)
message(STATUS "${count} files load neither Qt6Gui nor Qt6Widgets")
