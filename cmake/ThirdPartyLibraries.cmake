# The third-party libraries the engine links, under one name each whatever their origin:
#   vellora::png  vellora::zlib  vellora::deflate  vellora::pugixml
#
# By default they are the build machine's shared libraries (pkg-config, CMake's package files).
# With VELLORA_SELF_CONTAINED they are compiled here from their released sources as static,
# position-independent libraries, so a shared library built from the game (the JNI library)
# carries them inside and needs nothing of them on the device. No third-party source is kept in
# the repository: VELLORA_THIRD_PARTY_DIR holds, per library, either
#   - Debian's source package (.dsc, upstream archive, Debian's changes), as
#     tools/third_party/fetch_debian_sources.sh fetches it: unpacked with dpkg-source, which
#     checks every file against the .dsc and applies Debian's patches (its security fixes); or
#   - the project's release archive under one of the names below.
# Either way the upstream archive must have the SHA-256 recorded here (or the one given in
# VELLORA_<LIB>_SHA256 for another release), or the configure step stops.
# zlib is compiled too only where the platform has none (Linux and Android both provide libz),
# or when VELLORA_ZLIB_FROM_SOURCE asks for it.

option(VELLORA_SELF_CONTAINED "Compile libpng, libdeflate and pugixml (and zlib where missing) in from their sources, and link the C++ runtime statically into the JNI library" OFF)
option(VELLORA_ZLIB_FROM_SOURCE "With VELLORA_SELF_CONTAINED: compile zlib in even where the platform has one" OFF)
set(VELLORA_THIRD_PARTY_DIR "${CMAKE_SOURCE_DIR}/.cache/third-party" CACHE PATH
    "Where the third-party source packages or release archives are (outside git)")

# name | Debian source package | release archive names | upstream top folder | SHA-256 of the upstream archive
set(_vellora_third_party
    "png|libpng1.6|libpng1.6_1.6.39.orig.tar.gz,libpng-1.6.39.tar.gz|libpng-1.6.39|a00e9d2f2f664186e4202db9299397f851aea71b36a35e74910b8820e380d441"
    "deflate|libdeflate|libdeflate_1.14.orig.tar.gz,libdeflate-1.14.tar.gz|libdeflate-1.14|89e7df898c37c3427b0f39aadcf733731321a278771d20fc553f92da8d4808ac"
    "pugixml|pugixml|pugixml_1.13.orig.tar.gz,pugixml-1.13.tar.gz|pugixml-1.13|5c5ad5d7caeb791420408042a7d88c2c6180781bf218feca259fd9d840a888e1"
    "zlib|zlib|zlib_1.2.13.dfsg.orig.tar.bz2|zlib-1.2.13.dfsg|71feb7947e3c00ef125f83b79a4e529bde31171e5babe48b391f06758d1ab0a1")

