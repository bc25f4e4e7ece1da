// Base of the framework's exceptions. They are thrown as pointers made with
// new; the handler reports them and calls Delete.
#pragma once

#include "CObject.h"

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)

public:
    // Copies this exception's text into the buffer (truncated to maxError - 1
    // characters); FALSE when it has no text of its own.
    virtual BOOL GetErrorMessage(LPWSTR error, UINT maxError, UINT* helpContext = nullptr) const;
    // Shows the text in a message box, or string messageId of the current
    // resource handle when there is none; returns the box's answer.
    virtual int ReportError(UINT type = MB_OK, UINT messageId = 0) const;
    void Delete();
};
