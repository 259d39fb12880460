#pragma once
// The section characteristics of a wing profile: lift coefficient, drag coefficient and centre of
// pressure for every whole degree of angle of attack, read from an aerofoil file, with linear
// interpolation between the degrees. Wings share one instance per file name through the registry
// (CreateAerofoil / Release). The file holds at most MAX_DATA rows; it is at most 1 MiB
// (File::kMaxFileBytes) and a regular file, or it is not opened ("Cannot open Aerofoil file
// <...>", after a line saying why).

class File;

class Aerofoil {
public:
    // One data row of the file.
    struct stData {
        float fAngle; // angle of attack, degrees
        float fCl;
        float fCd;
        float fCp;
    };
    // One shape row: distance from the leading edge, upper and lower ordinate.
    struct stShape {
        float fDLE;
        float fU;
        float fL;
    };

    // Two models' tables at once (at most ten surfaces each): the one flown and one read beside it
    // (a model checked for the menu, or the next one built).
    static constexpr int MAX_AEROFOILS = 20;
    static constexpr int MAX_DATA = 100;
    static constexpr int MAX_SHAPE = 100;
    static constexpr int WORD_BUFFER = 100;

    // The registry of shared instances: a cleared entry (null) is never matched again.
    struct AerofoilList {
        int nCount; // entries in use
        Aerofoil *p[MAX_AEROFOILS];
        int nReferenceCount[MAX_AEROFOILS];
    };
    static AerofoilList ms_AerofoilList;

    // Reads the file; every error in it prints a message and ends the program (exit status 1).
    explicit Aerofoil(const char *strFileName);
    ~Aerofoil();
    Aerofoil(const Aerofoil &) = delete;
    Aerofoil &operator=(const Aerofoil &) = delete;

    // Gives up one use of a shared instance; the last one destroys it.
    void Release();

    int ReadFile(const char *strFileName);
    void ReadData(File &file, char *strWord, int buffer_size);
    void ReadShape(File &file, char *strWord, int buffer_size);
    void CalcAllCoeficients(stData *pdata, int nCount);

    // Coefficients at an angle of attack in radians; the slide angle is not used; pfCp may be null.
    void GetClCdCp(float fAngleAttack, float fAngleSlide, float *pfCl, float *pfCd, float *pfCp) const;

    // Plots of the profile's shape and of its coefficient curves on the current drawing page.
    void DrawShape() const;
    void DrawCoefficients() const;

    // The value of a number word: its longest leading part that is a decimal number, else 0.
    static float NumberFromWord(const char *strWord);

    char *m_strName;
    char *m_strFileName;
    stShape *m_pshape;
    int m_nShapeCount;
    int m_bSymmetrical;
    float m_pfCl[361]; // element 360 is 1.0 until the tables are filled
    float m_pfCd[360];
    float m_pfCp[360];
};

// The shared instance for this file name (exact comparison), created on first use.
Aerofoil *CreateAerofoil(const char *strFileName);
