// The recognizer objects made by the process export since the last Initialize
// or Terminate, in creation order. The list owns them: the features in the
// process document live inside them, so they stay until the run ends.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

class LiveRecognizerList
{
public:
    LiveRecognizerList() = default;
    // Deletes what a run left when the library unloads before its Terminate.
    ~LiveRecognizerList();
    LiveRecognizerList(const LiveRecognizerList&) = delete;
    LiveRecognizerList& operator=(const LiveRecognizerList&) = delete;

    template <class Recognizer>
    void Add(std::unique_ptr<Recognizer> recognizer)
    {
        m_entries.push_back(Entry{recognizer.get(), &Delete<Recognizer>});
        recognizer.release();
    }

    // Deletes every recognizer in creation order and empties the list.
    void DeleteAll();
    std::size_t GetCount() const { return m_entries.size(); }

private:
    struct Entry
    {
        void* recognizer;
        void (*destroy)(void* recognizer);
    };

    template <class Recognizer>
    static void Delete(void* recognizer)
    {
        delete static_cast<Recognizer*>(recognizer);
    }

    std::vector<Entry> m_entries;
};

// The library's list (one per recognizer library).
extern LiveRecognizerList liveRecognizers;
