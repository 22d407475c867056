# The Linux install's own files: varnet.pc, and what Debian's policy asks of
# a package (the copyright file, a compressed changelog), which the .debs of
# install_debian.cmake carry too.

# Installed under /usr (cmake --install --prefix /usr), varnet.pc names /usr
# itself, so that pkg-config sees the system's folders and leaves them out
# (-lvarnet alone), and lies in the multiarch folder, where cross builds look
# too (the .debs carry their own, install_debian.cmake). Anywhere else it
# finds the prefix from its own folder, so that an unpacked archive or a
# moved tree works from any folder. Which applies is known only at install
# time.
file(RELATIVE_PATH VARNET_PC_TO_PREFIX /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
set(VARNET_PC_PREFIX "\${pcfiledir}/${VARNET_PC_TO_PREFIX}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/varnet.pc.in ${PROJECT_BINARY_DIR}/pkgconfig/varnet.pc
               @ONLY)
set(VARNET_PC_PREFIX /usr)
configure_file(${CMAKE_CURRENT_LIST_DIR}/varnet.pc.in
               ${PROJECT_BINARY_DIR}/pkgconfig-usr/varnet.pc @ONLY)
set(VARNET_USR_PC_DIR ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
if(CMAKE_LIBRARY_ARCHITECTURE AND NOT CMAKE_INSTALL_LIBDIR MATCHES "${CMAKE_LIBRARY_ARCHITECTURE}")
  set(VARNET_USR_PC_DIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/pkgconfig)
endif()
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
    set(pc \"${PROJECT_BINARY_DIR}/pkgconfig-usr/varnet.pc\")
    set(pcDir \"${VARNET_USR_PC_DIR}\")
  else()
    set(pc \"${PROJECT_BINARY_DIR}/pkgconfig/varnet.pc\")
    set(pcDir \"${CMAKE_INSTALL_LIBDIR}/pkgconfig\")
  endif()
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/\${pcDir}\" TYPE FILE FILES \"\${pc}\")")

# Debian's machine-readable copyright file, with the licence's own text.
set(VARNET_PACKAGE_CONTACT "The Varnet authors <varnet@example.org>" CACHE STRING
    "Who answers for the packages: the .debs' maintainer and their changelog's author")
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)\n\n(.*)" found "${license}")
set(VARNET_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" VARNET_LICENSE_TEXT)
# Indented by one space, a blank line as " ."
string(REPLACE "\n\n" "\n.\n" VARNET_LICENSE_TEXT "${VARNET_LICENSE_TEXT}")
string(REPLACE "\n" "\n " VARNET_LICENSE_TEXT " ${VARNET_LICENSE_TEXT}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${PROJECT_BINARY_DIR}/debian/copyright
               @ONLY)

# The changelog of a native package, gzip -9n (no name or time in it, so
# that it builds the same each time); dated by SOURCE_DATE_EPOCH when set,
# else by the last commit, so that the amd64 and the arm64 libvarnet1 of one
# commit carry the same bytes (Multi-Arch: same), else by the clock.
set(epoch_from_git OFF)
find_package(Git QUIET)
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH} AND GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                  OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET
                  RESULT_VARIABLE git_status)
  if(git_status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
    set(ENV{SOURCE_DATE_EPOCH} ${commit_time})
    set(epoch_from_git ON)
  endif()
endif()
string(TIMESTAMP VARNET_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
if(epoch_from_git)
  unset(ENV{SOURCE_DATE_EPOCH})
  # A new commit configures again, and so dates the changelog anew.
  execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --absolute-git-dir
                  OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(EXISTS "${git_dir}/logs/HEAD")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${git_dir}/logs/HEAD")
  endif()
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${PROJECT_BINARY_DIR}/debian/changelog
               @ONLY)
include(${CMAKE_CURRENT_LIST_DIR}/gzip_file.cmake)
varnet_gzip_file(varnet_changelog ${PROJECT_BINARY_DIR}/debian/changelog
                 ${PROJECT_BINARY_DIR}/debian/gz/changelog.gz)

install(FILES ${PROJECT_BINARY_DIR}/debian/copyright ${PROJECT_BINARY_DIR}/debian/gz/changelog.gz
        DESTINATION ${VARNET_DOC_DIR})
