// The comparison with the x87 unit for as long as wanted:
//
//   brennola_x87_reference [--seed S] [--count N] [--operation NAME]...
//
// runs N generated cases of each operation (or of the named ones) from the
// seed S, prints every mismatch (the first 20 of each operation), then per
// operation the cases, the mismatches and the seconds taken. Exits with 1
// when anything differed.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "reference_run.h"

namespace {

using brennola::reference::Operation;

// Applies per operation, since main starts a new tally for each one.
constexpr std::uint64_t kPrintedMismatches = 20;

// Lists the operation names from kOperations, so a new entry there shows up without a change here.
// The return value 2 becomes main's exit status, which keeps a bad command line apart from the 1
// that reports mismatches.
int Usage() {
    std::fprintf(stderr,
                 "usage: brennola_x87_reference [--seed S] [--count N] [--operation NAME]...\n"
                 "operations:");
    for (const Operation operation : brennola::reference::kOperations) {
        std::fprintf(stderr, " %s", brennola::reference::OperationName(operation));
    }
    std::fprintf(stderr, "\n");
    return 2;
}

// Writes value only on success, so a rejected text leaves the caller's default in place. A
// fraction is cut off: "2.5" gives 2, and "0" is accepted.
bool ParseCount(const char* text, std::uint64_t& value) {
    char* end = nullptr;
    const double parsed = std::strtod(text, &end);  // takes 1e8 as well as 100000000
    // The negated comparison also turns away NaN, which strtod accepts as text. The upper bound
    // lies below 2^64, about 1.8e19, so the cast that follows stays in range.
    if (end == text || *end != '\0' || !(parsed >= 0) || parsed > 1e19) {
        return false;
    }
    value = static_cast<std::uint64_t>(parsed);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t seed = 1;
    std::uint64_t count = 1'000'000;
    std::vector<Operation> operations;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Every option takes a value, so a last argument standing alone is an error whatever it
        // says.
        if (i + 1 >= argc) {
            return Usage();
        }
        const char* value = argv[++i];
        if (option == "--seed") {
            char* end = nullptr;
            // Base 0 lets the prefix choose the notation: 0x10 is 16 and 010 is 8.
            seed = std::strtoull(value, &end, 0);
            if (end == value || *end != '\0') {
                return Usage();
            }
        } else if (option == "--count") {
            if (!ParseCount(value, count)) {
                return Usage();
            }
        } else if (option == "--operation") {
            const auto operation = brennola::reference::OperationNamed(value);
            if (!operation) {
                return Usage();
            }
            // Operations run in the order given, and one named twice runs twice.
            operations.push_back(*operation);
        } else {
            return Usage();
        }
    }
    if (operations.empty()) {
        operations.assign(std::begin(brennola::reference::kOperations),
                          std::end(brennola::reference::kOperations));
    }

    std::printf("seed %llu, %llu cases per operation\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(count));
    std::uint64_t allMismatches = 0;
    for (const Operation operation : operations) {
        const auto start = std::chrono::steady_clock::now();
        std::uint64_t printed = 0;
        const brennola::reference::RunSummary summary = brennola::reference::RunReference(
            operation, seed, count, [&printed](const std::string& mismatch) {
                // The count goes up even when nothing is printed; values 0 to 19 print, which
                // makes 20 lines.
                if (printed++ < kPrintedMismatches) {
                    std::printf("MISMATCH %s\n", mismatch.c_str());
                }
            });
        // The time includes printing the mismatches.
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        std::printf("%-15s %llu cases, %llu mismatches, %.1f s\n",
                    brennola::reference::OperationName(operation),
                    static_cast<unsigned long long>(summary.cases),
                    static_cast<unsigned long long>(summary.mismatches), seconds.count());
        // Output to a pipe or a file is usually held back in a buffer; flushing shows each
        // finished operation while a long run goes on.
        std::fflush(stdout);
        allMismatches += summary.mismatches;
    }
    return allMismatches == 0 ? 0 : 1;
}
