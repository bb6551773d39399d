# Debug information stays in every build, for the sanitizers' and a debugger's
# lines, but compressed: each of some forty test programs carries its own copy of
# the two static libraries' information, which uncompressed fills gigabytes of a
# build machine's disk. gdb, addr2line and the sanitizers read it compressed.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_FLAGS "-g -gz")
set(CMAKE_REQUIRED_LINK_OPTIONS "-gz")
check_cxx_source_compiles("int main() { return 0; }" VELTRANO_HAS_COMPRESSED_DEBUG)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(VELTRANO_HAS_COMPRESSED_DEBUG)
  add_compile_options(-gz)
  add_link_options(-gz)
endif()
