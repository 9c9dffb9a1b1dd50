# Installing the game and packing it for Debian (cpack -G DEB). The program
# is one executable with every resource built in; the desktop entry,
# metainfo, icons and man page come from data/desktop/.
include(GNUInstallDirs)

install(TARGETS tarnwick RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(CPACK_PACKAGE_NAME tarnwick)
set(CPACK_PACKAGE_VENDOR Pellorin)
set(CPACK_PACKAGE_CONTACT "Pellorin <support@pellorin.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cave puzzle game: dig, collect diamonds, dodge falling boulders")
# Debian wants the long description in lines that fit a terminal.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "A single-player arcade puzzle game. In each cave the player digs through\n"
       "the earth, collects the diamonds the level asks for within its time and\n"
       "reaches the exit, while stones and diamonds fall and roll, amoeba grows\n"
       "and enemies move and explode.")
set(CPACK_PACKAGE_HOMEPAGE_URL https://pellorin.example/)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the executable links come from dpkg-shlibdeps; the faces its
# text is drawn in are found at run time through fontconfig, so they are
# named here. xdg-open opens the game's links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
# Folders 755 whatever the umask of the machine that packs.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
