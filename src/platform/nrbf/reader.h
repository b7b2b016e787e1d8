#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/nrbf/graph.h"
#include "platform/nrbf/memory_budget.h"

namespace dw::nrbf {

// Caps on what one stream may hold. The defaults lie far above anything the game writes
// (a full maps file has a few thousand objects, arrays of a few dozen elements, short
// strings and six levels of nesting) and far below what could exhaust the machine.
struct ReadLimits {
    size_t maxObjects = 1'000'000;
    size_t maxArrayLength = 1'000'000;
    size_t maxStringBytes = size_t{1} << 20;
    size_t maxMembers = 10'000;
    int maxDepth = 64;  // records nested inside records
    // Memory the decoder may build from a stream of n bytes: perInputByte * n + base.
    size_t memoryPerInputByte = 10;
    size_t memoryBase = size_t{768} << 10;

    size_t MemoryFor(size_t inputBytes) const {
        return memoryPerInputByte * inputBytes + memoryBase;
    }
};

struct ReadResult {
    std::optional<Graph> graph;
    std::string error;  // what is wrong and at which byte, when there is no graph
};

// Reads one MS-NRBF stream: the header, records up to the end record, nothing after it.
// The input is untrusted: every length is checked against the bytes left and the limits
// before anything is allocated from it, every structure is charged to the memory budget, and
// every fault (a truncated or unknown record, an id defined twice, a reference to an id never
// defined, a value that does not fit its declared type, malformed UTF-8, an unsupported shape)
// is an error with its reason, never a crash. References are resolved after the last record,
// so forward references (as .NET writes them) are fine; cycles and shared objects are kept as
// they are (the caller decides what its own classes allow). Member names are not checked for
// duplicates. Supports the fixed-size primitive types and rank-1 arrays.
//
// `budget`, when given, is charged instead of a budget made from `limits`, so that a caller can
// charge what it builds from the graph against the same total.
ReadResult ReadGraph(std::string_view bytes, const ReadLimits& limits = {},
                     MemoryBudget* budget = nullptr);

}  // namespace dw::nrbf