# Unpacks one library's sources into the build tree (once per archive) and sets
# VELLORA_<NAME>_SOURCE_DIR to them.
function(vellora_unpack_third_party name)
  foreach(entry IN LISTS _vellora_third_party)
    string(REPLACE "|" ";" fields "${entry}")
    list(GET fields 0 entry_name)
    if(entry_name STREQUAL name)
      list(GET fields 1 debian_package)
      list(GET fields 2 archive_names)
      list(GET fields 3 top_folder)
      list(GET fields 4 recorded_hash)
      string(REPLACE "," ";" archive_names "${archive_names}")
    endif()
  endforeach()
  string(TOUPPER "${name}" upper)
  set(VELLORA_${upper}_SHA256 "${recorded_hash}" CACHE STRING "SHA-256 of the ${name} release archive")
  set(VELLORA_${upper}_ARCHIVE "" CACHE FILEPATH "The ${name} release archive (empty: looked for in VELLORA_THIRD_PARTY_DIR)")
  set(want "${VELLORA_${upper}_SHA256}")
  set(dir "${VELLORA_THIRD_PARTY_DIR}")

  # The archive: given outright, named in Debian's .dsc, or under a release name.
  set(archive "${VELLORA_${upper}_ARCHIVE}")
  set(dsc "")
  if(NOT archive)
    file(GLOB dscs "${dir}/${debian_package}_*.dsc")
    if(dscs)
      list(SORT dscs COMPARE NATURAL ORDER DESCENDING)
      list(GET dscs 0 dsc)
      file(STRINGS "${dsc}" orig_lines REGEX "^ [0-9a-f]+ [0-9]+ [^ ]+\\.orig\\.tar\\.[a-z0-9]+$")
      list(GET orig_lines 0 orig_line)
      string(REGEX REPLACE "^.* " "" orig_name "${orig_line}")
      set(archive "${dir}/${orig_name}")
    else()
      foreach(candidate IN LISTS archive_names)
        if(EXISTS "${dir}/${candidate}")
          set(archive "${dir}/${candidate}")
          break()
        endif()
      endforeach()
    endif()
  endif()
  if(NOT archive OR NOT EXISTS "${archive}")
    message(FATAL_ERROR "VELLORA_SELF_CONTAINED: the ${name} sources are not in ${dir}. On Debian fetch them with\n"
                        "  tools/third_party/fetch_debian_sources.sh ${dir}\n"
                        "or put the release archive there (${archive_names}) or name it with -DVELLORA_${upper}_ARCHIVE=FILE.")
  endif()
  file(SHA256 "${archive}" got)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "VELLORA_SELF_CONTAINED: ${archive} has SHA-256 ${got}, not the recorded ${want}; "
                        "for another release set -DVELLORA_${upper}_SHA256=...")
  endif()

  # Unpacked again only when the archive (or Debian's package) changes.
  set(unpacked "${CMAKE_BINARY_DIR}/third-party/${name}")
  if(dsc)
    get_filename_component(stamp_of "${dsc}" NAME)
  else()
    get_filename_component(stamp_of "${archive}" NAME)
  endif()
  set(stamp "${unpacked}.stamp")
  set(old_stamp "")
  if(EXISTS "${stamp}")
    file(READ "${stamp}" old_stamp)
  endif()
  if(NOT old_stamp STREQUAL "${stamp_of} ${got}" OR NOT EXISTS "${unpacked}")
    file(REMOVE_RECURSE "${unpacked}" "${unpacked}.tmp")
    file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/third-party")
    if(dsc)
      find_program(VELLORA_DPKG_SOURCE dpkg-source)
      if(NOT VELLORA_DPKG_SOURCE)
        message(FATAL_ERROR "unpacking ${dsc} needs dpkg-source (dpkg-dev)")
      endif()
      execute_process(COMMAND ${VELLORA_DPKG_SOURCE} --no-copy -x "${dsc}" "${unpacked}"
                      WORKING_DIRECTORY "${dir}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
      if(NOT rc EQUAL 0)
        message(FATAL_ERROR "dpkg-source could not unpack ${dsc}:\n${out}")
      endif()
    else()
      file(ARCHIVE_EXTRACT INPUT "${archive}" DESTINATION "${unpacked}.tmp")
      file(RENAME "${unpacked}.tmp/${top_folder}" "${unpacked}")
      file(REMOVE_RECURSE "${unpacked}.tmp")
    endif()
    file(WRITE "${stamp}" "${stamp_of} ${got}")
  endif()
  set(VELLORA_${upper}_SOURCE_DIR "${unpacked}" PARENT_SCOPE)
endfunction()

# Third-party code builds with its own warnings silenced and without our -Werror.
function(vellora_third_party_library target)
  add_library(${target} STATIC ${ARGN})
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON C_VISIBILITY_PRESET hidden
                                             CXX_VISIBILITY_PRESET hidden)
  target_compile_options(${target} PRIVATE -w)
endfunction()

if(ANDROID AND NOT VELLORA_SELF_CONTAINED)
  message(FATAL_ERROR "an Android build compiles its libraries in: configure with -DVELLORA_SELF_CONTAINED=ON (the android-* presets do)")
endif()
if(NOT VELLORA_SELF_CONTAINED)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(PNG REQUIRED IMPORTED_TARGET GLOBAL libpng)
  pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET GLOBAL zlib)
  # Whole-buffer inflate and deflate for the PNG reader and writer.
  pkg_check_modules(DEFLATE REQUIRED IMPORTED_TARGET GLOBAL libdeflate)
  find_package(pugixml REQUIRED)
  set_target_properties(pugixml::pugixml PROPERTIES IMPORTED_GLOBAL TRUE)
  add_library(vellora::png ALIAS PkgConfig::PNG)
  add_library(vellora::zlib ALIAS PkgConfig::ZLIB)
  add_library(vellora::deflate ALIAS PkgConfig::DEFLATE)
  add_library(vellora::pugixml ALIAS pugixml::pugixml)
  return()
