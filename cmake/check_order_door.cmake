# cmake -DROOT=<source folder> -P check_order_door.cmake
# Every order and cancel of the add-in leaves by the one door
# (accounts/order_door.*, with its records) built by the one builder
# (services/host_jobs.*): no other file of the add-in sets the order or
# cancel function on a request, builds one, or sends one past the door.
# Reading an answer by its function is allowed everywhere.
cmake_minimum_required(VERSION 3.25)
if(NOT ROOT)
  message(FATAL_ERROR "ROOT not set")
endif()
set(folders core services accounts api panels triggers presets dialogs settings module tessel)
set(door accounts/order_door.cpp accounts/order_door.h accounts/request_records.cpp accounts/request_records.h
    services/host_jobs.cpp services/host_jobs.h)
# A request made an order or a cancel, or built or sent by a way around the door.
set(named "SetFunction\\([^)]*(kOrder|kCancel|202|200)[^0-9A-Za-z_]")
set(bypass "(MakeOrderJob|MakeCancelJob|SetOrderJobFields|SendThrottled|DropHeldRequests)[ \t]*\\(")

set(faults)
set(checked 0)
foreach(folder IN LISTS folders)
  if(NOT IS_DIRECTORY ${ROOT}/${folder})
    continue()
  endif()
  file(GLOB_RECURSE sources ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH rel ${ROOT} ${source})
    if(rel IN_LIST door)
      continue()
    endif()
    math(EXPR checked "${checked} + 1")
    file(STRINGS ${source} lines REGEX "${named}|${bypass}")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" text)
      # A comment that names them is no request; a ';' cuts a line into
      # pieces, of which only the one that names them counts.
      if(text MATCHES "^//" OR NOT text MATCHES "${named}|${bypass}")
        continue()
      endif()
      string(REPLACE ";" "" text "${text}")
      list(APPEND faults "${rel}: ${text}")
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults n)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${n} order or cancel request(s) made outside the order door:\n  ${text}")
endif()
message(STATUS "order door kept: ${checked} files")
