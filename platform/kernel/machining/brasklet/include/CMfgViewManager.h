// Owns a manufacturing view of one body and runs recognition processes on it.
//
// Order of use: RegisterModeller and RegisterModelDoc, Initialize with the body,
// RunProcess, GetMfgView; Terminate ends the view. Recognition reads the records that the
// part file keeps for the body (see docs/part-file.md). The kernel must be initialised
// (FRInitialize) while a view is initialised or run.
#pragma once

#include "BraskletApi.h"
#include "CMfgCallBack.h"
#include "CMfgFeatureContainer.h"
#include "CMfgProcess.h"

#include <VoPublished.h>

#include <memory>

struct MfgViewState;

class BRASKLET_API CMfgViewManager
{
public:
    CMfgViewManager();
    // A copy shares the source's view: both see the same features, and a Terminate on
    // either ends the view for both.
    CMfgViewManager(const CMfgViewManager& other);
    CMfgViewManager& operator=(const CMfgViewManager& other);
    virtual ~CMfgViewManager();

    void RegisterModeller(IModeler* modeler);
    // The document of the body; it lets failures name the body's place in the part file.
    void RegisterModelDoc(IModelDoc* document);
    // The function told of the run's progress; null for none.
    void MfgRegisterNotification(MfgNotificationFn notify);

    // Starts a view of the body; false (view unchanged) for a null body. Throws
    // FRKernelError when the kernel is not initialised.
    bool Initialize(IBody* body);
    // Recognises with the process and replaces the view's features with what it found.
    // Returns false when the notification function stopped the run: the view then holds
    // the features recognised before the stop. Throws FRKernelError when the view is not
    // initialised, the kernel is not, or the body's records cannot be read (the view then
    // holds no features).
    bool RunProcess(CMfgProcess* process);
    // The view's features; null before Initialize and after Terminate.
    CMfgFeatureContainer* GetMfgView() const;
    // Ends the view: deletes its features and releases the body.
    void Terminate();

private:
    std::shared_ptr<MfgViewState> m_state;
};
