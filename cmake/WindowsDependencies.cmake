# The libraries of the Windows build, made from what Debian ships for Linux: the header-only
# ones copied into the build tree (so the host's /usr/include is never on the include path),
# pugixml from Debian's source package and googletest from Debian's sources, both compiled
# with the cross compiler. Nothing of them is kept in the repository.

set(_deps "${PROJECT_BINARY_DIR}/deps")
set(_include "${_deps}/include")

# Header-only libraries, each copied on its own so that nothing else of /usr/include comes
# along. Firebird's headers get a folder of their own; its OO API includes ibase.h and
# iberror.h by their bare names.
file(COPY /usr/include/fmt /usr/include/CLI DESTINATION "${_include}")
file(COPY /usr/include/SimpleIni.h DESTINATION "${_include}")
set(_firebird "${_deps}/firebird/include")
file(COPY /usr/include/firebird DESTINATION "${_firebird}")
file(COPY /usr/include/ibase.h /usr/include/iberror.h DESTINATION "${_firebird}")
set(MANAD_FIREBIRD_INCLUDE_DIRS "${_firebird}" "${_firebird}/firebird")

add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE "${_include}")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${_include}")

# Linux links Debian's libsimpleini, which holds the template's code; here the one file that
# includes the header compiles it.
add_library(PkgConfig::SIMPLEINI INTERFACE IMPORTED)
target_include_directories(PkgConfig::SIMPLEINI SYSTEM INTERFACE "${_include}")
target_compile_definitions(PkgConfig::SIMPLEINI INTERFACE SI_IMPLEMENTATION)

# pugixml: Debian ships its .cpp only in the source package, fetched once into the build tree.
set(_pugixml_version 1.13)
set(_pugixml_src "${_deps}/pugixml-${_pugixml_version}")
if(NOT EXISTS "${_pugixml_src}/src/pugixml.cpp")
  file(MAKE_DIRECTORY "${_deps}/download")
  execute_process(COMMAND apt-get source --download-only pugixml
                  WORKING_DIRECTORY "${_deps}/download" RESULT_VARIABLE _status OUTPUT_QUIET)
  file(GLOB _tarball "${_deps}/download/pugixml_${_pugixml_version}.orig.tar.*")
  if(NOT _status EQUAL 0 OR NOT _tarball)
    message(FATAL_ERROR "pugixml ${_pugixml_version}: `apt-get source --download-only pugixml` failed "
                        "(needs a deb-src line for Debian 12 in /etc/apt/sources.list.d and `apt-get update`)")
  endif()
  file(ARCHIVE_EXTRACT INPUT "${_tarball}" DESTINATION "${_deps}")
endif()
add_library(pugixml STATIC "${_pugixml_src}/src/pugixml.cpp")
target_include_directories(pugixml SYSTEM PUBLIC "${_pugixml_src}/src")
target_compile_options(pugixml PRIVATE -w)
add_library(pugixml::pugixml ALIAS pugixml)

# googletest and googlemock from Debian's sources (package googletest), with our compiler.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest "${_deps}/googletest" EXCLUDE_FROM_ALL SYSTEM)
# Its own CMake files name the targets GTest::gtest, GTest::gmock_main and so on.
