# The AppStream metadata, from mogu3.metainfo.xml.in beside this file.
#   include() it and call mogu_write_metainfo(OUT ID VERSION DATE URL_BASE), or
#   cmake -DOUT=… -DID=… -DVERSION=… -DDATE=YYYY-MM-DD [-DURL_BASE=https://…/] -P write_metainfo.cmake
# URL_BASE is where docs/screenshots/ is published; empty: no screenshots.
set(MOGU_METAINFO_TEMPLATE ${CMAKE_CURRENT_LIST_DIR}/mogu3.metainfo.xml.in)

function(mogu_write_metainfo out id version date url_base)
  set(MOGU_METAINFO_SCREENSHOTS "")
  if(url_base)
    string(REGEX REPLACE "/+$" "" url "${url_base}")
    # The README's pictures, in its order, the first one the default.
    set(shots
        "start|The game at its start"
        "dig|A dig"
        "command-panel|The command panel"
        "message|A play mode chosen"
        "mirror-mode|Mirror mode"
        "peek|Peeking at the secret picture")
    set(MOGU_METAINFO_SCREENSHOTS "  <screenshots>\n")
    set(type " type=\"default\"")
    foreach(shot IN LISTS shots)
      string(REPLACE "|" ";" shot "${shot}")
      list(GET shot 0 name)
      list(GET shot 1 caption)
      string(APPEND MOGU_METAINFO_SCREENSHOTS
             "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
             "      <image>${url}/${name}.png</image>\n    </screenshot>\n")
      set(type "")
    endforeach()
    string(APPEND MOGU_METAINFO_SCREENSHOTS "  </screenshots>\n")
  endif()
  set(MOGU_APPSTREAM_ID "${id}")
  set(PROJECT_VERSION "${version}")
  set(MOGU_RELEASE_DATE "${date}")
  configure_file(${MOGU_METAINFO_TEMPLATE} "${out}" @ONLY)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  mogu_write_metainfo("${OUT}" "${ID}" "${VERSION}" "${DATE}" "${URL_BASE}")
endif()
