#include "CQelRule.h"
#include "UnitFactors.h"

#include <CStringEquals.h>

#include <afxwin.h>
#include <shlobj.h>

#include <algorithm>
#include <cmath>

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

// No drill is this large in either unit; above it a size is damage, and converting it
// to other units could overflow.
constexpr double kLargestSize = 1e6;

// Binary garbage: characters no text table holds, bytes that are no UTF-8 among them.
bool IsText(const CString& line)
{
    for (int i = 0; i < line.GetLength(); ++i)
    {
        const auto c = static_cast<char32_t>(line[i]);
        if ((c < 0x20 && c != L'\t') || (c >= 0x7F && c <= 0x9F) || (c >= 0xD800 && c <= 0xDFFF) ||
            c > 0x10FFFF)
            return false;
    }
    return true;
}

// The enabled sizes of one table, in file order. A line is enabled when its last character,
// after trailing blanks and line-end characters, is "1"; its size is its leading number.
// Lines that are no text or whose size is not a finite, positive size are left out.
std::vector<double> ReadSizeTable(const CString& folder, const wchar_t* fileName)
{
    std::vector<double> sizes;
    if (folder.IsEmpty())
    {
        // No data folder: the table is missing, and no path is formed from nothing.
        CFileException missing(CFileException::badPath, ERROR_PATH_NOT_FOUND, fileName);
        ReportFileError(missing);
        return sizes;
    }
    CStdioFile file;
    CFileException error;
    if (!file.Open(folder + L"/" + fileName,
                   CFile::modeRead | CFile::shareDenyNone | CFile::typeText, &error))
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
            if (line.IsEmpty() || line[line.GetLength() - 1] != L'1' || !IsText(line))
                continue;
            const double size = _wtof(line);
            if (std::isfinite(size) && size > 0.0 && size <= kLargestSize)
                sizes.push_back(size);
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
    metric = ReadSizeTable(folder, L"Metric.txt");
    inch = ReadSizeTable(folder, L"Inch.txt");
}

void CQelRule::GetStdHoleSizesFolderPath(CString& folder) const
{
    // Empty when the shell has no common data folder.
    wchar_t commonAppData[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, commonAppData, CSIDL_COMMON_APPDATA, TRUE) ||
        commonAppData[0] == L'\0')
    {
        folder.Empty();
        return;
    }
    folder = commonAppData;
    folder += L"/Vortell/Vortell 2026/Qelvane";
}
