#pragma once
// The trace file of a run (one row per flight frame) as rows of named columns.

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct TraceTable {
    std::vector<std::map<std::string, double>> rows;

    explicit TraceTable(const std::string &text)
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
