#pragma once
// Base of every object configured from a definition file.
//
// A derived class declares a nested InitVal record with one static instance ms_InitVal and a
// static variable table (ending with an entry named ""), whose addresses point into the record,
// and sets m_pPOVariableList to the table in its constructor. ReadFromFile matches the names in
// the file against the table without regard to case, stores each value into the record, checks
// that every NEEDED variable was given, and returns InitObjectFromInitStruct(). The reader never
// resets the record: a variable the file leaves out keeps what the record held.
//
// File syntax: entries "name value", one word each (values upper-cased as they are read), up to a
// word beginning with "}". A T_WING name opens a nested block: the words after it are skipped up
// to one beginning with "{", then the wing's own entries follow, up to a word beginning with "}".
//
// Storage by type: T_FLOAT a float; T_INT a 16-bit int (int16_t: declare the record member so);
// T_VECTOR a Vector; T_STRING a char * to a new heap copy of the word (the earlier one is not
// freed: whoever takes it from the record owns it); T_WING a WingList.
//
// Every error in a file prints its message on standard output and ends the program with exit
// status 1 (plat::Exit), except a missing value at the end of the file, which is reported and
// the read goes on (and then ends at the next word it needs). A definition file is at most 1 MiB
// (File::kMaxFileBytes) and a regular file; a larger one, a FIFO or a device is not opened
// ("Cannot open file <...>", after a line saying why).

#include "deffile/WingList.h"

class File;

class ProgramableObject {
public:
    enum enDataType { T_VECTOR = 0, T_INT = 1, T_FLOAT = 2, T_STRING = 3, T_WING = 4 };
    enum enNeed { NOT_NEEDED = 0, NEEDED = 1 };

    struct Variable {
        const char *strName; // as written in the file; "" ends the table
        enDataType type;
        enNeed need;
        void *pAddress; // where the value is stored
    };

    // Largest number of variables in one table, and of characters in one word.
    static const int MAX_VARIABLES = 100;
    static const int MAX_WORD_LENGTH = 499;

    char *m_strName;                     // a name for the object; not used by the reader
    Variable *m_pPOVariableList;         // the derived class's table, set by its constructor

    ProgramableObject();

    // Builds the object from the values that the reader stored; its result is the read's result.
    virtual unsigned char InitObjectFromInitStruct() = 0;
    // Resets the derived class's value record (the reader never calls it).
    virtual void SetDefaultValueInitVal() = 0;

    // Creates the object for one Wing block of a T_WING variable: sets *ppWing to the new wing
    // and returns the same object's programmable part, which then reads the block. A class whose
    // table has a T_WING entry overrides this (the aircraft creates a Wing with new); null means
    // the wing could not be created ("Can't create new Wing"). This base version creates none.
    virtual ProgramableObject *CreateWing(Wing **ppWing);

    // Opens the file (mode "rb", a DOS-style name found below the data directory), reads this
    // object from it and closes it. "Cannot open file <name>\n" and exit status 1 when it cannot
    // be opened.
    unsigned char ReadFromFile(const char *strFileName);
    // Reads this object from an open file, up to and including its closing "}" word.
    unsigned char ReadFromFile(File &file);

protected:
    ~ProgramableObject() = default;
};
