/*
 * Names a body's records for a message by comparing the body with each one the part holds, as COM
 * objects. Without a part document or a match, it falls back to the body's id.
 */
#include "RecordsPointer.h"

#include <atlbase.h>

std::string MachiningRecordsPointer(IModelDoc* document, IBody* body)
{
    CComQIPtr<IVoPartDoc> part(document);
    LONG count = 0;
    if (part && SUCCEEDED(part->GetBodyCount(&count)))
    {
        for (LONG i = 0; i < count; ++i)
        {
            // Declared inside the loop so that it is empty each time its address is passed to
            // GetBody.
            CComPtr<IBody> candidate;
            if (SUCCEEDED(part->GetBody(i, &candidate)) && candidate &&
                candidate.IsEqualObject(body))
                return "/bodies/" + std::to_string(i) + "/recognition/machining";
        }
    }
    LONG id = 0;
    if (body != nullptr)
        body->GetId(&id);
    return "body " + std::to_string(id) + ": /recognition/machining";
}
