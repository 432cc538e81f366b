# One Debian package holding both programs: `cpack` in the build directory
# writes it. Its dependencies are read off the binaries by dpkg-shlibdeps;
# what the programs load at run time without linking it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mcquad)
set(CPACK_PACKAGE_VENDOR "The mcquad authors")
set(CPACK_PACKAGE_CONTACT "mcquad maintainers <maintainers@mcquad.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Monte Carlo integral calculators fracquad and trigquad")
set(CPACK_PACKAGE_DESCRIPTION
  "Two small desktop calculators that estimate a definite integral by the\n\
Monte Carlo mean-value method: fracquad for K1*x / g(K2*x + M) (and K1*x\n\
times tg(K2*x + M)), trigquad\n\
for K*g(x) + M, with g a trigonometric function. Their windows are in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The formula font, and the platform plugins Qt loads to open a window at all.
# Qt Charts and Qt SVG, which the estimate window's module links,
# dpkg-shlibdeps finds in it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
# Qt's own texts in Russian: the windows work without them.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")

# The licence in Debian's machine-readable form, installed by `cmake --install`
# too, so that it travels with every copy.
set(QUAD_DEBIAN_DIR ${QUAD_DESKTOP_DIR}/debian)
install(FILES ${QUAD_DEBIAN_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# What only the package holds: its changelog and its lintian overrides. They
# are the component `debian`, which a plain `cmake --install` leaves out and
# the package build installs beside everything else.
set(changelog_gz ${CMAKE_BINARY_DIR}/debian/changelog.Debian.gz)
quad_gzip_file(${QUAD_DEBIAN_DIR}/changelog ${changelog_gz})
add_custom_target(debian_changelog ALL DEPENDS ${changelog_gz})
install(FILES ${changelog_gz} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES ${QUAD_DEBIAN_DIR}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME mcquad COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS
  ${CMAKE_BINARY_DIR} ${PROJECT_NAME} ALL /
  ${CMAKE_BINARY_DIR} ${PROJECT_NAME} debian /)

# The package's version is the changelog's latest: the project's version and
# the package's revision after the dash.
file(STRINGS ${QUAD_DEBIAN_DIR}/changelog latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^mcquad \\(([^)-]+)-([^)]+)\\) ")
  message(FATAL_ERROR "${QUAD_DEBIAN_DIR}/changelog: no version on its first line: ${latest}")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "${QUAD_DEBIAN_DIR}/changelog: its latest entry is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}")
endif()
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CMAKE_MATCH_2})
include(CPack)
