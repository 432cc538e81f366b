# What makes fracquad and trigquad desktop programs: the icon, the menu entry
# and the AppStream description of each, and their install rules. The SVG in
# icons/ is the one source of each icon: the PNGs, both installed and compiled
# in, are rendered from it at build time.
include(GNUInstallDirs)

set(QUAD_DESKTOP_DIR ${CMAKE_CURRENT_LIST_DIR})
# Menu entries and metainfo are named by this reverse-DNS prefix plus the program.
set(QUAD_APP_ID_PREFIX org.mcquad.)
set(QUAD_ICON_SIZES 16 22 24 32 48 64 128 256)

find_program(QUAD_RSVG_CONVERT rsvg-convert REQUIRED)

# Renders the icon of `program` as PNGs in the current binary directory and
# compiles them into `target` as resources under :/icons/<program>/<size>.png,
# the fallback for a program that runs before it is installed. Sets
# <program>_ICON_PNGS (list of size;file pairs) in the caller's scope.
function(quad_program_icon target program)
  find_package(Qt6 REQUIRED COMPONENTS Core)
  set(svg ${QUAD_DESKTOP_DIR}/icons/${program}.svg)
  set(pngs)
  set(pairs)
  foreach(size IN LISTS QUAD_ICON_SIZES)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${program}/${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${program}
      COMMAND ${QUAD_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Rendering the ${size} px icon of ${program}"
      VERBATIM)
    list(APPEND pngs ${png})
    list(APPEND pairs ${size} ${png})
  endforeach()
  qt_add_resources(${target} ${program}_icon
    PREFIX /icons/${program}
    BASE ${CMAKE_CURRENT_BINARY_DIR}/icons/${program}
    FILES ${pngs})
  set(${program}_ICON_PNGS ${pairs} PARENT_SCOPE)
endfunction()

# Gives the program executable `target` its icon, and installs it with its
# icon, menu entry and metainfo.
function(quad_desktop_program target)
  quad_program_icon(${target} ${target})
  set(pairs ${${target}_ICON_PNGS})
  while(pairs)
    list(POP_FRONT pairs size png)
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${target}.png)
  endwhile()
  install(TARGETS ${target} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${QUAD_DESKTOP_DIR}/icons/${target}.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${QUAD_DESKTOP_DIR}/${QUAD_APP_ID_PREFIX}${target}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${QUAD_DESKTOP_DIR}/${QUAD_APP_ID_PREFIX}${target}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endfunction()
