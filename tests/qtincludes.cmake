# Fails when a source of a core folder includes a QtGui or QtWidgets header, by module path
# (<QtWidgets/QLabel>, <QtGui>) or by header name (<QLabel>, <qimage.h>). A header of those
# modules is reachable by its module path from every target that links QtCore, so the compiler
# alone does not keep them out of the core.
#
#   cmake -DROOT=DIR -DFOLDERS=platform,album -DHEADERS=FILE [-DALLOWED=folder:Name,...]
#         -P qtincludes.cmake
#   cmake -DSELF_TEST=ON -DHEADERS=FILE -DWORK=DIR -P qtincludes.cmake
#
# HEADERS lists the file names of the QtGui and QtWidgets include folders, one a line. ALLOWED
# names the headers one folder may include all the same. SELF_TEST checks this scan against a
# table of include lines.
cmake_minimum_required(VERSION 3.25)

file(STRINGS "${HEADERS}" qt_headers)
if(NOT qt_headers)
  message(FATAL_ERROR "${HEADERS} names no QtGui or QtWidgets header")
endif()

# Appends to the list named out every include line of file that names a QtGui or QtWidgets
# header, except those in the list allowed.
function(qt_include_offences file allowed out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include")
  set(found ${${out}})
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]+)[>\"]")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    if(name IN_LIST allowed)
      continue()
    endif()
    if(name MATCHES "^Qt(Gui|Widgets)(/|$)" OR name IN_LIST qt_headers)
      list(APPEND found "${file}: ${line}")
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The headers that folder may include all the same, from ALLOWED.
function(allowed_in folder out)
  set(names)
  string(REPLACE "," ";" entries "${ALLOWED}")
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^${folder}:(.+)$")
      list(APPEND names "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  set(${out} ${names} PARENT_SCOPE)
endfunction()

if(SELF_TEST)
  # folder | include line | whether it is an offence; desktop may include the undo stack.
  set(ALLOWED "desktop:QUndoStack,desktop:QUndoCommand")
  set(rows
    "album|#include <QLabel>|1"
    "album|#include <QtWidgets/QLabel>|1"
    "generator|#include <QtGui>|1"
    "platform|#  include \"QImage\"|1"
    "album|#include <qpainter.h>|1"
    "desktop|#include <QWidget>|1"
    "album|#include <QUndoStack>|1"
    "desktop|#include <QUndoStack>|0"
    "album|#include <QString>|0"
    "album|#include <QtCore/QString>|0"
    "album|// #include <QLabel>|0"
    "album|#include \"album/album.h\"|0")
  set(failures)
  set(index 0)
  foreach(row IN LISTS rows)
    string(REPLACE "|" ";" cells "${row}")
    list(GET cells 0 folder)
    list(GET cells 1 text)
    list(GET cells 2 expected)
    math(EXPR index "${index} + 1")
    set(file "${WORK}/${folder}/row${index}.cpp")
    file(WRITE "${file}" "// row ${index}\n${text}\n")
    allowed_in(${folder} allowed)
    set(offences)
    qt_include_offences("${file}" "${allowed}" offences)
    list(LENGTH offences count)
    if(NOT count EQUAL expected)
      list(APPEND failures "${folder}: '${text}' gave ${count} offences, expected ${expected}")
    endif()
  endforeach()
  if(failures)
    list(JOIN failures "\n" text)
    message(FATAL_ERROR "${text}")
  endif()
  return()
endif()

string(REPLACE "," ";" folders "${FOLDERS}")
set(offences)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  if(NOT sources)
    message(FATAL_ERROR "${ROOT}/${folder} holds no sources")
  endif()
  allowed_in(${folder} allowed)
  foreach(source IN LISTS sources)
    qt_include_offences("${source}" "${allowed}" offences)
  endforeach()
endforeach()
if(offences)
  list(JOIN offences "\n" text)
  message(FATAL_ERROR "Core sources that include a QtGui or QtWidgets header:\n${text}")
endif()
