// SPDX-License-Identifier: GPL-3.0-or-later
// A stand-in for libFuzzer's driver for the quiz's fuzz entry point where libFuzzer is not
// available (gcc builds): a fixed number of random inputs (program, seed, a few to a few dozen
// edits of the table's files), all from a fixed seed so that a failure repeats. Any crash,
// sanitizer report or broken invariant fails the test.
//
//   fuzz-draw-replay [INPUTS]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    const long inputs = argc > 1 ? std::atol(argv[1]) : 300;
    std::mt19937 rng(20261216);
    for (long i = 0; i < inputs; ++i) {
        // Program and seed, then 0 to 40 edits of four bytes.
        std::vector<std::uint8_t> input(9 + 4 * (rng() % 41));
        for (std::uint8_t& b : input)
            b = static_cast<std::uint8_t>(rng());
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    std::printf("%ld random inputs played without a fault\n", inputs);
    return 0;
}
