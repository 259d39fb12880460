/*
 * Loads lift, drag and centre-of-pressure tables from a text file and looks them up by angle of
 * attack. CreateAerofoil shares one instance per file name through a static list with reference
 * counts, so each call needs a matching Release. The constructor runs ReadFile, whose ReadData
 * passes the rows to CalcAllCoeficients to fill one entry per degree, and whose ReadShape stores
 * an optional outline. GetClCdCp interpolates between those entries, and the two drawing methods
 * plot the outline and the curves. File errors print a message and end the program.
 */
#include "physics/Aerofoil.h"

#include "core/Assert.h"
#include "deffile/File.h"
#include "graphics/PixelCoordinate.h"
#include "platform/Exit.h"
#include "screen/Screen.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

static const char strAssertFile[] = __FILE__;

Aerofoil::AerofoilList Aerofoil::ms_AerofoilList = {0, {nullptr, nullptr, nullptr, nullptr}, {0, 0, 0, 0}};

namespace {

char *CopyString(const char *str)
{
    char *p = new (std::nothrow) char[std::strlen(str) + 1];
    if (p == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
    std::strcpy(p, str);
    return p;
}

// strFormat must hold a single %s, since the file name is the only argument passed. Callers rely
// on it not returning: they carry on as if the checked word were right.
[[noreturn]] void FileError(const char *strFormat, const char *strFileName)
{
    std::printf(strFormat, strFileName);
    plat::Exit(1);
}

} // namespace

// Names are matched by their exact text, so two spellings of one path load twice. The instance is
// recorded only after its constructor succeeds, so a load that throws leaves the list and its
// count untouched.
Aerofoil *CreateAerofoil(const char *strFileName)
{
    Aerofoil::AerofoilList &list = Aerofoil::ms_AerofoilList;
    for (int i = 0; i < Aerofoil::MAX_AEROFOILS; ++i)
        if (list.p[i] != nullptr && std::strcmp(list.p[i]->m_strFileName, strFileName) == 0) {
            list.nReferenceCount[i]++;
            return list.p[i];
        }
    if (list.nCount >= Aerofoil::MAX_AEROFOILS) {
        std::printf("Can't create more than MAX_AEROFOILS");
        plat::Exit(1);
    }
    Aerofoil *pAerofoil = new (std::nothrow) Aerofoil(strFileName);
    if (pAerofoil == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
    for (int i = 0; i < Aerofoil::MAX_AEROFOILS; ++i)
        if (list.p[i] == nullptr) {
            list.p[i] = pAerofoil;
            list.nReferenceCount[i] = 1;
            list.nCount++;
            break;
        }
    return pAerofoil;
}

// Gives back one CreateAerofoil call: after two creations the first Release takes the count from 2
// to 1 and the second destroys the object, so the pointer must not be used after the last one. An
// instance missing from the list reaches the assertion.
void Aerofoil::Release()
{
    AerofoilList &list = ms_AerofoilList;
    for (int i = 0; i < MAX_AEROFOILS; ++i)
        if (list.p[i] == this) {
            if (--list.nReferenceCount[i] <= 0) {
                // The entry is cleared, so the destroyed instance is never matched again; a later
                // aerofoil may take the free entry.
                list.p[i] = nullptr;
                list.nReferenceCount[i] = 0;
                list.nCount--;
                delete this;
            }
            return;
        }
    AssertFile(0L, strAssertFile, __LINE__);
}

Aerofoil::Aerofoil(const char *strFileName)
    : m_strName(nullptr), m_strFileName(nullptr), m_pshape(nullptr), m_nShapeCount(0), m_bSymmetrical(0)
{
    for (int i = 0; i < 360; ++i)
        m_pfCl[i] = m_pfCd[i] = m_pfCp[i] = 0.0f;
    // Entry 360 is no angle but a marker: 1 until CalcAllCoeficients sets it to 0, which GetClCdCp
    // checks before reading the tables.
    m_pfCl[360] = 1.0f;
    m_strFileName = CopyString(strFileName);
    int nResult = 0;
    // The destructor does not run when a constructor throws, hence the deletes below; the pointers
    // start as null, so freeing those not yet set does nothing.
    try {
        nResult = ReadFile(strFileName);
    } catch (...) {
        // A file error ends the program; free what was made so far on the way out.
        delete[] m_strName;
        delete[] m_strFileName;
        delete[] m_pshape;
        throw;
    }
    if (!nResult) {
        std::printf("Error in Aerofoil::Aerofoil()");
        plat::Exit(1);
    }
}

Aerofoil::~Aerofoil()
{
    delete[] m_strName;
    delete[] m_strFileName;
    delete[] m_pshape;
}

// Copies the numeric start of the word and lets strtod convert only that, so trailing characters
// are dropped: "1.5x" gives 1.5. An exponent counts only when a digit follows it: "2e-1" gives
// 0.2, but "2e" gives 2.
float Aerofoil::NumberFromWord(const char *strWord)
{
    // Sign, digits with an optional point, an optional exponent: as far as the text allows.
    const char *p = strWord;
    std::string strNumber;
    if (*p == '+' || *p == '-')
        strNumber += *p++;
    int nDigits = 0;
    while (*p >= '0' && *p <= '9') {
        strNumber += *p++;
        ++nDigits;
    }
    if (*p == '.') {
        strNumber += *p++;
        while (*p >= '0' && *p <= '9') {
            strNumber += *p++;
            ++nDigits;
        }
    }
    if (nDigits == 0)
        return 0.0f;
    if (*p == 'E' || *p == 'e') {
        const char *q = p + 1;
        if (*q == '+' || *q == '-')
            ++q;
        if (*q >= '0' && *q <= '9') {
            strNumber.append(p, q - p);
            while (*q >= '0' && *q <= '9')
                strNumber += *q++;
        }
    }
    return static_cast<float>(std::strtod(strNumber.c_str(), nullptr));
}

int Aerofoil::ReadFile(const char *strFileName)
{
    File file;
    if (!file.Open(strFileName, "rb"))
        FileError("Cannot open Aerofoil file <%s>\n", strFileName);

    char strWord[WORD_BUFFER];
    file.GetNextWord(strWord, WORD_BUFFER, 1);
    m_strName = CopyString(strWord);
    std::printf("Name=<%s>\n", m_strName);

    file.GetNextWord(strWord, WORD_BUFFER, 1);
    if (std::strcmp(strWord, "SYMMETRICAL") == 0) {
        // Set before the blocks are read, as it decides the mirroring in CalcAllCoeficients and
        // how many numbers ReadShape takes per row.
        m_bSymmetrical = 1;
        file.GetNextWord(strWord, WORD_BUFFER, 1); // stands for DATA
    } else if (std::strcmp(strWord, "DATA") != 0) {
        FileError("Word 'SYMMETRICAL' or 'DATA' must follow the name of the aerofoil in Aerofoil file <%s>\n",
                  strFileName);
    }

    file.GetNextWord(strWord, WORD_BUFFER, 1);
    if (std::strcmp(strWord, "{") != 0)
        FileError("Missing '{' after DATA  in Aerofoil file <%s>\n", strFileName);
    ReadData(file, strWord, WORD_BUFFER);

    file.GetNextWord(strWord, WORD_BUFFER, 1);
    if (std::strcmp(strWord, "SHAPE") == 0) {
        file.GetNextWord(strWord, WORD_BUFFER, 1);
        if (std::strcmp(strWord, "{") != 0)
            FileError("Missing '{' after SHAPE  in Aerofoil file <%s>\n", strFileName);
        ReadShape(file, strWord, WORD_BUFFER);
    }
    file.Close();
    return 1;
}

void Aerofoil::ReadData(File &file, char *strWord, int buffer_size)
{
    stData data[MAX_DATA];
    int nCount = 0;
    const char *strFileName = m_strFileName;

    file.GetNextWord(strWord, buffer_size, 1);
    // On each pass strWord already holds the first word of a row, because the inner loop reads one
    // word ahead. A '}' there ends the block, whereas one met before the fourth number is an
    // error.
    while (std::strcmp(strWord, "}") != 0) {
        if (nCount >= MAX_DATA)
            FileError("Too much data. Increase MAX_DATA for Aerofoil file <%s>\n", strFileName);
        float fValue[4];
        for (float &f : fValue) {
            if (strWord[0] == '}')
                FileError("misplaced  '}' in DATA in Aerofoil file <%s>\n", strFileName);
            f = NumberFromWord(strWord);
            file.GetNextWord(strWord, buffer_size, 1);
        }
        // A row has its place in the tables only when its angle truncates to 0 to 359.
        if (!(fValue[0] > -1.0f && fValue[0] < 360.0f)) {
            std::printf("Angle of attack %g is not in 0 to 359 in DATA in Aerofoil file <%s>\n",
                        static_cast<double>(fValue[0]), strFileName);
            plat::Exit(1);
        }
        data[nCount].fAngle = fValue[0];
        data[nCount].fCl = fValue[1];
        data[nCount].fCd = fValue[2];
        data[nCount].fCp = fValue[3];
        ++nCount;
    }
    CalcAllCoeficients(data, nCount);
}

void Aerofoil::ReadShape(File &file, char *strWord, int buffer_size)
{
    stShape shape[MAX_SHAPE];
    int nCount = 0;
    const char *strFileName = m_strFileName;
    // A symmetrical row has two numbers, and fL becomes the negated fU: "25 6" stores 25, 6 and
    // -6.
    const int nNumbers = m_bSymmetrical ? 2 : 3;

    for (;;) {
        file.GetNextWord(strWord, buffer_size, 1);
        if (std::strcmp(strWord, "}") == 0)
            break;
        if (nCount >= MAX_SHAPE)
            FileError("Too much data in SHAPE. Increase MAX_SHAPE for Aerofoil file <%s>\n", strFileName);
        float fValue[3] = {0.0f, 0.0f, 0.0f};
        for (int k = 0; k < nNumbers; ++k) {
            if (k > 0)
                file.GetNextWord(strWord, buffer_size, 1);
            if (strWord[0] == '}')
                FileError("misplaced  '}' in SHAPE in Aerofoil file <%s>\n", strFileName);
            fValue[k] = NumberFromWord(strWord);
        }
        shape[nCount].fDLE = fValue[0];
        shape[nCount].fU = fValue[1];
        shape[nCount].fL = m_bSymmetrical ? -fValue[1] : fValue[2];
        ++nCount;
    }
    m_pshape = new (std::nothrow) stShape[nCount > 0 ? nCount : 1];
    if (m_pshape == nullptr)
        AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
    for (int i = 0; i < nCount; ++i)
        m_pshape[i] = shape[i];
    m_nShapeCount = nCount;
}

void Aerofoil::CalcAllCoeficients(stData *pdata, int nCount)
{
    bool bSet[360];
    for (bool &b : bSet)
        b = false;

    // Angles truncate to whole degrees, so 10.7 fills entry 10; when two rows reach the same
    // entry, the later one wins.
    for (int k = 0; k < nCount; ++k) {
        const int i = static_cast<int>(pdata[k].fAngle);
        AssertFile(i >= 0 && i < 360, strAssertFile, __LINE__);
        m_pfCl[i] = pdata[k].fCl;
        m_pfCd[i] = pdata[k].fCd;
        m_pfCp[i] = pdata[k].fCp;
        bSet[i] = true;
    }

    // Fills each gap between two given entries in a straight line: with Cl 1.0 at 10 and 1.4 at
    // 14, entry 12 gets 1.0 + 2 * 0.4 / 4 = 1.2. Entries before the first row or after the last
    // lack a neighbour on one side and keep the constructor's zeros here.
    int r = 0;
    while (r < 360) {
        if (bSet[r] && r + 1 < 360 && !bSet[r + 1]) {
            int s = r + 2;
            while (s < 360 && !bSet[s])
                ++s;
            if (s < 360) {
                for (int e = r + 1; e < s; ++e) {
                    const float t = static_cast<float>(e - r);
                    const float n = static_cast<float>(s - r);
                    m_pfCl[e] = m_pfCl[r] + t * (m_pfCl[s] - m_pfCl[r]) / n;
                    m_pfCd[e] = m_pfCd[r] + t * (m_pfCd[s] - m_pfCd[r]) / n;
                    m_pfCp[e] = m_pfCp[r] + t * (m_pfCp[s] - m_pfCp[r]) / n;
                }
                r = s;
                continue;
            }
        }
        ++r;
    }

    // Runs after the gaps are filled, so that it copies finished values: 350 takes entry 10 with
    // Cl negated. Rows given for angles above 180 are overwritten.
    if (m_bSymmetrical)
        for (int a = 180; a < 360; ++a) {
            m_pfCl[a] = -m_pfCl[360 - a];
            m_pfCd[a] = m_pfCd[360 - a];
            m_pfCp[a] = m_pfCp[360 - a];
        }
    m_pfCl[360] = 0.0f;
}

// fAngleAttack is in radians and must be below a full turn; negative angles are wrapped, so -10
// degrees reads as 350. pfCl and pfCd must not be null, but pfCp may be.
void Aerofoil::GetClCdCp(float fAngleAttack, float /*fAngleSlide*/, float *pfCl, float *pfCd, float *pfCp) const
{
    AssertFile(m_pfCl[360] != 1.0f, strAssertFile, __LINE__);
    float fDeg = fAngleAttack * 180.0f / 3.14159265358979f;
    bool bWrapped = false;
    while (fDeg < 0.0f) {
        fDeg += 360.0f;
        bWrapped = true;
    }
    // A tiny negative angle can round up to exactly 360 when wrapped: that is 0 degrees.
    if (bWrapped && fDeg >= 360.0f)
        fDeg = 0.0f;
    AssertFile(fDeg < 360.0f, strAssertFile, __LINE__);
    const int i = static_cast<int>(fDeg);
    AssertFile(i >= 0 && i < 360, strAssertFile, __LINE__);
    // The entry after 359 is 0, not the marker at 360, so 359.5 blends entries 359 and 0 in
    // halves.
    const int j = (i + 1 >= 360) ? 0 : i + 1;
    const float f = fDeg - static_cast<float>(i);
    *pfCl = m_pfCl[i] + (m_pfCl[j] - m_pfCl[i]) * f;
    *pfCd = m_pfCd[i] + (m_pfCd[j] - m_pfCd[i]) * f;
    if (pfCp != nullptr)
        *pfCp = m_pfCp[i] + (m_pfCp[j] - m_pfCp[i]) * f;
}

void Aerofoil::DrawShape() const
{
    plat::Screen &screen = plat::GetScreen();
    screen.SetColor(15);
    screen.SetTextStyle(2, 0, 7);
    screen.OutTextXY(100, 2, m_strName);

    screen.SetColor(8);
    screen.Line(90, 50, 510, 50);

    screen.SetColor(14);
    for (int i = 0; i < m_nShapeCount; ++i) {
        const stShape &s = m_pshape[i];
        // Four pixels per unit from x = 100, so fDLE from 0 to 100 spans 100 to 500, within the
        // base line drawn above.
        const int x = ToPixel(4.0f * s.fDLE + 100.0f);
        screen.Line(x, ToPixel(4.0f * s.fU + 50.0f + 0.5f), x, ToPixel(4.0f * s.fL + 50.0f + 0.5f));
    }

    screen.SetColor(15);
    for (int i = 0; i + 1 < m_nShapeCount; ++i) {
        const stShape &a = m_pshape[i];
        const stShape &b = m_pshape[i + 1];
        const int xa = ToPixel(4.0f * a.fDLE + 100.0f);
        const int xb = ToPixel(4.0f * b.fDLE + 100.0f);
        screen.Line(xa, ToPixel(4.0f * a.fU + 50.0f + 0.5f), xb, ToPixel(4.0f * b.fU + 50.0f + 0.5f));
        screen.Line(xa, ToPixel(4.0f * a.fL + 50.0f + 0.5f), xb, ToPixel(4.0f * b.fL + 50.0f + 0.5f));
    }
}

void Aerofoil::DrawCoefficients() const
{
    plat::Screen &screen = plat::GetScreen();
    char str[32];

    screen.SetColor(8);
    screen.Line(0, 220, 640, 220);
    screen.Line(315, 107, 315, 332);
    screen.SetTextStyle(2, 0, 4);
    screen.SetTextJustify(0, 1);
    for (float v = -1.6f; v <= 1.6f; v += 0.4f) {
        const int y = static_cast<int>(70.0f * v + 220.0f);
        screen.SetColor(8);
        screen.Line(313, y, 317, y);
        if (!(v > -0.01f && v < 0.01f)) {
            std::snprintf(str, sizeof str, "%.1f", static_cast<double>(v));
            screen.SetColor(15);
            screen.OutTextXY(320, static_cast<int>(220.0f - 70.0f * v - 2.0f), str);
        }
    }

    screen.SetTextJustify(1, 2);
    float fMark = -180.0f;
    for (float f = -180.0f; f <= 180.1f; f += 0.01f) {
        float fCl, fCd, fCp;
        GetClCdCp(f * 3.14159265358979f / 180.0f, 0.0f, &fCl, &fCd, &fCp);
        // 1.7 pixels per degree: -180 maps to 10, 0 to about 316 and 180 to about 622. Close to 59
        // samples share a column, which keeps steep parts of the curves dense.
        const int x = static_cast<int>((180.0f + f) * 1.7f + 10.0f);
        // In steps of 0.01, f may pass a multiple of 20 without equalling it, so the first sample
        // at or past fMark gets the tick.
        if (f >= fMark) {
            fMark += 20.0f;
            screen.SetColor(8);
            screen.Line(x, 220, x, 223);
            std::snprintf(str, sizeof str, "%.0f", static_cast<double>(f));
            screen.SetColor(15);
            screen.OutTextXY(x, 224, str);
        }
        // Cl is drawn last, so its pixels cover the other two where curves meet; a value of 1.0
        // lands at y = 150.
        screen.PutPixel(x, ToPixel(220.0f - 70.0f * fCp), 1);
        screen.PutPixel(x, ToPixel(220.0f - 70.0f * fCd), 5);
        screen.PutPixel(x, ToPixel(220.0f - 70.0f * fCl), 2);
    }

    screen.SetTextJustify(0, 2);
    screen.SetColor(2);
    screen.OutTextXY(450, 270, "Cl (Lift Coefficient)");
    screen.SetColor(5);
    screen.OutTextXY(450, 280, "Cd (Drag Coefficient)");
    screen.SetColor(1);
    screen.OutTextXY(450, 290, "Cp (Centre of Pressure)");
}
