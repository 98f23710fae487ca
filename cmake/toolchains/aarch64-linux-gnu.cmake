# 64-bit ARM Linux with Debian's cross compiler (g++-aarch64-linux-gnu) and the arm64 -dev
# packages of Debian's multiarch (libpng-dev:arm64 and the like, under /usr/lib/aarch64-linux-gnu).
# Programs built with it run here under the user-mode emulator (qemu-user): CTest and the test
# discovery start them through it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
# The arm64 libraries' .pc files, never the build machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
find_program(VELLORA_QEMU_AARCH64 qemu-aarch64 REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VELLORA_QEMU_AARCH64})
