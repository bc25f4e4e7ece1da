// Key functors of the feature lists: the hash index keys an element by the
// pointer bits of the value it holds.
#pragma once

// A pointer-sized hash key.
using FRKEY = const void*;

template <class T>
class basekey
{
public:
    virtual FRKEY operator()(T value) const = 0;

protected:
    ~basekey() = default;
};

template <class T>
class voidkey : public basekey<T>
{
public:
    FRKEY operator()(T value) const override { return value; }
};
