# The warnings every Veltrano target is built with: the program, its libraries, the
# tools, the tests and the benchmarks. Designated initializers in tests leave fields
# to their defaults on purpose, hence no missing-field-initializers.
option(VELTRANO_WERROR "Fail the build on any warning (on in CI)" OFF)

add_library(veltrano_warnings INTERFACE)
target_compile_options(veltrano_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wno-missing-field-initializers
  $<$<BOOL:${VELTRANO_WERROR}>:-Werror>)

# Links veltrano_warnings into every target built from directory dir and below, so a
# target added anywhere later is warned about without a line of its own.
function(veltrano_warn_every_target dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      target_link_libraries(${target} PRIVATE veltrano_warnings)
    endif()
  endforeach()
  get_property(subdirectories DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    veltrano_warn_every_target(${subdirectory})
  endforeach()
endfunction()
