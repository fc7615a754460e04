# tests/plattform/dateisymbole.cmake - the 32-bit program calls no file or clock function of 32-bit offsets,
# inode numbers or times. Such a function refuses a file past 2 GiB or one whose inode number passes 2^32 (stat
# fails with EOVERFLOW, and the engine takes the file for a missing one), and its times end in 2038.
# cmake -DNM=nm -DPROGRAMM=build/pellwick -DLIBC=/usr/lib32/libc.so.6 -P dateisymbole.cmake
#
# The oracle is the C library the program runs on: a name for which it also exports a wide twin (stat beside
# stat64 and __stat64_time64, open beside open64, time beside __time64) is the narrow one. fseek and ftell take
# a long, whose wide twins have other names (fseeko64, ftello64).
cmake_minimum_required(VERSION 3.20)

function(symbole datei optionen ergebnis)
  execute_process(COMMAND ${NM} -D ${optionen} ${datei} OUTPUT_VARIABLE text RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${NM} -D ${optionen} ${datei} failed")
  endif()
  string(REGEX MATCHALL "[^ \n]+\n" zeilen "${text}")
  set(namen "")
  foreach(zeile ${zeilen})
    string(REGEX REPLACE "[@\n].*" "" name "${zeile}")
    list(APPEND namen ${name})
  endforeach()
  set(${ergebnis} ${namen} PARENT_SCOPE)
endfunction()

symbole(${PROGRAMM} --undefined-only programm)
symbole(${LIBC} --defined-only libc)

set(schmal "")
set(breit "")
foreach(name ${programm})
  if(name MATCHES "64" AND name IN_LIST libc)
    list(APPEND breit ${name})
  endif()
  if(name STREQUAL "fseek" OR name STREQUAL "ftell")
    list(APPEND schmal ${name})
    continue()
  endif()
  foreach(zwilling ${name}64 __${name}64 __${name}_time64 __${name}64_time64)
    if(zwilling IN_LIST libc)
      list(APPEND schmal "${name} (${zwilling})")
      break()
    endif()
  endforeach()
endforeach()

if(schmal)
  list(JOIN schmal "\n  " liste)
  message(FATAL_ERROR "${PROGRAMM} calls functions of 32-bit offsets, inode numbers or times (wide twin):\n  ${liste}")
endif()
# Without any wide name the list above proves nothing: the symbols were not read as they should be.
if(NOT breit)
  message(FATAL_ERROR "${PROGRAMM} calls no wide file function: the symbol list was not read")
endif()
list(JOIN breit " " liste)
message(STATUS "wide functions only: ${liste}")
