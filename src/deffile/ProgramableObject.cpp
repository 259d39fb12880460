/*
 * Fills a value record from a text block, guided by a table of names, types and addresses. The
 * overload taking a file name opens the file and passes it to the one taking a File, which reads
 * name and value pairs in a loop. For a wing block that overload runs again on the object from
 * CreateWing, with the same File, so the inner read consumes its own closing word and the outer
 * loop continues right after it. InitObjectFromInitStruct runs only after the check for NEEDED
 * entries has passed.
 */
#include "deffile/ProgramableObject.h"

#include "core/Assert.h"
#include "deffile/File.h"
#include "math/Vector.h"
#include "platform/Exit.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// Names this source file in assertion reports.
static const char strAssertFile[] = __FILE__;

namespace {

// The message has been printed: end the program with status 1.
[[noreturn]] void EndWithError()
{
    std::fflush(stdout);
    plat::Exit(1);
}

int UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : (unsigned char)c; }

bool EqualIgnoringCase(const char *a, const char *b)
{
    for (; *a != 0 && *b != 0; ++a, ++b)
        if (UpperAscii(*a) != UpperAscii(*b))
            return false;
    // Both texts must end together, so a name does not match a longer one that starts with it.
    return *a == 0 && *b == 0;
}

} // namespace

ProgramableObject::ProgramableObject() : m_strName(nullptr), m_pPOVariableList(nullptr) {}

ProgramableObject *ProgramableObject::CreateWing(Wing **ppWing)
{
    *ppWing = nullptr;
    return nullptr;
}

unsigned char ProgramableObject::ReadFromFile(const char *strFileName)
{
    File file;
    if (!file.Open(strFileName, "rb")) {
        std::printf("Cannot open file <%s>\n", strFileName);
        EndWithError();
    }
    // Should the read end the program, the file is closed while the exit unwinds past it.
    unsigned char bResult = ReadFromFile(file);
    file.Close();
    return bResult;
}

unsigned char ProgramableObject::ReadFromFile(File &file)
{
    AssertFile(m_pPOVariableList, strAssertFile, __LINE__);

    int nVariables = 0;
    while (m_pPOVariableList[nVariables].strName[0] != 0) {
        ++nVariables;
        // A table of 100 entries passes and a 101st ends the program, which keeps the index into
        // bInitialised within its bounds.
        if (nVariables > MAX_VARIABLES) {
            std::printf("Too many veriables in ProgramableObject::ReadFromFile()");
            EndWithError();
        }
    }
    // Local to the call, so a nested wing block keeps its own marks apart from those of the
    // enclosing object.
    bool bInitialised[MAX_VARIABLES] = {};

    char strName[MAX_WORD_LENGTH + 1];
    char strValue[MAX_WORD_LENGTH + 1];
    for (;;) {
        file.GetNextWord(strName, sizeof strName, 0);
        // The end of the file has to be told apart from the closing brace: only the brace
        // completes a block.
        if (strName[0] == 0) {
            file.PrintErrorLine("} missing");
            EndWithError();
        }
        if (strName[0] == '}')
            break;

        int i = 0;
        // The first match wins, so of two table names that differ only in case the second is never
        // reached.
        while (i < nVariables && !EqualIgnoringCase(m_pPOVariableList[i].strName, strName))
            ++i;
        if (i == nVariables) {
            std::printf("Variable '%s' not valid", strName);
            file.PrintErrorLine("");
            EndWithError();
        }
        Variable &var = m_pPOVariableList[i];

        // Only the value is upper-cased; the name keeps its spelling for the error message, since
        // the comparison ignores case anyway.
        file.GetNextWord(strValue, sizeof strValue, 1);
        if (strValue[0] == 0)
            file.PrintErrorLine("Unexpected end of file");
        // A name given twice stores its value again and the later one stands, but a repeated
        // T_WING name adds another wing.
        bInitialised[i] = true;

        switch (var.type) {
        case T_FLOAT:
            *static_cast<float *>(var.pAddress) = (float)std::atof(strValue);
            break;
        // For example, 40000 is stored as 40000 - 65536 = -25536.
        case T_INT:
            // A 16-bit int, as the record holds it; larger numbers wrap.
            *static_cast<int16_t *>(var.pAddress) = (int16_t)std::strtol(strValue, nullptr, 10);
            break;
        case T_VECTOR:
            if (!static_cast<Vector *>(var.pAddress)->AssignFromString(strValue)) {
                file.PrintErrorLine("Can't read Vector");
                EndWithError();
            }
            break;
        case T_STRING: {
            // strValue is overwritten by the next entry, so the record needs a copy of its own.
            char *strCopy = new (std::nothrow) char[std::strlen(strValue) + 1];
            AssertFile(strCopy, strAssertFile, __LINE__);
            std::strcpy(strCopy, strValue);
            *static_cast<char **>(var.pAddress) = strCopy;
            break;
        }
        case T_WING: {
            // Tests before reading, because the word already in strValue may itself be the opening
            // brace.
            while (strValue[0] != '{') {
                file.GetNextWord(strValue, sizeof strValue, 1);
                if (strValue[0] == 0) {
                    file.PrintErrorLine("Missing {");
                    EndWithError();
                }
            }
            WingList &list = *static_cast<WingList *>(var.pAddress);
            // m_nMaxCount is an ordinary field that other code can set, and the bound check below
            // protects the array only if it does not exceed the array's size.
            AssertFile(list.m_nMaxCount <= (int)(sizeof list.p / sizeof list.p[0]), strAssertFile, __LINE__);
            if (list.m_nCount >= list.m_nMaxCount) {
                file.PrintErrorLine("Exceeded max wings");
                EndWithError();
            }
            // Starts as null so that an override which leaves it unset is caught below.
            Wing *pWing = nullptr;
            ProgramableObject *pWingObject = CreateWing(&pWing);
            list.p[list.m_nCount] = pWing;
            if (pWing == nullptr || pWingObject == nullptr) {
                file.PrintErrorLine("Can't create new Wing");
                EndWithError();
            }
            pWingObject->ReadFromFile(file);
            // Raised only after the nested read, so the list counts a wing once its block has been
            // read to the end.
            ++list.m_nCount;
            break;
        }
        }
    }

    // Runs after the closing brace, so the line reported is where the block ends.
    for (int i = 0; i < nVariables; ++i)
        if (m_pPOVariableList[i].need == NEEDED && !bInitialised[i]) {
            std::printf("Variable <%s> need to be initialised", m_pPOVariableList[i].strName);
            file.PrintErrorLine("");
            EndWithError();
        }

    return InitObjectFromInitStruct();
}
