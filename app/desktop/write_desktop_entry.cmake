# Writes the menu entry for the program at EXE into ENTRY, from TEMPLATE.
#   include() with EXE, ENTRY and TEMPLATE set, or
#   cmake -DEXE=… -DENTRY=… -DTEMPLATE=… -P write_desktop_entry.cmake
# A desktop entry's Exec line is read twice: first as a string value, where a
# backslash escapes, then split into arguments, where double quotes group and
# a backslash inside them escapes ", `, $ and \; % starts a field code
# everywhere. A folder may hold any of these, so the path is quoted when it
# needs to be and escaped for both readings.
foreach(var EXE ENTRY TEMPLATE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "write_desktop_entry.cmake needs ${var}")
  endif()
endforeach()
if(EXE MATCHES "[\n\r\t]")
  message(FATAL_ERROR "A menu entry cannot start a program whose path holds a line break or tab: ${EXE}")
endif()

set(arg "${EXE}")
if(arg MATCHES "[] \"'\\\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" arg "${arg}")
  string(REPLACE "\"" "\\\"" arg "${arg}")
  string(REPLACE "`" "\\`" arg "${arg}")
  string(REPLACE "$" "\\$" arg "${arg}")
  set(arg "\"${arg}\"")
endif()
string(REPLACE "%" "%%" arg "${arg}")
string(REPLACE "\\" "\\\\" MOGU_EXEC "${arg}")
configure_file("${TEMPLATE}" "${ENTRY}" @ONLY)
