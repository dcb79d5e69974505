# cmake -DROOT=<source folder> -P check_folder_order.cmake
# The add-in's folders stand in one order, lowest first; a folder includes
# only from itself and the folders below it, so no two folders lean on each
# other. The simulated host sits on the platform and the host's
# declarations and is seen by no folder of the add-in. Folders not named
# here (tests, tools, fuzz, bench) may include anything.
if(NOT ROOT)
  message(FATAL_ERROR "ROOT not set")
endif()
set(order platform resources host tessel module services accounts core api panels triggers presets
    dialogs settings)
set(hostsim_may platform resources host tessel)

set(faults)
set(checked 0)
foreach(folder IN LISTS order ITEMS hostsim)
  if(NOT IS_DIRECTORY ${ROOT}/${folder})
    continue()
  endif()
  if(folder STREQUAL "hostsim")
    set(may ${hostsim_may})
  else()
    list(FIND order ${folder} at)
    if(at EQUAL 0)
      set(may)
    else()
      list(SUBLIST order 0 ${at} may)
    endif()
  endif()
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp ${ROOT}/${folder}/*.cc
       ${ROOT}/${folder}/*.c)
  foreach(source IN LISTS sources)
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" path "${line}")
      string(REGEX REPLACE "/.*$" "" top "${path}")
      # Only folders of the source tree count; a library's own folders do not.
      if(top STREQUAL folder OR NOT IS_DIRECTORY ${ROOT}/${top})
        continue()
      endif()
      list(FIND may ${top} allowed)
      if(allowed EQUAL -1)
        file(RELATIVE_PATH rel ${ROOT} ${source})
        list(APPEND faults "${rel} includes ${path}: ${top}/ is not below ${folder}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults n)
  list(JOIN faults "\n  " text)
  list(JOIN order ", " named)
  message(FATAL_ERROR "${n} include(s) point up the folder order (${named}):\n  ${text}")
endif()
message(STATUS "folder order kept: ${checked} files")
