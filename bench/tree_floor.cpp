// The floor for clearing a tree under Wine: what a bare program pays to list a folder tree and
// delete it, with nothing of the cleaner's (no guard, no link checks, no report).
//   tree_floor <folder>   deletes the folder and everything in it; prints "seconds <x>"
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

bool removeTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                removeTree(path);
            else
                ::DeleteFileW(path.c_str());
        } while (::FindNextFileW(search, &found));
        ::FindClose(search);
    }
    return ::RemoveDirectoryW(folder.c_str()) != FALSE;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tree_floor <folder>\n");
        return 2;
    }
    LARGE_INTEGER start, end, frequency;
    ::QueryPerformanceCounter(&start);
    const bool removed = removeTree(argv[1]);
    ::QueryPerformanceCounter(&end);
    ::QueryPerformanceFrequency(&frequency);
    std::printf("seconds %.3f\n",
                static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart));
    return removed ? 0 : 1;
}
