# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer over every target:
# scripts/test.sh --sanitize builds so in build-asan/. Any undefined behaviour ends
# the program, so a test cannot pass over one.
option(VELTRANO_SANITIZE "Build with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer" OFF)

if(VELTRANO_SANITIZE)
  set(veltrano_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_compile_options(${veltrano_sanitizer_flags})
  add_link_options(${veltrano_sanitizer_flags})
  # Tests skip what the sanitizer's own memory would falsify (memory limits).
  add_compile_definitions(VELTRANO_SANITIZED=1)
endif()
