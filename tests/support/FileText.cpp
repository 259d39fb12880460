/*
 * Reads whole files in binary mode, so line ends arrive untranslated, and closes them through the
 * stream's destructor on return.
 */
#include "support/FileText.h"

#include <fstream>
#include <iterator>
#include <sstream>

std::string ReadText(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<unsigned char> ReadBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
}
