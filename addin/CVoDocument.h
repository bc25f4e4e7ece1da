// What the add-in's document wrappers have in common: the kind of document they wrap.
#pragma once

// Document kinds of the wrappers.
inline constexpr int kPartDocumentKind = 1;
inline constexpr int kAssemblyDocumentKind = 2;

class CVoDocument
{
public:
    explicit CVoDocument(int kind) : m_kind(kind) {}
    CVoDocument(const CVoDocument&) = delete;
    CVoDocument& operator=(const CVoDocument&) = delete;
    virtual ~CVoDocument() = default;

    int Kind() const { return m_kind; }

private:
    int m_kind;
};
