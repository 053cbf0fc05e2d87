// Lets libFuzzer see the coverage of code built by g++, whose only instrumentation is a call at each basic block.
// The linker sends those calls here; libFuzzer reads whatever lies in the section of extra counters.
#include <cstdint>

namespace {

constexpr std::uintptr_t COUNTERS = 1 << 17;

[[gnu::section("__libfuzzer_extra_counters"), gnu::used]] std::uint8_t counters[COUNTERS];

}  // namespace

extern "C" [[gnu::no_sanitize_coverage, gnu::no_sanitize("address", "undefined")]] void
__wrap___sanitizer_cov_trace_pc() {
  // A call is five bytes long, so the lowest two bits tell nothing.
  ++counters[(reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)) >> 2) % COUNTERS];
}

// g++ also reports each comparison of floating-point numbers, which libFuzzer has no use for.
extern "C" [[gnu::no_sanitize_coverage]] void __sanitizer_cov_trace_cmpf(float, float) {}
extern "C" [[gnu::no_sanitize_coverage]] void __sanitizer_cov_trace_cmpd(double, double) {}
