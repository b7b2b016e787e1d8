#pragma once

#include <string>

#include "platform/nrbf/graph.h"

namespace dw::nrbf {

// Writes `graph` to `out` (replacing its content) as one MS-NRBF stream, laid out as .NET's
// BinaryFormatter lays out its own: the header, the root record, then every object reachable
// from the root in the order of first reference (breadth first), and the end record. Strings
// are written where first referenced and by reference afterwards; other objects are written
// once, with references standing in for them in members and elements. The first instance of a
// class carries the class record with member names and types, later instances refer to it. A
// library record precedes the first class record that needs it. Consecutive null elements are
// written as one null-run record. Text that is not well-formed UTF-8 is written with U+FFFD in
// place of the bad bytes.
//
// False, with the reason in `error`, for a graph that cannot be written: an index out of
// range, a member count that differs from the class, a value that does not conform to its
// declared type, or an unsupported primitive type (Char, Decimal).
bool WriteGraph(const Graph& graph, std::string& out, std::string* error = nullptr);

}  // namespace dw::nrbf
