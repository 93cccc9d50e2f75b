/*
 * Draws operands, has both units answer them, and counts and reports the differences.
 */
#include "reference_run.h"

#include "operand_generator.h"
#include "software_unit.h"
#include "x87_unit.h"

namespace brennola::reference {

RunSummary RunReference(Operation operation, std::uint64_t seed, std::uint64_t count,
                        const std::function<void(const std::string&)>& report) {
    // Stays in force until the function returns, so both units answer under the same settings.
    const X87Environment environment;
    OperandGenerator generator(seed);
    RunSummary summary;
    // The counter doubles as the reported case number, which therefore starts at 0.
    for (; summary.cases < count; ++summary.cases) {
        const Operands operands = generator.Next(operation);
        const Outcome expected = X87Outcome(operation, operands);
        const Outcome got = SoftwareOutcome(operation, operands);
        if (!SameOutcome(operation, expected, got)) {
            ++summary.mismatches;
            report("case " + std::to_string(summary.cases) + ": " +
                   Describe(operation, operands, expected, got));
        }
    }
    return summary;
}

}  // namespace brennola::reference
