// Writes the detailed picture that the PCX benchmarks decode to the file named
// (scripts/bench_pcx.sh times netpbm's pcxtoppm on it).

#include <cstdio>

#include "support/detailed_picture.h"
#include "support/pcx_encoder.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_bench_pcx OUT.pcx\n");
    return 2;
  }
  if (!testing_support::WriteFileBytes(argv[1], testing_support::DetailedPicturePcx())) {
    std::fprintf(stderr, "make_bench_pcx: can't write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
