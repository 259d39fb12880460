#pragma once
// A whole file as tests check it: its text byte for byte, or its bytes; empty when it cannot be
// read.

#include <filesystem>
#include <string>
#include <vector>

std::string ReadText(const std::filesystem::path &path);
std::vector<unsigned char> ReadBytes(const std::filesystem::path &path);
