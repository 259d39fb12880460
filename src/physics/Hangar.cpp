/*
 * Finds the aircraft models in the data folder, translates between model names and definition
 * files, and tests whether each model loads. List supplies the entries that Find, Names and Check
 * work on. Check builds an aircraft from each file and, when that ends in a program exit, distils
 * the captured output into the model's error text.
 */
#include "physics/Hangar.h"

#include "physics/Aircraft.h"
#include "platform/DataFiles.h"
#include "platform/Exit.h"
#include "platform/OutputCapture.h"

#include <cctype>
#include <sstream>
#include <strings.h>

namespace {

bool SameName(const std::string &a, const std::string &b) { return ::strcasecmp(a.c_str(), b.c_str()) == 0; }

// The lines the readers print of what they read (not of an error).
bool IsReport(const std::string &line)
{
    for (const char *strStart : {"scale  = ", "points = ", "lines  = ", "Name=<", "This Aircraft has "})
        if (line.rfind(strStart, 0) == 0)
            return true;
    // Taking front and back needs a line that is not empty; ErrorOf skips empty ones before it
    // asks.
    return line.find("=I INVENTED") != std::string::npos || (line.front() == '(' && line.back() == ')');
}

// Why a reading failed: what was printed after the last report of a file read, on one line.
std::string ErrorOf(const std::string &strOutput)
{
    std::istringstream in(strOutput);
    std::string strError;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (line.empty())
            continue;
        // Each report discards what was gathered so far, so only lines after the last one survive:
        // "points = 50" followed by "bad value" yields "bad value".
        if (IsReport(line))
            strError.clear();
        else
            strError += (strError.empty() ? "" : " ") + line;
    }
    constexpr size_t kMaxError = 300;
    // Keeps 297 characters and adds three dots, 300 in all.
    if (strError.size() > kMaxError)
        strError = strError.substr(0, kMaxError - 3) + "...";
    return strError.empty() ? "it cannot be read" : strError;
}

} // namespace

std::vector<Hangar::Model> Hangar::List()
{
    std::vector<Model> models;
    // One more than listed: General.def is among them.
    for (const std::string &strFile : plat::DataFolderFiles("Def", ".def", kMaxModels + 1)) {
        // Drops the four characters of ".def".
        const std::string strName = strFile.substr(0, strFile.size() - 4);
        if (SameName(strName, "General"))
            continue;
        if (models.size() < kMaxModels)
            models.push_back({strName, "Def\\" + strFile, ""});
    }
    return models;
}

const Hangar::Model *Hangar::Find(const std::vector<Model> &models, const std::string &strName)
{
    for (const Model &m : models)
        if (SameName(m.strName, strName))
            return &m;
    return nullptr;
}

std::string Hangar::FileOf(const std::string &strName)
{
    // The default model gives an empty name without the folder being read, the same result as for
    // an unknown model.
    if (strName.empty() || SameName(strName, kDefaultModel))
        return "";
    const std::vector<Model> models = List();
    const Model *pModel = Find(models, strName);
    return pModel ? pModel->strFile : "";
}

std::string Hangar::NameOf(const std::string &strFile)
{
    const size_t nSlash = strFile.find_last_of("\\/");
    std::string s = strFile.substr(nSlash == std::string::npos ? 0 : nSlash + 1);
    const size_t nDot = s.rfind('.');
    // A dot in first place does not count as the start of an extension, so the name never becomes
    // empty through it.
    return nDot != std::string::npos && nDot > 0 ? s.substr(0, nDot) : s;
}

std::string Hangar::Names(const std::vector<Model> &models)
{
    std::string s;
    for (size_t i = 0; i < models.size(); ++i) {
        std::string name = models[i].strName;
        for (char &c : name)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // For three models the separators are nothing, ", " and " and ".
        s += (i == 0 ? "" : i + 1 == models.size() ? " and " : ", ") + name;
    }
    return s.empty() ? "none" : s;
}

void Hangar::Check(std::vector<Model> &models, const std::string &strFlown)
{
    for (Model &m : models) {
        m.strError.clear();
        if (SameName(m.strName, strFlown))
            continue;
        // A fresh capture for each model keeps one model's output out of the next one's error.
        plat::OutputCapture capture;
        try {
            Aircraft aircraft(m.strFile.c_str());
        } catch (const plat::ProgramExit &) {
            // A reader that gives up ends in ProgramExit, caught here so that the remaining models
            // are still checked.
            m.strError = ErrorOf(capture.End());
        }
    }
}
