# Plays a scenario twice and fails when a play does not end with status 0 or
# the two transcripts differ, naming the first line that differs.
#
#   cmake -DPLAYER=fyx-sim -DSCENARIO=demo.scn -DOUT=DIR -P play_twice.cmake
#
# The transcripts are kept as DIR/<scenario>.1.txt and .2.txt. To check the
# comparison itself: -DFIRST=a.txt -DSECOND=b.txt -DEXPECT_DIFFERENCE_AT=N
# succeeds only when the first differing line is N (0: none).
cmake_minimum_required(VERSION 3.25)

# Sets ${line} to the 1-based number of the first line where ${a} and ${b}
# differ (0 when they are equal), and ${left}/${right} to that line of each.
function(first_difference a b line left right)
  if(a STREQUAL b)
    set(${line} 0 PARENT_SCOPE)
    return()
  endif()
  string(LENGTH "${a}" la)
  string(LENGTH "${b}" lb)
  set(hi ${la})
  if(lb LESS hi)
    set(hi ${lb})
  endif()
  # The longest common prefix, by halving: [lo, hi] holds its length.
  set(lo 0)
  while(lo LESS hi)
    math(EXPR mid "(${lo} + ${hi} + 1) / 2")
    string(SUBSTRING "${a}" 0 ${mid} pa)
    string(SUBSTRING "${b}" 0 ${mid} pb)
    if(pa STREQUAL pb)
      set(lo ${mid})
    else()
      math(EXPR hi "${mid} - 1")
    endif()
  endwhile()
  string(SUBSTRING "${a}" 0 ${lo} prefix)
  string(REGEX MATCHALL "\n" breaks "${prefix}")
  list(LENGTH breaks n)
  math(EXPR n "${n} + 1")
  set(${line} ${n} PARENT_SCOPE)
  # The line's start: just after the prefix's last line break.
  string(FIND "${prefix}" "\n" start REVERSE)
  math(EXPR start "${start} + 1")
  foreach(side a b)
    string(SUBSTRING "${${side}}" ${start} -1 rest)
    string(FIND "${rest}" "\n" end)
    string(SUBSTRING "${rest}" 0 ${end} text)
    if(text STREQUAL "")
      set(text "(no line)")
    endif()
    set(text_${side} "${text}")
  endforeach()
  set(${left} "${text_a}" PARENT_SCOPE)
  set(${right} "${text_b}" PARENT_SCOPE)
endfunction()

if(DEFINED FIRST)
  file(READ "${FIRST}" a)
  file(READ "${SECOND}" b)
  first_difference("${a}" "${b}" line left right)
  if(NOT line EQUAL EXPECT_DIFFERENCE_AT)
    message(FATAL_ERROR "first difference at line ${line}, expected ${EXPECT_DIFFERENCE_AT}")
  endif()
  return()
endif()

get_filename_component(name "${SCENARIO}" NAME_WE)
file(MAKE_DIRECTORY "${OUT}")
foreach(run 1 2)
  execute_process(COMMAND "${PLAYER}" "${SCENARIO}" OUTPUT_VARIABLE out_${run} ERROR_VARIABLE err_${run}
                  RESULT_VARIABLE rc_${run})
  file(WRITE "${OUT}/${name}.${run}.txt" "${out_${run}}")
  if(NOT rc_${run} EQUAL 0)
    message(FATAL_ERROR "play ${run} of ${SCENARIO} ended with status ${rc_${run}}\n${out_${run}}${err_${run}}")
  endif()
endforeach()
first_difference("${out_1}" "${out_2}" line left right)
if(NOT line EQUAL 0)
  message(FATAL_ERROR "two plays of ${SCENARIO} differ; first difference at line ${line}:\n"
                      "  first:  ${left}\n  second: ${right}\n"
                      "(transcripts in ${OUT}/${name}.1.txt and .2.txt)")
endif()
