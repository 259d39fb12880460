#include "graphics/Figure.h"

#include "core/Assert.h"
#include "deffile/File.h"
#include "platform/Exit.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

static const char strAssertFile[] = __FILE__;

namespace {

// The word buffer of the reader: words of up to 39 characters.
constexpr int kWordSize = 40;
// Arrays are sized as on the 16-bit machine (12 bytes a point, 4 bytes a line-block entry) and
// must stay below one 64 KB segment.
constexpr long long kMaxArrayBytes = 65024;
constexpr long long kBytesPerPoint = 12;
constexpr long long kBytesPerLine = 4;
// So a file may ask for at most this many points and line-block entries; a larger count is
// refused as bad input.
constexpr long long kMaxPoints = (kMaxArrayBytes - 1) / kBytesPerPoint;
constexpr long long kMaxLineEntries = (kMaxArrayBytes - 1) / kBytesPerLine;

const char *const kColorName[16] = {"BLACK",     "BLUE",       "GREEN",     "CYAN",
                                    "RED",       "MAGENTA",    "BROWN",     "LIGHTGRAY",
                                    "DARKGRAY",  "LIGHTBLUE",  "LIGHTGREEN", "LIGHTCYAN",
                                    "LIGHTRED",  "LIGHTMAGENTA", "YELLOW",  "WHITE"};

// The integer value at the start of a text, as atoi gives it, without overflow: values beyond the
// range of int are held at its ends.
int ToInt(const char *str)
{
    long value = std::strtol(str, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

// Reports an error of the figure file with the file name and line, and ends the program.
[[noreturn]] void FailLine(File &file, const char *strMessage)
{
    file.PrintErrorLine(strMessage);
    plat::Exit(1);
}

// A count above what the reader holds is refused with the count word and the limit.
[[noreturn]] void FailCount(File &file, const char *strCount, const char *strWhat, long long nMax)
{
    char strMessage[120];
    std::snprintf(strMessage, sizeof strMessage, "Too many %s: \"%s\" (at most %lld)\n", strWhat, strCount, nMax);
    FailLine(file, strMessage);
}

// A block ends with the two words END and its name; anything else fails with strMessage.
void ReadBlockEnd(File &file, char *str, int b_size, const char *strBlock, const char *strMessage)
{
    char strEnd[kWordSize];
    file.GetNextWord(strEnd, kWordSize, 1);
    file.GetNextWord(str, b_size, 1);
    if (std::strcmp(strEnd, "END") != 0 || std::strcmp(str, strBlock) != 0)
        FailLine(file, strMessage);
}

} // namespace

Figure::Figure()
    : m_fScale(1.0f), m_pvPoint(nullptr), m_nPoint(0), m_plnLine(nullptr), m_nLine(0), m_nColor(-1),
      m_bClipUsingCentre(0), is_point_allocated_by_me(0), is_line_allocated_by_me(0), m_bPointsBlockRead(0),
      m_bLinesBlockRead(0)
{
}

Figure::~Figure()
{
    if (is_point_allocated_by_me)
        delete[] m_pvPoint;
    if (is_line_allocated_by_me)
        delete[] m_plnLine;
    m_pvPoint = nullptr;
    m_plnLine = nullptr;
}

void Figure::OpenFile(const char *file_name)
{
    AssertFile(m_pvPoint == nullptr && m_plnLine == nullptr, strAssertFile, __LINE__);

    File file;
    if (!file.Open(file_name, "rb")) {
        std::printf("Cannot open figure file <%s>\n", file_name);
        plat::Exit(1);
    }
    m_bPointsBlockRead = 0;
    m_bLinesBlockRead = 0;

    char str[kWordSize];
    for (;;) {
        file.GetNextWord(str, kWordSize, 1);
        if (str[0] == 0)
            break;
        Parse(file, str, kWordSize);
    }
    if (!m_bPointsBlockRead || !m_bLinesBlockRead)
        FailLine(file, "No Lines or Points have been read\nCheck BEGIN POINT and BEGIN LINE\n");
    CheckSegments(file);

    std::printf("scale  = %f\n", m_fScale);
    std::printf("points = %i\n", m_nPoint);
    std::printf("lines  = %i\n", m_nLine);
    file.Close();
}

void Figure::Parse(File &file, char *str, int b_size)
{
    if (std::strcmp(str, "CLIP_ENABLED") == 0) {
        m_bClipUsingCentre = 1;
    } else if (std::strcmp(str, "SCALE") == 0) {
        file.GetNextWord(str, b_size, 1);
        m_fScale = static_cast<float>(std::atof(str));
    } else if (std::strcmp(str, "COLORS") == 0) {
        file.GetNextWord(str, b_size, 1);
        int n = ToInt(str);
        // The line block is sized with the number of colours: it cannot change afterwards.
        if (m_plnLine != nullptr)
            FailLine(file, "Please, Define number of COLORS BEFORE number of LINES\n");
        if (n < 0)
            FailLine(file, "Negative number of COLORS\n");
        m_nColor = n;
    } else if (std::strcmp(str, "POINTS") == 0) {
        int n = 0;
        ReadCount(file, str, b_size, n, "Points");
        if (n > kMaxPoints)
            FailCount(file, str, "Points", kMaxPoints);
        m_pvPoint = new (std::nothrow) Vector[n];
        if (m_pvPoint == nullptr)
            AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
        is_point_allocated_by_me = 1;
        m_nPoint = n;
    } else if (std::strcmp(str, "LINES") == 0) {
        int n = 0;
        ReadCount(file, str, b_size, n, "Lines");
        long long nEntries = static_cast<long long>(n) + m_nColor;
        if (nEntries > kMaxLineEntries)
            FailCount(file, str, "Lines and Colors", kMaxLineEntries);
        m_plnLine = new (std::nothrow) Line[nEntries];
        if (m_plnLine == nullptr)
            AbortMessage(strAssertFile, __LINE__, "MEMORY ALLOCATION ERROR");
        is_line_allocated_by_me = 1;
        m_nLine = n;
    } else if (std::strcmp(str, "BEGIN") == 0) {
        file.GetNextWord(str, b_size, 1);
        if (std::strcmp(str, "POINTS") == 0) {
            if (m_pvPoint == nullptr)
                FailLine(file, "Number of Points missing");
            ReadPointsBlock(file, str, b_size);
        } else if (std::strcmp(str, "LINES") == 0) {
            if (m_plnLine == nullptr)
                FailLine(file, "Number of Lines missing\n");
            ReadLinesBlock(file, str, b_size);
        }
    } else if (std::strcmp(str, "END") == 0) {
        FailLine(file, "Misplaced END\n");
    }
}

// The count after POINTS or LINES. Each may be given once, and never negative, so the arrays are
// always as large as the blocks that are read into them.
void Figure::ReadCount(File &file, char *str, int b_size, int &nCount, const char *strWhat)
{
    bool bLines = std::strcmp(strWhat, "Lines") == 0;
    file.GetNextWord(str, b_size, 1);
    nCount = ToInt(str);
    if (bLines && m_nColor == -1)
        FailLine(file, "Please, Define number of COLORS BEFORE number of LINES\n");
    if ((bLines ? static_cast<void *>(m_plnLine) : static_cast<void *>(m_pvPoint)) != nullptr)
        FailLine(file, bLines ? "Number of Lines defined twice\n" : "Number of Points defined twice\n");
    if (nCount < 0)
        FailLine(file, bLines ? "Negative number of Lines\n" : "Negative number of Points\n");
}

void Figure::ReadPointsBlock(File &file, char *str, int b_size)
{
    for (int i = 0; i < m_nPoint; ++i) {
        file.GetNextWord(str, b_size, 1);
        if (!m_pvPoint[i].AssignFromString(str)) {
            file.PrintErrorLine("");
            std::printf("Cannot accept this as a Point:  \"%s\"\nCheck number of Points\n", str);
            plat::Exit(1);
        }
    }
    ReadBlockEnd(file, str, b_size, "POINTS", "Misplaced END POINTS\n");
    m_bPointsBlockRead = 1;
}

void Figure::ReadLinesBlock(File &file, char *str, int b_size)
{
    int nEntries = m_nLine + m_nColor;
    for (int i = 0; i < nEntries; ++i) {
        file.GetNextWord(str, b_size, 1);
        if (!StrToLine(str, m_plnLine[i], file)) {
            file.PrintErrorLine("");
            std::printf("Cannot accept this as a Line or Color:  \"%s\"\nCheck number of Lines and Colors\n", str);
            plat::Exit(1);
        }
    }
    ReadBlockEnd(file, str, b_size, "LINES", "Misplaced END LINES\n");
    m_bLinesBlockRead = 1;
}

int Figure::StrToLine(char *str, Line &line, File &file)
{
    if (ValidCharactersUInt(str)) {
        line.from = ToInt(str);
        const char *comma = std::strchr(str, ',');
        if (comma == nullptr) {
            std::printf("Cannot find the colon in Line \"%s\"\n", str);
            return 0;
        }
        line.to = ToInt(comma + 1);
        // With the number of points known, a segment must join two of them. Whatever the number, a
        // segment may not start at the colour-entry marker, or it would be read as a colour entry.
        bool bOutOfRange = m_pvPoint != nullptr && (line.from < 0 || line.from >= m_nPoint || line.to < 0 ||
                                                    line.to >= m_nPoint);
        if (line.from == LINE_COLOR_ENTRY || bOutOfRange) {
            std::printf("Point index out of range in Line \"%s\"\n", str);
            return 0;
        }
        return 1;
    }
    return ParseColor(str, line, file);
}

int Figure::ValidCharactersUInt(const char *str)
{
    for (const char *p = str; *p != 0; ++p)
        if (!((*p >= '0' && *p <= '9') || *p == '.' || *p == ',' || *p == '-' || *p == '+'))
            return 0;
    return 1;
}

int Figure::ParseColor(char *str, Line &line, File &file)
{
    if (std::strcmp(str, "COLOR") != 0)
        return 0;
    char strName[kWordSize];
    file.GetNextWord(strName, kWordSize, 1);
    for (int i = 0; i < 16; ++i)
        if (std::strcmp(strName, kColorName[i]) == 0) {
            line.from = LINE_COLOR_ENTRY;
            line.to = i;
            return 1;
        }
    std::printf("What COLOR is this \"%s\"?\n", strName);
    return 0;
}

// A line block read before the number of points was known is checked once the whole file is read.
void Figure::CheckSegments(File &file)
{
    int nEntries = m_nLine + m_nColor;
    for (int i = 0; i < nEntries; ++i) {
        const Line &line = m_plnLine[i];
        if (line.from == LINE_COLOR_ENTRY)
            continue;
        if (line.from < 0 || line.from >= m_nPoint || line.to < 0 || line.to >= m_nPoint) {
            char strMessage[80];
            std::snprintf(strMessage, sizeof strMessage, "Point index out of range in Line \"%i,%i\"\n", line.from,
                          line.to);
            FailLine(file, strMessage);
        }
    }
}
