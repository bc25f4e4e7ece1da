#include "LiveRecognizerList.h"

LiveRecognizerList liveRecognizers;

LiveRecognizerList::~LiveRecognizerList()
{
    DeleteAll();
}

void LiveRecognizerList::DeleteAll()
{
    // Taken out first, so the list is already empty while the destructors run.
    const std::vector<Entry> entries = std::move(m_entries);
    m_entries.clear();
    for (const Entry& entry : entries)
        entry.destroy(entry.recognizer);
}
