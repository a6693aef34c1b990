# Puts the fresh save file SRC at DST unless something is already there.
#   cmake -DSRC=<fresh my.dat> -DDST=<dat/my.dat> -P place_fresh_save.cmake
# A file at DST is a player's save (or their choice) and is never replaced.
if(NOT DEFINED SRC OR NOT DEFINED DST)
  message(FATAL_ERROR "place_fresh_save.cmake needs -DSRC=<fresh save> and -DDST=<save to create>")
endif()
if(NOT EXISTS "${SRC}")
  message(FATAL_ERROR "place_fresh_save.cmake: no fresh save at ${SRC}")
endif()
if(EXISTS "${DST}" OR IS_SYMLINK "${DST}")
  message(STATUS "Keeping the save file at ${DST}")
  return()
endif()
get_filename_component(dst_dir "${DST}" DIRECTORY)
file(MAKE_DIRECTORY "${dst_dir}")
file(COPY_FILE "${SRC}" "${DST}")
message(STATUS "Placed a fresh save file at ${DST}")
