/*
 * Opens a part from a fixed path and times the wrapping of its first body together with the
 * construction of TurningAxisFinder, then prints the seconds and the result; only the opening is
 * asserted.
 */
#include <TurningAxisFinder.h>
#include "RecognizerTestSupport.h"
#include <chrono>
#include <iostream>
TEST(Scratch, Timing)
{
    CComPtr<IVortell> host;
    CreateVortellApplication(&host);
    CComPtr<IModelDoc2> doc;
    ASSERT_EQ(host->OpenPart(L"/tmp/hrecog/holes.json", &doc), S_OK);
    CComQIPtr<IVoPartDoc> part(doc);
    CComPtr<IBody> body;
    part->GetBody(0, &body);
    auto t1 = std::chrono::steady_clock::now();
    MOD_BODY b(body);
    TurningAxisFinder f(b);
    auto t2 = std::chrono::steady_clock::now();
    std::cout << "finder " << std::chrono::duration<double>(t2 - t1).count() << " found " << f.IsFound() << "\n";
}
