// Where a value sits in the part file, rendered as a JSON pointer only when a failure is
// reported, so that reading thousands of records builds no strings.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct RecordPlace
{
    const RecordPlace* parent = nullptr;
    std::string_view key; // the root's key is the pointer of the records themselves
    std::size_t index = 0;
    bool isIndex = false;

    RecordPlace member(std::string_view name) const { return {this, name, 0, false}; }
    RecordPlace item(std::size_t i) const { return {this, {}, i, true}; }

    std::string pointer() const;
};

// Throws FRKernelError: "<place>: <message>".
[[noreturn]] void FailAt(const RecordPlace& place, const std::string& message);
