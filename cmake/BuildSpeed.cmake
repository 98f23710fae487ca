# What makes a build tree quicker to make without changing what it makes: a compiler cache when
# the machine has one, and a faster linker than the system's default when Debian's is installed
# (mold, else lld). `./salon test` builds three trees, so this adds up; a fresh machine without
# either builds the same way, only slower.
option(VELLORA_FAST_LINKER "Link with mold or lld when one is installed" ON)

find_program(VELLORA_CCACHE ccache)
if(VELLORA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${VELLORA_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${VELLORA_CCACHE})
endif()

if(VELLORA_FAST_LINKER AND NOT CMAKE_EXE_LINKER_FLAGS MATCHES "-fuse-ld=")
  include(CheckCXXSourceCompiles)
  foreach(linker mold lld)
    find_program(VELLORA_LINKER_${linker} NAMES ld.${linker} ${linker})
    if(VELLORA_LINKER_${linker})
      # The compiler must take the linker too (gcc learnt -fuse-ld=mold in version 12).
      set(CMAKE_REQUIRED_LINK_OPTIONS -fuse-ld=${linker})
      check_cxx_source_compiles("int main() { return 0; }" VELLORA_LINKS_WITH_${linker})
      unset(CMAKE_REQUIRED_LINK_OPTIONS)
      if(VELLORA_LINKS_WITH_${linker})
        add_link_options(-fuse-ld=${linker})
        break()
      endif()
    endif()
  endforeach()
endif()
