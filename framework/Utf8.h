// The program keeps text and paths as 8-bit UTF-8 strings; Windows calls take them as wide text.
#pragma once

#include <string>

std::wstring widen(const std::string& utf8);
std::string narrow(const std::wstring& wide);
std::string narrow(const wchar_t* wide);
