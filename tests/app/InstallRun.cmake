# Installs the build into a prefix of its own and plays the demo with the installed player; then
# builds the Debian package and reads what it depends on and holds.
# Variables: BUILD (the build folder), DEMO (the built demo game), WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
set(prefix ${WORK}/prefix)

function(check_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK})
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${ARGN}: status ${status}\n${out}\n${err}")
  endif()
  set(last_out "${out}" PARENT_SCOPE)
endfunction()

file(MAKE_DIRECTORY ${WORK})
check_run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix})
foreach(file bin/zanplay bin/zandata share/applications/zanplay.desktop
             share/icons/hicolor/64x64/apps/zanplay.png share/man/man1/zanplay.1)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# The icon is a 64 by 64 PNG; the desktop entry starts the player by the icon's name; the manual
# page is the help's.
file(READ ${prefix}/share/icons/hicolor/64x64/apps/zanplay.png head LIMIT 24 HEX)
if(NOT head MATCHES "^89504e470d0a1a0a0000000d49484452(00000040)(00000040)$")
  message(FATAL_ERROR "the icon is no 64 by 64 PNG: ${head}")
endif()
file(READ ${prefix}/share/applications/zanplay.desktop entry)
if(NOT entry MATCHES "\nExec=zanplay " OR NOT entry MATCHES "\nIcon=zanplay\n")
  message(FATAL_ERROR "desktop entry:\n${entry}")
endif()
file(READ ${prefix}/share/man/man1/zanplay.1 page)
if(NOT page MATCHES "^\\.TH ZANPLAY 1" OR NOT page MATCHES "\\\\-\\\\-headless")
  message(FATAL_ERROR "manual page:\n${page}")
endif()

# The installed programs, on the demo.
check_run(${prefix}/bin/zanplay --headless --game ${DEMO} --frames 120 --dump-state state.json)
file(READ ${WORK}/state.json state)
string(JSON frames GET "${state}" frames)
if(NOT frames EQUAL 120)
  message(FATAL_ERROR "the installed player's run: ${state}")
endif()
check_run(${prefix}/bin/zandata dump ${DEMO}/ZAN_RT.ldb)
if(NOT last_out MATCHES "\"actors\"")
  message(FATAL_ERROR "the installed zandata's dump: ${last_out}")
endif()

# The Debian package: what the player loads at run time, and the files above under /usr.
check_run(cpack --config ${BUILD}/CPackConfig.cmake -G DEB -B ${WORK}/deb)
file(GLOB deb ${WORK}/deb/*.deb)
check_run(dpkg-deb -f ${deb} Depends)
set(depends "${last_out}")
foreach(package libsdl2-2.0-0 libfreetype6 libfluidsynth3 libzip4 zlib1g xfonts-base
                xfonts-shinonome fluid-soundfont-gm)
  if(NOT depends MATCHES "(^|[ ,|])${package}([ ,(|]|$)")
    message(FATAL_ERROR "the package does not depend on ${package}: ${depends}")
  endif()
endforeach()
check_run(dpkg-deb -c ${deb})
foreach(file usr/bin/zanplay usr/bin/zandata usr/share/applications/zanplay.desktop
             usr/share/icons/hicolor/64x64/apps/zanplay.png usr/share/man/man1/zanplay.1)
  if(NOT last_out MATCHES " \\./${file}\n")
    message(FATAL_ERROR "the package lacks ${file}:\n${last_out}")
  endif()
endforeach()
