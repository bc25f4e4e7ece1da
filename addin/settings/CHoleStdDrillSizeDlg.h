// The modal dialog in which the user edits the two standard hole-size tables and the
// standard-drill settings: which table the rules use, the unit mode, and the size tolerance
// with its unit. OK rewrites both table files and hands the settings to the engine's
// rule parameters; Cancel changes nothing.
#pragma once

#include "CQELGridWnd.h"
#include "HoleSizeTable.h"

#include <afxcmn.h>
#include <afxwin.h>

class QELEngine;

class CHoleStdDrillSizeDlg : public CDialog
{
public:
    static constexpr UINT kTemplateId = 7132;
    static constexpr int kInchGridId = 7140;
    static constexpr int kMetricGridId = 7142;
    static constexpr int kToleranceSpinId = 7144;
    static constexpr int kToleranceEditId = 7017;
    static constexpr int kUnitListId = 7134;
    static constexpr int kMetricChoiceId = 7130;
    static constexpr int kInchChoiceId = 7131;
    static constexpr int kBothChoiceId = 7132;
    static constexpr int kDocumentUnitChoiceId = 7133;
    static constexpr int kHelpButtonId = 7145;

    CHoleStdDrillSizeDlg(CWnd* parent, QELEngine* engine);

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

    afx_msg void OnMetricChoice();
    afx_msg void OnInchChoice();
    afx_msg void OnBothChoice();
    afx_msg void OnDocumentUnitChoice();
    afx_msg void OnToleranceDeltaPos(NMHDR* header, LRESULT* result);
    afx_msg void OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    afx_msg void OnUnitChange();
    afx_msg void OnToleranceKillFocus();
    afx_msg void OnHelpButton();
    DECLARE_MESSAGE_MAP()

private:
    void InitHoleSizeGrids(HoleSizeTable& inch, HoleSizeTable& metric);
    void FillHoleSizeGrid(CQELGridWnd& grid, const HoleSizeTable& table, const CString& caption);
    void ChooseTable(int choiceId, UINT choiceText);
    void ColourGrids(int choiceId);
    // The tolerance as the edit shows it, 0 when it shows no number.
    double ShownTolerance() const;
    void ShowTolerance(double tolerance, bool inMillimetres);
    // A list without a selection counts as inches.
    bool UnitIsMillimetres() const;

    QELEngine* m_engine;
    CQELGridWnd m_inchGrid;
    CQELGridWnd m_metricGrid;
    CSpinButtonCtrl m_toleranceSpin;
    CEdit m_toleranceEdit;
    CComboBox m_unitList;
    CString m_toleranceText;
    CString m_choiceText;
    CString m_storedChoice;
    int m_spinDirection = 0;
};

// Opens the dialog when both table files are in the data folder, else tells the user that
// they are missing.
void EditStandardHoleSizes(QELEngine* engine);
