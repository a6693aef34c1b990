# The Debian package: `cmake --build build --target package` writes
# mogu3_VERSION_ARCH.deb into the build folder. Its files form the install
# component "deb", which a plain `cmake --install` leaves alone (that one
# makes the one-folder game of app/ and assets/).
set(MOGU_PACKAGING_SOURCE ${CMAKE_CURRENT_LIST_DIR})
set(MOGU_PACKAGING_BUILD ${CMAKE_BINARY_DIR}/packaging)
set(MOGU_PACKAGE_MAINTAINER "mogu3 maintainers <maintainers@users.noreply.c-seed-2a960eeb.example>"
    CACHE STRING "The package's Maintainer field")
# AppStream wants a reverse domain name; the project has no domain of its own
# yet, so this one is under the reserved example domain (an info, not a
# warning, for appstreamcli).
set(MOGU_APPSTREAM_ID "example.mogu3.mogu3" CACHE STRING "The AppStream component id")
set(MOGU_SCREENSHOT_URL_BASE "" CACHE STRING
    "Where docs/screenshots/ is published (https://…/); empty: the metadata lists no screenshots")

# The top entry of the changelog is the package's version.
file(STRINGS ${MOGU_PACKAGING_SOURCE}/changelog changelog_top LIMIT_COUNT 1)
if(NOT changelog_top MATCHES "^mogu3 \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${changelog_top}\"; "
                      "its top entry must be for version ${PROJECT_VERSION}")
endif()

set(MOGU_DEB_DATA share/games/mogu3)
macro(mogu_deb_install kind)
  install(${kind} ${ARGN} COMPONENT deb EXCLUDE_FROM_ALL)
endmacro()
mogu_deb_install(TARGETS mogu3 RUNTIME DESTINATION games)
mogu_deb_install(FILES ${MOGU_PICTURE_FILES} DESTINATION ${MOGU_DEB_DATA}/cg)
mogu_deb_install(FILES ${MOGU_SOUND_FILES} DESTINATION ${MOGU_DEB_DATA}/dat)
# Copied into a player's data folder at their first start (see
# platform/game_location.h); never a save itself.
mogu_deb_install(FILES ${MOGU_FRESH_SAVE} DESTINATION ${MOGU_DEB_DATA}/fresh)
foreach(size IN LISTS MOGU_ICON_SIZES)
  mogu_deb_install(FILES ${MOGU_ICON_DIR}/${size}x${size}/mogu3.png
                   DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

function(mogu_write_package_desktop_entry)
  set(EXE /usr/games/mogu3)
  set(ENTRY ${MOGU_PACKAGING_BUILD}/mogu3.desktop)
  set(TEMPLATE ${PROJECT_SOURCE_DIR}/app/desktop/mogu3.desktop.in)
  include(${PROJECT_SOURCE_DIR}/app/desktop/write_desktop_entry.cmake)
endfunction()
mogu_write_package_desktop_entry()
mogu_deb_install(FILES ${MOGU_PACKAGING_BUILD}/mogu3.desktop DESTINATION share/applications)

# The release date is the changelog's, so that a rebuild makes the same file.
file(STRINGS ${MOGU_PACKAGING_SOURCE}/changelog changelog_dates REGEX "^ -- ")
list(GET changelog_dates 0 changelog_date)
if(NOT changelog_date MATCHES ">  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "packaging/changelog: no date in \"${changelog_date}\"")
endif()
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${CMAKE_MATCH_2}" month)
math(EXPR month "101 + ${month}")
math(EXPR day "100 + ${CMAKE_MATCH_1}")
string(SUBSTRING "${month}" 1 2 month)
string(SUBSTRING "${day}" 1 2 day)
set(MOGU_RELEASE_DATE "${CMAKE_MATCH_3}-${month}-${day}")
set(MOGU_METAINFO ${MOGU_PACKAGING_BUILD}/${MOGU_APPSTREAM_ID}.metainfo.xml)
include(${MOGU_PACKAGING_SOURCE}/write_metainfo.cmake)
mogu_write_metainfo(${MOGU_METAINFO} "${MOGU_APPSTREAM_ID}" ${PROJECT_VERSION} ${MOGU_RELEASE_DATE}
                    "${MOGU_SCREENSHOT_URL_BASE}")
mogu_deb_install(FILES ${MOGU_METAINFO} DESTINATION share/metainfo)

# Debian keeps manual pages and changelogs compressed, without a time stamp
# so that the same sources make the same package.
find_program(MOGU_GZIP gzip REQUIRED)
set(compressed)
foreach(doc mogu3.6 changelog)
  set(out ${MOGU_PACKAGING_BUILD}/${doc}.gz)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E copy ${MOGU_PACKAGING_SOURCE}/${doc} ${MOGU_PACKAGING_BUILD}/${doc}
    COMMAND ${MOGU_GZIP} -9nf ${MOGU_PACKAGING_BUILD}/${doc}
    DEPENDS ${MOGU_PACKAGING_SOURCE}/${doc}
    COMMENT "Compressing ${doc}"
    VERBATIM)
  list(APPEND compressed ${out})
endforeach()
add_custom_target(mogu_package_docs ALL DEPENDS ${compressed})
mogu_deb_install(FILES ${MOGU_PACKAGING_BUILD}/mogu3.6.gz DESTINATION share/man/man6)
mogu_deb_install(FILES ${MOGU_PACKAGING_BUILD}/changelog.gz ${MOGU_PACKAGING_SOURCE}/copyright
                 DESTINATION share/doc/mogu3)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mogu3)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${MOGU_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MOGU_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL deb)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_PACKAGE_NAME mogu3)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: the libraries the program links, found by dpkg-shlibdeps, plus the
# font its Japanese texts are drawn in and Qt's display plugins, which it
# loads at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-qpa-plugins")
# SDL2 plays through whichever of these runs; plain ALSA works too.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small digging game with a Japanese interface")
# The summary above is the first line; this is the rest.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "もぐもぐ３ is a game in one small window: every press of the button
「踊る」 (dance) digs once, the picture changes as the hole gets deeper,
and the hundredth dig clears the game. Arrow commands entered on a
hidden panel pick one of eight play modes that draw the pictures
differently.
.
The game plays its sounds through SDL2 and needs a sound output
(PulseAudio, PipeWire or ALSA) to start; MOGU3_AUDIO=none plays without
sound. Each player's save is kept in ~/.local/share/mogu3.")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
