// What the minimum and maximum wall-thickness rules share: the moulding recognizer has
// measured every face's thinnest and thickest wall (millimetres); the rule leaves out the
// faces that do not matter, compares each remaining face's wall in the document's length unit
// with its limit, counts a passing face as an empty entry and reports the failing ones,
// thinnest first, after them. The two rules differ in the fields of the analysis they read
// (Design) and in the few steps they override.
#pragma once

#include "PellionApi.h"

#include <CQelRule.h>
#include <IMViewFeature.h>
#include <IMViewWallThickness.h>
#include <QELEntityId.h>

#include <vector>

class QELIMDocument;
class QELResult;

class PELLION_API CQELIMWallThicknessRule : public CQelRule
{
public:
    struct Design
    {
        UINT nameId;
        LONG parameterId;
        QelOperator_e limitOperator;
        double defaultLimit;
        const wchar_t* descriptionPage;
        // Mode of the analysis's sorted list: 1 by the thinnest wall, 0 by the thickest.
        int sortMode;
        double IMViewFaceMinMax::*measured;
        double (IMViewFaceMinMax::*points)[2][3];
        MOD_FACE IMViewFaceMinMax::*oppositeFace;
    };

    ~CQELIMWallThicknessRule() override;

    // Replaces the parameter list by the limit's one double parameter.
    void initializeParamStorage() override;
    const wchar_t* GetDescriptionPath() const override;
    // -5 without a document or a result set, -4 for a document of another process, -3 while
    // the rule is inactive, -4 for a document without its host document; else 0 after the
    // check.
    LONG execute(const QELDocument*& document, QELResultSet*& resultSet) const override;
    // Copies nothing: the moulding rules keep no state worth passing on.
    bool UpdateRule(CQelRule* other) override;
    // Makes the unit codes library-wide, reloads the name and resets the limit to its default.
    void updateRule(LONG lengthUnit, LONG angleUnit) override;
    // Stores the user's limit, already in the document's length unit; the unit codes are not
    // used. Nothing changes when the parameter is missing.
    void SetValue(double value, LONG lengthUnit, LONG angleUnit);

    int limitOperator = 0;
    // In the document's length unit.
    double limitValue = 0.0;
    CString descriptionPath;

protected:
    CQELIMWallThicknessRule(QELRuleType_e ruleType, const Design& design);

    // The analysis's list of faces that the rule examines.
    virtual void GetFaceList(const IMViewWallThickness& analysis, IMViewFaceList& faces) const = 0;
    // Lets the working copy of a face's record take over its sibling's wall; faces is the
    // filtered list. The maximum rule keeps the face's own.
    virtual void TakeSiblingWall(const IMViewFaceList& faces, const IMViewFaceMinMax& record,
                                 const MOD_FACE& sibling, IMViewFaceMinMax& work) const;
    // The finding of a failing face: thickness and limit in the document's length unit,
    // points in millimetres.
    virtual QELResult* MakeFinding(const std::vector<QELEntityId>& ids, double thickness,
                                   double limit, const double firstPoint[3],
                                   const double secondPoint[3]) const = 0;

    // out takes a's thinnest wall, its points and the face across unless b's is thinner by at
    // least the kernel's resolution; then it takes b's. Nothing happens when either is null.
    static void PickThinnerFace(const IMViewFaceMinMax* a, const IMViewFaceMinMax* b,
                                IMViewFaceMinMax& out);

private:
    void RunWallThicknessCheck(QELResultSet* resultSet, const QELIMDocument* document) const;
    void CheckWallThickness(QELResultSet& resultSet, const QELIMDocument& document,
                            const std::vector<MOD_FACE>& ribEndFaces) const;
    bool Passes(double thickness) const;

    Design m_design;
};

// Lettered, non-critical and rib-end faces and faces too small to judge are left out;
// letteringLimit is in the document's length unit, nominal in millimetres.
bool IsCandidateFace(const IMViewWallThickness& analysis, const IMViewFaceMinMax& record,
                     const std::vector<MOD_FACE>& ribEndFaces, double letteringLimit,
                     double nominal);
bool IsRibEndFace(const MOD_FACE& face, const std::vector<MOD_FACE>& ribEndFaces);
// The end faces of every rib, in the ribs' order; a face may occur more than once.
void CollectRibEndFaces(const IMViewFeatureList& ribs, std::vector<MOD_FACE>& ribEndFaces);
// Appends the face and, when it has one, its sibling; a null face adds nothing.
void AddFaceAndSiblingIds(const MOD_FACE& face, const IMViewSiblingsMap& siblings,
                          std::vector<QELEntityId>& ids);
