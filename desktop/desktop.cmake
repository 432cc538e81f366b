# What makes fracquad and trigquad desktop programs: the icon, the menu entry,
# the AppStream description and the manual page of each, and their install
# rules. The SVG in icons/ is the one source of each icon: the PNGs, both
# installed and compiled in, are rendered from it at build time.
include(GNUInstallDirs)

set(QUAD_DESKTOP_DIR ${CMAKE_CURRENT_LIST_DIR})
# Menu entries and metainfo are named by this reverse-DNS prefix plus the program.
set(QUAD_APP_ID_PREFIX org.mcquad.)
# The sizes installed in the icon theme, and the smaller set compiled in:
# those window managers draw in title bars, task bars and task switchers. The
# window system is handed every size a window's icon has, so each one more is
# more start-up time (gui/shell/application.h names the same set).
set(QUAD_ICON_SIZES 16 22 24 32 48 64 128 256)
set(QUAD_WINDOW_ICON_SIZES 16 32 48 64)

find_program(QUAD_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(QUAD_GZIP gzip REQUIRED)

# Compresses `source` into `output` (ending in .gz) at build time, as Debian
# wants manual pages and changelogs: at the highest level and without the
# file's name and time, so that two builds give the same bytes.
function(quad_gzip_file source output)
  string(REGEX REPLACE "\\.gz$" "" plain ${output})
  get_filename_component(dir ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
    COMMAND ${QUAD_GZIP} -9nf ${plain}
    DEPENDS ${source}
    VERBATIM)
endfunction()

# The version a page's title line names must be the project's.
function(quad_check_page_version page)
  file(STRINGS ${page} title REGEX "^\\.TH ")
  if(NOT title MATCHES "\"mcquad ${PROJECT_VERSION}\"")
    message(FATAL_ERROR "${page}: the .TH line names another version than ${PROJECT_VERSION}: ${title}")
  endif()
endfunction()

# Turns an icon's PNG into the bytes of its pixels at build time (icon_pixels.cpp).
find_package(Qt6 REQUIRED COMPONENTS Gui)
add_executable(quad_icon_pixels ${QUAD_DESKTOP_DIR}/icon_pixels.cpp)
target_link_libraries(quad_icon_pixels PRIVATE Qt6::Gui quad_warnings)

# Renders the icon of `program` as PNGs of every installed size in the current
# binary directory (icons/<program>/<size>.png, built with `target`), and
# compiles the pixels of the window sizes into `target` as resources under
# :/icons/<program>/<size>.rgba, the copy a program shows when it does not
# read the icon theme. Sets <program>_ICON_PNGS (list of size;file pairs) in
# the caller's scope.
function(quad_program_icon target program)
  set(svg ${QUAD_DESKTOP_DIR}/icons/${program}.svg)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/icons/${program})
  set(pngs)
  set(pairs)
  set(pixels)
  foreach(size IN LISTS QUAD_ICON_SIZES)
    set(png ${dir}/${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND ${QUAD_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Rendering the ${size} px icon of ${program}"
      VERBATIM)
    list(APPEND pngs ${png})
    list(APPEND pairs ${size} ${png})
    if(size IN_LIST QUAD_WINDOW_ICON_SIZES)
      set(rgba ${dir}/${size}.rgba)
      add_custom_command(OUTPUT ${rgba}
        COMMAND quad_icon_pixels ${png} ${rgba}
        DEPENDS quad_icon_pixels ${png}
        VERBATIM)
      list(APPEND pixels ${rgba})
    endif()
  endforeach()
  add_custom_target(${target}_${program}_icon_pngs ALL DEPENDS ${pngs})
  qt_add_resources(${target} ${program}_icon
    PREFIX /icons/${program}
    BASE ${dir}
    FILES ${pixels})
  set(${program}_ICON_PNGS ${pairs} PARENT_SCOPE)
endfunction()

# Gives the program executable `target` its icon, and installs it with its
# icon, menu entry, metainfo and manual pages (man/<target>.1, man/ru/<target>.1).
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

  # The English page, and the Russian one under man/ru.
  set(pages_gz)
  foreach(folder IN ITEMS man man/ru)
    set(page ${QUAD_DESKTOP_DIR}/${folder}/${target}.1)
    quad_check_page_version(${page})
    set(page_gz ${CMAKE_CURRENT_BINARY_DIR}/${folder}/${target}.1.gz)
    quad_gzip_file(${page} ${page_gz})
    list(APPEND pages_gz ${page_gz})
    string(REGEX REPLACE "^man" "${CMAKE_INSTALL_MANDIR}" destination ${folder})
    install(FILES ${page_gz} DESTINATION ${destination}/man1)
  endforeach()
  add_custom_target(${target}_manual_page ALL DEPENDS ${pages_gz})
endfunction()
