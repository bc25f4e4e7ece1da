// The arguments of one call through IDispatch, converted to the types the
// member takes, as IDispatch::Invoke implementations need them.
#pragma once

#include <oleauto.h>

#include <cstddef>
#include <span>
#include <vector>

namespace com
{
class COMBASEAPI ConvertedArguments
{
public:
    ConvertedArguments() = default;
    ~ConvertedArguments();
    ConvertedArguments(const ConvertedArguments&) = delete;
    ConvertedArguments& operator=(const ConvertedArguments&) = delete;

    // Converts the caller's arguments to types (first argument first; VT_BYREF
    // marks a by-reference parameter). A by-value argument is converted with
    // VariantChangeType (a by-reference one is read through its reference). A
    // by-reference parameter takes the caller's reference as it is when the
    // caller's type is the parameter's; otherwise the value is converted into
    // storage of the parameter's type and WriteBack converts it back into the
    // caller's variable. A by-value argument for a by-reference parameter is
    // DISP_E_TYPEMISMATCH. Failures: DISP_E_BADPARAMCOUNT for another number of
    // arguments; DISP_E_NONAMEDARGS for named arguments, except the one
    // DISPID_PROPERTYPUT that a property put needs (DISP_E_PARAMNOTFOUND when it
    // lacks it); a conversion's failure, with *argError the rgvarg index of the
    // argument.
    HRESULT Convert(const DISPPARAMS* params, std::span<const VARTYPE> types, bool propertyPut,
                    UINT* argError);

    std::size_t size() const { return m_arguments.size(); }
    // Argument index, first argument first, of exactly its parameter's type.
    VARIANT& operator[](std::size_t index) { return m_arguments[index].value; }

    // Gives converted by-reference values back to the caller's variables in the
    // caller's types; the first failure when one cannot be converted back.
    HRESULT WriteBack();

private:
    struct Argument
    {
        VARIANT value;   // what the member receives
        VARIANT storage; // owned value behind a converted by-reference argument
        VARIANT* caller; // the caller's by-reference argument to write back to
        bool ownsValue;  // value holds a converted copy to clear
    };

    HRESULT ConvertOne(VARIANT& given, VARTYPE type, Argument& argument);
    void Clear();

    std::vector<Argument> m_arguments;
};
} // namespace com
