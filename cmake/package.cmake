# The Debian package: `cmake --build build --target package` makes
# kolmatrax_<version>_<arch>.deb of what `cmake --install` installs (both
# programs, the database with its help pages, the manual pages) under /usr.
# Its library dependencies come from dpkg-shlibdeps where dpkg-dev is
# installed, else from the list below; SDL2 is only recommended, since the
# speaker loads it when a drive first opens the audio output and the
# program runs silent without it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kolmatrax)
set(CPACK_PACKAGE_VENDOR "The KOLMATRAX developers")
set(CPACK_PACKAGE_CONTACT "The KOLMATRAX developers <maintainers@users.noreply.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "railway cab driving simulator for the text terminal")
set(CPACK_PACKAGE_DESCRIPTION
    "Pick a British route, a schedule, a class of locomotive or multiple unit\n"
    "and a train, then drive it in real time from an 80x25 colour cab. Ships\n"
    "with its own database and the data tools that build one.")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libsdl2-2.0-0")
find_program(KOLMATRAX_DPKG_SHLIBDEPS dpkg-shlibdeps)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libc6, libstdc++6, libgcc-s1, libncursesw6, libtinfo6")
if(KOLMATRAX_DPKG_SHLIBDEPS)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/package_depends.cmake.in ${CMAKE_BINARY_DIR}/package_depends.cmake @ONLY)
  set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/package_depends.cmake)
endif()
include(CPack)
