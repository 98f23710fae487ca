# Defaults for the sanitizer build (VELLORA_SANITIZE), compiled into every program it links, so
# that a test run by CTest, by ./salon test or by hand, and the art generator run during the
# build, all check the same way. See sanitizer_defaults.cpp.
if(VELLORA_SANITIZE)
  add_library(vellora_sanitizer_defaults OBJECT ${CMAKE_CURRENT_LIST_DIR}/sanitizer_defaults.cpp)
  link_libraries(vellora_sanitizer_defaults)
endif()
