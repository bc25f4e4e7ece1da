// Recognises the machining features of one solid body with the machining kernel
// and adds them to the run's process document. The features live in this
// object's kernel view, so it stays alive until the run ends. Milling mode runs
// the automatic milling process; mill-turn mode finds the turning axis and the
// mill-turn regions around it, runs the mill-turn process and stores the turn
// profile of every face of a turn feature, falling back to milling when the
// body has no turning axis.
#pragma once

#include "QELMTDocument.h"
#include "RavenstokApi.h"

#include <CMfgCallBack.h>
#include <CMfgControls.h>
#include <CMfgFeature.h>
#include <CMfgList.h>
#include <CMfgObject.h>
#include <CMfgViewManager.h>
#include <IFeatureRecognizerCallback.h>
#include <VoPublished.h>
#include <atlbase.h>

class RAVENSTOK_API QELFeatureRecognizer : public CMfgViewManager
{
public:
    // Holds one initialisation of the kernel until destroyed.
    explicit QELFeatureRecognizer(const CComPtr<IVortell>& host);
    ~QELFeatureRecognizer() override;
    // A copy would share the kernel view that the source ends.
    QELFeatureRecognizer(const QELFeatureRecognizer&) = delete;
    QELFeatureRecognizer& operator=(const QELFeatureRecognizer&) = delete;

    // Mode 0 milling, 1 and 2 mill-turn, anything else nothing. Returns 0, or -1 when
    // the user cancelled a kernel run that had found features. A cancelled run adds
    // nothing to the document.
    LONG process(CComPtr<IBody> body, QELMTDocument*& document, LONG mode,
                 IFeatureRecognizerCallback* callback);

    // Runs the milling process; the number of features in the list afterwards.
    int FindMillFeatures(CMfgList<CMfgObject*>& features);
    // Runs the mill-turn process and stores the turn profiles in the document.
    // The feature count; 0 when the body has no mill-turn region; -1 when it has
    // no turning axis.
    int FindMillTurnFeatures(CComPtr<IBody> body, CMfgList<CMfgObject*>& features,
                             QELMTDocument* document);
    // Adds the features under their type codes, leaving out those with a torus face.
    static void AddMillFeatures(QELMTDocument* document, CMfgList<CMfgObject*>& features);
    // Appends the block features of every turn block present when called.
    static void CollectConstituentTurnFeats(CMfgList<CMfgObject*>& features);
    // The controls of a milling run.
    static void GetMillControls(CMfgControls& controls);
    // The turn and hole controls of a mill-turn run.
    static void GetMfgViewControls(CMfgControls& controls);
    // Whether a feature whose type is not exempt has a toroidal face.
    static bool isTorus(const CMfgFeature* feature);
    // The kernel's run notification: 0 stops the run (the user cancelled).
    static unsigned char frCallback(CMfgCallBack notification);

private:
    unsigned char m_millingFeatures = 1;
    unsigned char m_holes = 1;
    unsigned char m_compoundHoles = 1;
    unsigned char m_filletedPockets = 1;
    unsigned char m_viewInitialised = 0;
};