endif()

# zlib: the platform's, unless it has none.
if(NOT VELLORA_ZLIB_FROM_SOURCE)
  find_package(ZLIB QUIET)
endif()
if(ZLIB_FOUND AND NOT VELLORA_ZLIB_FROM_SOURCE)
  add_library(vellora::zlib ALIAS ZLIB::ZLIB)
else()
  vellora_unpack_third_party(zlib)
  set(z ${VELLORA_ZLIB_SOURCE_DIR})
  vellora_third_party_library(vellora_zlib
    ${z}/adler32.c ${z}/compress.c ${z}/crc32.c ${z}/deflate.c ${z}/gzclose.c ${z}/gzlib.c ${z}/gzread.c
    ${z}/gzwrite.c ${z}/infback.c ${z}/inffast.c ${z}/inflate.c ${z}/inftrees.c ${z}/trees.c ${z}/uncompr.c
    ${z}/zutil.c)
  target_compile_definitions(vellora_zlib PRIVATE HAVE_UNISTD_H HAVE_STDARG_H)
  target_include_directories(vellora_zlib SYSTEM PUBLIC ${z})
  add_library(vellora::zlib ALIAS vellora_zlib)
endif()

# libdeflate: the portable code plus each processor family's feature probe (the probe of the
# other families compiles to nothing).
vellora_unpack_third_party(deflate)
set(d ${VELLORA_DEFLATE_SOURCE_DIR})
vellora_third_party_library(vellora_deflate
  ${d}/lib/adler32.c ${d}/lib/crc32.c ${d}/lib/deflate_compress.c ${d}/lib/deflate_decompress.c
  ${d}/lib/gzip_compress.c ${d}/lib/gzip_decompress.c ${d}/lib/utils.c ${d}/lib/zlib_compress.c
  ${d}/lib/zlib_decompress.c ${d}/lib/arm/cpu_features.c ${d}/lib/x86/cpu_features.c)
target_include_directories(vellora_deflate SYSTEM PUBLIC ${d})
add_library(vellora::deflate ALIAS vellora_deflate)

# pugixml: one source file.
vellora_unpack_third_party(pugixml)
vellora_third_party_library(vellora_pugixml ${VELLORA_PUGIXML_SOURCE_DIR}/src/pugixml.cpp)
target_include_directories(vellora_pugixml SYSTEM PUBLIC ${VELLORA_PUGIXML_SOURCE_DIR}/src)
add_library(vellora::pugixml ALIAS vellora_pugixml)

# libpng: its default configuration (the prebuilt pnglibconf.h), with the NEON row filters on ARM
# written in intrinsics rather than assembly.
vellora_unpack_third_party(png)
set(p ${VELLORA_PNG_SOURCE_DIR})
set(png_config_dir ${CMAKE_BINARY_DIR}/third-party/png-config)
configure_file(${p}/scripts/pnglibconf.h.prebuilt ${png_config_dir}/pnglibconf.h COPYONLY)
set(png_sources
    ${p}/png.c ${p}/pngerror.c ${p}/pngget.c ${p}/pngmem.c ${p}/pngpread.c ${p}/pngread.c ${p}/pngrio.c
    ${p}/pngrtran.c ${p}/pngrutil.c ${p}/pngset.c ${p}/pngtrans.c ${p}/pngwio.c ${p}/pngwrite.c
    ${p}/pngwtran.c ${p}/pngwutil.c)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64|arm|armv7.*)$")
  list(APPEND png_sources ${p}/arm/arm_init.c ${p}/arm/filter_neon_intrinsics.c ${p}/arm/palette_neon_intrinsics.c)
  set(png_defines PNG_ARM_NEON_IMPLEMENTATION=1)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(arm|armv7.*)$")
    # 32-bit ARM: NEON is optional there, so no NEON code at all.
    set(png_defines PNG_ARM_NEON_OPT=0)
  endif()
endif()
vellora_third_party_library(vellora_png ${png_sources})
target_compile_definitions(vellora_png PRIVATE ${png_defines})
target_include_directories(vellora_png SYSTEM PUBLIC ${p} ${png_config_dir})
target_link_libraries(vellora_png PUBLIC vellora::zlib m)
add_library(vellora::png ALIAS vellora_png)
