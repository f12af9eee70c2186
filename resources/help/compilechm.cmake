# Runs chmcmd on Fotoloom.hhp in the current folder. chmcmd only warns about a link to a page that
# does not exist; that is a broken page in the help, so it fails the build here.
# cmake -DCHMCMD=... -P compilechm.cmake
execute_process(
  COMMAND ${CHMCMD} Fotoloom.hhp
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "chmcmd failed (${result}):\n${output}")
endif()
if(output MATCHES "Warning:[^\n]*couldn't find")
  message(FATAL_ERROR "The help links to a page it does not hold:\n${output}")
endif()
