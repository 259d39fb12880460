#pragma once
// A wireframe model read from a figure file: points, a line block of segments and colour changes,
// a scale, and whether the renderer may skip it by the position of its origin alone.
//
// Limits of the file: words of at most 39 characters; the arrays stay below 64 KB as they did on
// the 16-bit machine, so a file gives at most 5418 points (POINTS) and at most 16255 line-block
// entries (LINES plus COLORS). A larger count is refused like any other error of the file, with
// its line, the count word and the limit, and exit status 1. The file itself is at most 1 MiB
// (File::kMaxFileBytes) and a regular file; a larger one, a FIFO or a device is not opened
// ("Cannot open figure file <...>", after a line saying why).

#include "graphics/Line.h"
#include "math/Vector.h"

class File;

class Figure {
public:
    Figure();
    ~Figure();
    Figure(const Figure &) = delete;
    Figure &operator=(const Figure &) = delete;

    // Reads the figure file; the figure must be empty. Every error in the file prints its message
    // on standard output and ends the program with exit status 1.
    void OpenFile(const char *file_name);
    // Handles one top-level word of the file, reading the words that belong to it into str.
    void Parse(File &file, char *str, int b_size);
    // Turns one line-block entry into a Line: 1 on success, 0 on failure.
    int StrToLine(char *str, Line &line, File &file);
    // 1 when every character is a digit, '.', ',', '-' or '+' (also for an empty word).
    int ValidCharactersUInt(const char *str);
    // A colour entry: 0 unless str is "COLOR"; then reads the colour name.
    int ParseColor(char *str, Line &line, File &file);

    float m_fScale;
    Vector *m_pvPoint;
    int m_nPoint;
    Line *m_plnLine;
    int m_nLine;
    int m_nColor;
    unsigned char m_bClipUsingCentre;
    int is_point_allocated_by_me;
    int is_line_allocated_by_me;

private:
    void ReadCount(File &file, char *str, int b_size, int &nCount, const char *strWhat);
    void ReadPointsBlock(File &file, char *str, int b_size);
    void ReadLinesBlock(File &file, char *str, int b_size);
    void CheckSegments(File &file);

    // Which blocks the file being read has delivered so far.
    unsigned char m_bPointsBlockRead;
    unsigned char m_bLinesBlockRead;
};
