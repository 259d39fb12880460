#pragma once
// The models of the data directory: every file of its Def folder named <Name>.def but
// General.def (the program's own), by the file's base name. Each is an aircraft's definition file
// with its figures and aerofoil tables (Aircraft.h); one that cannot be read is listed with why,
// so that it is named in the menu and cannot be chosen.

#include <string>
#include <vector>

class Hangar {
public:
    // At most so many models are listed (the first in the order of their names).
    static constexpr size_t kMaxModels = 8;
    // The model flown when none is chosen.
    static constexpr const char *kDefaultModel = "Trainer";

    struct Model {
        std::string strName;  // the file's base name as written: "Glider"
        std::string strFile;  // its data file's name: "Def\\Glider.def"
        std::string strError; // why it cannot be read; empty when it reads (or is not checked)
    };

    // The models of the data directory, sorted by name without regard to case.
    static std::vector<Model> List();
    // The listed model of this name (any case), or null.
    static const Model *Find(const std::vector<Model> &models, const std::string &strName);
    // The definition file of a model's name ("" for the trainer: Def\Trainer.def), as --model
    // gives it; "" also when the data has no such model.
    static std::string FileOf(const std::string &strName);
    // A model's name from its definition file's name: "Def\Glider.def" gives "Glider".
    static std::string NameOf(const std::string &strFile);
    // The names in lower case, joined: "glider, sport and trainer".
    static std::string Names(const std::vector<Model> &models);

    // Reads each model but the one named strFlown as a flight would (definition, aerofoil tables,
    // figures), quietly, and notes why one cannot be read: the last lines the readers printed.
    static void Check(std::vector<Model> &models, const std::string &strFlown);
};
