#pragma once
// The trace file of a run (one row per flight frame) as rows of named columns; the comment lines
// ("# model TRAINER") are skipped, and the model each row was flown with is kept. The columns are
// always read by name, so that a column added to the trace changes no test.

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

struct TraceTable {
    std::vector<std::map<std::string, double>> rows;
    std::vector<std::string> models; // the model of each row, as the comment before it names it

    explicit TraceTable(const std::string &text)
    {
        std::istringstream in(text);
        std::string line, model;
        std::vector<std::string> names;
        while (names.empty() && std::getline(in, line)) {
            if (!IsComment(line, model))
                names = Fields(line);
        }
        while (std::getline(in, line)) {
            if (IsComment(line, model))
                continue;
            models.push_back(model);
            const std::vector<std::string> fields = Fields(line);
            std::map<std::string, double> row;
            for (size_t i = 0; i < names.size() && i < fields.size(); ++i)
                row[names[i]] = std::stod(fields[i]);
            rows.push_back(row);
        }
    }
    // The comma-separated fields of a line (the header's are the column names).
    static std::vector<std::string> Fields(const std::string &line)
    {
        std::vector<std::string> fields;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ',');)
            fields.push_back(field);
        return fields;
    }
    // The first row at or after this time (the last row if none).
    const std::map<std::string, double> &At(double t) const
    {
        for (const auto &row : rows)
            if (row.at("time") >= t)
                return row;
        return rows.back();
    }
    // A comment line; one naming the model sets it.
    static bool IsComment(const std::string &line, std::string &model)
    {
        if (line.empty() || line[0] != '#')
            return false;
        const std::string prefix = "# model ";
        if (line.rfind(prefix, 0) == 0)
            model = line.substr(prefix.size());
        return true;
    }
    // The trace's text without its comment lines: the header line first.
    static std::string WithoutComments(const std::string &text)
    {
        std::istringstream in(text);
        std::string out, model;
        for (std::string line; std::getline(in, line);)
            if (!IsComment(line, model))
                out += line + "\n";
        return out;
    }
    double Max(const std::string &column) const
    {
        double m = -1e30;
        for (const auto &row : rows)
            m = std::max(m, row.at(column));
        return m;
    }
};
