# Installs the build tree BUILD_DIR into PREFIX and checks that every file an installation needs
# is there. Run by ctest: cmake -DBUILD_DIR=... -DPREFIX=... -DSOURCE_DIR=... -DAPP_ID=...
#   -DWITH_APP=0|1 -DBINDIR=... -DDATADIR=... -DMANDIR=... -P installcheck.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE result
  OUTPUT_QUIET
  ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${result}):\n${errors}")
endif()

set(expected
  ${BINDIR}/fotoloom-cli
  ${DATADIR}/fotoloom/Fotoloom.chm
  ${DATADIR}/fotoloom/help/index.html
  ${DATADIR}/fotoloom/help/uploading.html
  ${DATADIR}/fotoloom/help/website.html
  ${DATADIR}/fotoloom/help/additionalhelp.html
  ${DATADIR}/applications/${APP_ID}.desktop
  ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
  ${DATADIR}/icons/hicolor/scalable/apps/fotoloom.svg
  ${MANDIR}/man1/fotoloom-cli.1.gz)
if(WITH_APP)
  list(APPEND expected ${BINDIR}/fotoloom)
endif()
foreach(data schemes.ini tips.ini)
  if(EXISTS ${SOURCE_DIR}/resources/${data})
    list(APPEND expected ${DATADIR}/fotoloom/${data})
  endif()
endforeach()
# Every plain help page the build staged is installed beside the .chm.
file(GLOB staged_pages RELATIVE ${BUILD_DIR}/share/fotoloom/help ${BUILD_DIR}/share/fotoloom/help/*)
foreach(page IN LISTS staged_pages)
  list(APPEND expected ${DATADIR}/fotoloom/help/${page})
endforeach()

set(missing)
foreach(file IN LISTS expected)
  if(NOT EXISTS ${PREFIX}/${file} OR IS_DIRECTORY ${PREFIX}/${file})
    list(APPEND missing ${file})
  endif()
endforeach()
foreach(program fotoloom-cli fotoloom)
  set(path ${PREFIX}/${BINDIR}/${program})
  if(EXISTS ${path} AND NOT IS_DIRECTORY ${path})
    execute_process(COMMAND test -x ${path} RESULT_VARIABLE not_executable)
    if(not_executable)
      list(APPEND missing "${BINDIR}/${program} (not executable)")
    endif()
  endif()
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "The installation in ${PREFIX} lacks:\n  ${missing}")
endif()
list(LENGTH expected count)
message(STATUS "The installation holds all ${count} expected files")
