#include "CQelRule.h"
#include "UnitFactors.h"

#include <CStringEquals.h>

#include <afxwin.h>
#include <shlobj.h>

#include <algorithm>

namespace
{
constexpr UINT IDS_METRIC_SYSTEM = 54;
constexpr UINT IDS_INCH_SYSTEM = 55;
constexpr UINT IDS_FILE_ERROR = 63;

constexpr double kMillimetresPerMetre = qelvane::units::kLengthFactors[0];
constexpr double kInchesPerMetre = qelvane::units::kLengthFactors[3];

void ReportFileError(CFileException& error)
{
    wchar_t text[512] = {};
    CString message;
    if (error.GetErrorMessage(text, static_cast<UINT>(std::size(text))) && text[0] != L'\0')
        message = text;
    else
        message.LoadString(IDS_FILE_ERROR);
    AfxMessageBox(message);
}

// The enabled sizes of one table, in file order. A line is enabled when its last character,
// after trailing blanks and line-end characters, is "1"; its size is its leading number.
std::vector<double> ReadSizeTable(const CString& path)
{
    std::vector<double> sizes;
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone | CFile::typeText, &error))
    {
        ReportFileError(error);
        return sizes;
    }
    try
    {
        CString line;
        while (file.ReadString(line))
        {
            line.TrimRight();
            if (!line.IsEmpty() && line[line.GetLength() - 1] == L'1')
                sizes.push_back(_wtof(line));
        }
    }
    catch (CFileException* readError)
    {
        ReportFileError(*readError);
        readError->Delete();
    }
    return sizes;
}

double Largest(const std::vector<double>& sizes)
{
    return *std::max_element(sizes.begin(), sizes.end());
}
} // namespace

double CQelRule::ReadstdHoleSizesfromTextFile(CString sizeTableSystem,
                                              std::vector<double>& sizes) const
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CString metricSystem;
    CString inchSystem;
    metricSystem.LoadString(IDS_METRIC_SYSTEM);
    inchSystem.LoadString(IDS_INCH_SYSTEM);

    std::vector<double> metric;
    std::vector<double> inch;
    ReadStdHoleSizeTables(metric, inch);

    const bool isInch =
        !CStringEquals(sizeTableSystem, metricSystem) && CStringEquals(sizeTableSystem, inchSystem);
    sizes = isInch ? inch : metric;
    if (sizes.empty())
        return 0.0;

    if (isInch)
        return Largest(inch) / kInchesPerMetre;
    const double metricMaximum = Largest(metric) / kMillimetresPerMetre;
    if (CStringEquals(sizeTableSystem, metricSystem) || inch.empty())
        return metricMaximum;
    return std::max(metricMaximum, Largest(inch) / kInchesPerMetre);
}

void CQelRule::ReadStdHoleSizeTables(std::vector<double>& metric, std::vector<double>& inch) const
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    CString folder;
    GetStdHoleSizesFolderPath(folder);
    metric = ReadSizeTable(folder + L"/Metric.txt");
    inch = ReadSizeTable(folder + L"/Inch.txt");
}

void CQelRule::GetStdHoleSizesFolderPath(CString& folder) const
{
    wchar_t commonAppData[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, commonAppData, CSIDL_COMMON_APPDATA, TRUE);
    folder = commonAppData;
    folder += L"/Vortell/Vortell 2026/Qelvane";
}
