# Debian's hardening for the builds that are shipped (Release, RelWithDebInfo):
# fortified functions, the strong stack protector, a read-only relocation table bound
# at start (-z relro -z now) and position-independent executables. dpkg-buildflags
# says which flags that takes on this system. Debug and sanitizer builds go without:
# fortify wants optimisation, and the sanitizers bring checks of their own.
option(VELTRANO_HARDEN "Build Release and RelWithDebInfo with Debian's hardening flags" ON)

set(veltrano_hardened OFF)
if(VELTRANO_HARDEN AND NOT VELTRANO_SANITIZE AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo)$")
  find_program(VELTRANO_DPKG_BUILDFLAGS dpkg-buildflags)
  if(VELTRANO_DPKG_BUILDFLAGS)
    set(veltrano_hardened ON)
  else()
    message(WARNING "dpkg-buildflags is missing (package dpkg-dev): building without Debian's hardening")
  endif()
endif()

# The flags dpkg-buildflags gives for one variable, less the optimisation and debug
# levels, which the build type chooses.
function(veltrano_buildflags variable out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${VELTRANO_DPKG_BUILDFLAGS} --get ${variable}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^-(g.*|O.*|ffile-prefix-map=.*)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

if(veltrano_hardened)
  veltrano_buildflags(CPPFLAGS veltrano_cppflags)
  veltrano_buildflags(CXXFLAGS veltrano_cxxflags)
  veltrano_buildflags(LDFLAGS veltrano_ldflags)
  add_compile_options(${veltrano_cppflags} ${veltrano_cxxflags})
  add_link_options(${veltrano_ldflags})
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  message(STATUS "Hardening: ${veltrano_cppflags} ${veltrano_cxxflags} ${veltrano_ldflags} -pie")
endif()
