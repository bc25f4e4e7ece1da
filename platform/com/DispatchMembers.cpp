// IDispatch over a dispatch table.
#include <com/DispatchTable.h>

#include <wcrt.h>

namespace com
{
namespace
{
// The entry that answers this kind of access: a property put only a put; a
// property get a get, else a method; a method call a method, else a get.
const DispatchMember* Find(std::span<const DispatchMember> members, DISPID id, WORD flags)
{
    // With two entries of the same id and kind, the later one wins, because each match overwrites
    // the pointer.
    const DispatchMember* method = nullptr;
    const DispatchMember* get = nullptr;
    const DispatchMember* put = nullptr;
    for (const DispatchMember& member : members)
    {
        if (member.id != id)
            continue;
        if (member.kind == INVOKE_FUNC)
            method = &member;
        else if (member.kind == INVOKE_PROPERTYGET)
            get = &member;
        else
            put = &member;
    }
    // A put is tested first and has no fallback, so assigning to a read-only property ends in
    // DISP_E_MEMBERNOTFOUND.
    if ((flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) != 0)
        return put;
    // Callers may set both the method and get flags; the method is then preferred and the get is
    // the fallback.
    if ((flags & DISPATCH_METHOD) != 0)
        return method != nullptr ? method : get;
    if ((flags & DISPATCH_PROPERTYGET) != 0)
        return get != nullptr ? get : method;
    return nullptr;
}
} // namespace

// Resolves only names[0], ignoring case, and takes the first table entry that matches.
HRESULT GetMemberIds(std::span<const DispatchMember> members, LPOLESTR* names, UINT count,
                     DISPID* ids)
{
    if (names == nullptr || ids == nullptr || count == 0)
        return E_INVALIDARG;
    // Every id is set before the lookup, so a failed call leaves no stale values in the array.
    for (UINT i = 0; i < count; ++i)
        ids[i] = DISPID_UNKNOWN;
    if (names[0] == nullptr)
        return DISP_E_UNKNOWNNAME;
    for (const DispatchMember& member : members)
        if (_wcsicmp(names[0], member.name) == 0)
        {
            // With count 2 and a known member, ids[0] is set, ids[1] stays DISPID_UNKNOWN and the
            // call reports DISP_E_UNKNOWNNAME.
            ids[0] = member.id;
            // Parameters have no names here.
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    return DISP_E_UNKNOWNNAME;
}

// Picks the entry, converts the arguments, calls it, then writes changed arguments back.
HRESULT InvokeMember(std::span<const DispatchMember> members, void* object, DISPID id, WORD flags,
                     DISPPARAMS* params, VARIANT* result, UINT* argError)
{
    const DispatchMember* member = Find(members, id, flags);
    if (member == nullptr)
        return DISP_E_MEMBERNOTFOUND;
    ConvertedArguments arguments;
    if (const HRESULT hr =
            arguments.Convert(params, std::span(member->parameters, member->parameterCount),
                              member->kind == INVOKE_PROPERTYPUT, argError);
        FAILED(hr))
        return hr;
    // Done only after conversion has succeeded; VariantInit does not free an earlier value, so the
    // caller must pass an empty variant.
    if (result != nullptr)
        VariantInit(result);
    const HRESULT hr = member->invoke(object, arguments, result);
    // Runs even when the member failed. Its error is reported only if the member itself succeeded;
    // otherwise the member's own code is returned, including successes such as S_FALSE.
    const HRESULT written = arguments.WriteBack();
    return FAILED(hr) ? hr : FAILED(written) ? written : hr;
}

InterfaceDescription DescribeInterface(std::span<const DispatchMember> members, REFIID iid,
                                       const wchar_t* name, WORD flags, const wchar_t* helpString)
{
    InterfaceDescription description;
    description.iid = iid;
    description.name = name;
    description.flags = flags;
    description.helpString = helpString;
    // One description per table entry, in table order, so a property with a get and a put appears
    // twice under the same id.
    for (const DispatchMember& member : members)
        description.members.push_back(
            {member.id, member.name, member.kind,
             std::vector<VARTYPE>(member.parameters, member.parameters + member.parameterCount),
             member.result, member.helpString});
    return description;
}
} // namespace com
