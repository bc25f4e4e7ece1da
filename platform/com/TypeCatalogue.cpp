/*
 * Keeps the type library descriptions registered by running code in memory and picks the one that
 * fits a requested id and version. A registration object adds an entry when it is constructed and
 * takes the same entry out, by its cookie, when it is destroyed. FindTypeLibrary scans the list,
 * and all three work under the catalogue's one mutex. Descriptions are constant and shared, so one
 * that was found stays valid after its registration has ended.
 */
#include "TypeCatalogue.h"

#include <mutex>
#include <vector>

namespace com
{
namespace
{
struct Entry
{
    unsigned long cookie;
    std::shared_ptr<const TypeLibraryDescription> description;
};

struct Catalogue
{
    std::mutex mutex;
    std::vector<Entry> entries;
    unsigned long lastCookie = 0;
};

// Never destroyed: libraries end their registrations while the process exits,
// in an order no static object here could be sure to outlive.
Catalogue& TheCatalogue()
{
    static Catalogue* catalogue = new Catalogue;
    return *catalogue;
}

bool IsNewer(const TypeLibraryDescription& a, const TypeLibraryDescription& b)
{
    return a.major != b.major ? a.major > b.major : a.minor > b.minor;
}
} // namespace

TypeLibraryRegistration::TypeLibraryRegistration(TypeLibraryDescription description)
{
    Catalogue& catalogue = TheCatalogue();
    auto shared = std::make_shared<const TypeLibraryDescription>(std::move(description));
    const std::lock_guard lock(catalogue.mutex);
    // Cookies start at 1 and are drawn under the lock, so two registrations of the same library
    // and version can still be told apart on removal.
    m_cookie = ++catalogue.lastCookie;
    catalogue.entries.push_back({m_cookie, std::move(shared)});
}

TypeLibraryRegistration::~TypeLibraryRegistration()
{
    Catalogue& catalogue = TheCatalogue();
    const std::lock_guard lock(catalogue.mutex);
    std::erase_if(catalogue.entries, [&](const Entry& entry) { return entry.cookie == m_cookie; });
}

namespace detail
{
std::shared_ptr<const TypeLibraryDescription> FindTypeLibrary(REFGUID libid, WORD major, WORD minor)
{
    Catalogue& catalogue = TheCatalogue();
    const std::lock_guard lock(catalogue.mutex);
    std::shared_ptr<const TypeLibraryDescription> found;
    // Later registrations come later in the list and win ties.
    for (const Entry& entry : catalogue.entries)
    {
        const TypeLibraryDescription& candidate = *entry.description;
        if (candidate.libid != libid)
            continue;
        // Major 0 accepts every version. Otherwise the major must match and the minor is a lower
        // bound: a request for 2.1 passes over 2.0 and 3.0, and takes 2.5 before 2.3.
        if (major != 0 && (candidate.major != major || candidate.minor < minor))
            continue;
        if (!found || !IsNewer(*found, candidate))
            found = entry.description;
    }
    return found;
}
} // namespace detail
} // namespace com
