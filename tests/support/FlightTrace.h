#pragma once
// What the end-to-end flight tests read: the trace of a run (--trace) as rows of named columns,
// and the trainer's full thrust from its definition file.

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// The trace as rows of named columns.
struct Trace {
    std::vector<std::map<std::string, double>> rows;

    explicit Trace(const std::string &text)
    {
        std::istringstream in(text);
        std::string line;
        std::vector<std::string> names;
        if (std::getline(in, line)) {
            std::istringstream header(line);
            for (std::string name; std::getline(header, name, ',');)
                names.push_back(name);
        }
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::map<std::string, double> row;
            std::string field;
            for (size_t i = 0; i < names.size() && std::getline(fields, field, ','); ++i)
                row[names[i]] = std::stod(field);
            rows.push_back(row);
        }
    }
    // The first row at or after this time (the last row if none).
    const std::map<std::string, double> &At(double t) const
    {
        for (const auto &row : rows)
            if (row.at("time") >= t)
                return row;
        return rows.back();
    }
    double Max(const std::string &column) const
    {
        double m = -1e30;
        for (const auto &row : rows)
            m = std::max(m, row.at(column));
        return m;
    }
};

// The full thrust of the trainer, as its definition file gives it.
inline double ThrustMax()
{
    std::ifstream in(std::string(VOLANTOR_DATA_DIR) + "/Def/Trainer.def");
    for (std::string word; in >> word;)
        if (word == "Thrust.fMax") {
            double f = 0;
            in >> f;
            return f;
        }
    return 0;
}

