# One Debian package holding both programs: `cpack` in the build directory
# writes it. Its dependencies are read off the binaries by dpkg-shlibdeps;
# what the programs load at run time without linking it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mcquad)
set(CPACK_PACKAGE_VENDOR "mcquad maintainers")
set(CPACK_PACKAGE_CONTACT "mcquad maintainers <maintainers@mcquad.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Monte Carlo integral calculators fracquad and trigquad")
set(CPACK_PACKAGE_DESCRIPTION
  "Two small desktop calculators that estimate a definite integral by the\n\
Monte Carlo mean-value method: fracquad for K1*x / g(K2*x + M), trigquad\n\
for K*g(x) + M, with g a trigonometric function. Their windows are in Russian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The formula font, and the platform plugins Qt loads to open a window at all.
# Qt Charts and Qt SVG, which the estimate window links, dpkg-shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
include(CPack)
